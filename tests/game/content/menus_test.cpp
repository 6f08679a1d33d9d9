// The main menu, the settings window, the sandbox's pause menu and its controls help, in the
// real scenes, driven as a player drives them: fingers on widgets, keys and gamepad buttons
// through the desktop bindings. The prototypes are empty stand-ins under their own names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/binding_table.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/building/qm_selection.h"
#include "game/content/controls_overlay.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/main_menu_scene.h"
#include "game/content/pause_menu.h"
#include "game/content/sandbox_scene.h"
#include "game/core/mode_controller.h"
#include "game/localization/localization_service.h"
#include "game/player/player_controller.h"
#include "game/prototypes/prototype_scenes.h"
#include "game/settings/game_settings.h"
#include "game/settings/settings_system.h"
#include "tests/game/support/layout_check.h"
#include "tests/game/support/prefs_folder.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

// Places in the build list that SetUp makes: 0 is the main menu, 1 the sandbox, and the prototypes
// follow from 2. The menu's buttons are given these numbers, so they must change together with the
// list's order.
constexpr int kSandboxIndex = 1;
constexpr int kFirstPrototypeIndex = 2;

// Runs the real menu and sandbox scenes in a headless world with silent audio. Tests put touches,
// keys and mouse moves into the raw input, step the world and read what the widgets show.
// Preferences live in the fixture's own folder, so a test begins as a first run.
class Menus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadedCatalogue::loadShipped(); }

  void SetUp() override {
    t.world().addSystem(RenderSystem::createHeadless(1280, 720));
    // The pointer is taken before the world becomes the system's owner; it is valid for as long as
    // the world keeps the system.
    auto system = std::make_unique<InputSystem>(loadDesktopBindings());
    input = system.get();
    t.world().addSystem(std::move(system));
    UiSystem::install(t.world()).setScreenSize({1280, 720});
    t.world().addSystem(AudioSystem::createSilent());
    t.world().addSystem(std::make_unique<SettingsSystem>());
    feed = VirtualInput::openFeed();
    std::vector<SceneDefinition> scenes{mainMenuScene(menuChoices(kSandboxIndex, kFirstPrototypeIndex)),
                                        sandboxScene()};
    for (const SceneDefinition& prototype : prototypeScenes()) scenes.push_back({prototype.name, [](Scene&) {}});
    t.world().setBuildList(std::move(scenes));
  }

  // The language and the quit request outlive the test's world, so both are put back here;
  // otherwise a test that switched to Russian or pressed Quit would change what the next one sees.
  void TearDown() override {
    if (LocalizationService* service = LocalizationService::Instance()) service->SetLocalization("English");
    Application::resetQuit();
  }

  void load(int index) {
    t.world().loadSceneNow(index);
    t.step(2);
  }
  // The card opens by itself only until it has been dismissed once, so a second call within one
  // test finds it closed and must not look for its button.
  void loadSandboxHelpDismissed() {
    load(kSandboxIndex);
    if (help()->isOpen()) click("ControlsOverlayOk");
  }
  std::string scene() { return t.world().activeScene().name(); }

  // Finds the first active widget of that name in the current scene. A hidden widget and one that
  // does not exist both give null, and shown() rests on that.
  GameObject* widget(const std::string& name) {
    for (GameObject* root : t.world().activeScene().rootObjects())
      for (RectTransform* r : root->getComponentsInChildren<RectTransform>())
        if (r->gameObject().name() == name && r->gameObject().activeInHierarchy()) return &r->gameObject();
    return nullptr;
  }
  bool shown(const std::string& name) { return widget(name) != nullptr; }
  // Gives the first text on or under the widget, so a button's name is enough to read its label. A
  // hidden widget reads as "".
  std::string textOf(const std::string& name) {
    GameObject* label = widget(name);
    const Text* text = label ? label->getComponentInChildren<Text>() : nullptr;
    return text ? text->text() : "";
  }
  // A finger down and up on the widget's centre, then a frame for what the click loads.
  void click(const std::string& name) {
    // The widget is looked up at each click, since a scene load replaces them all. A failed
    // assertion here leaves only this helper, and the test goes on to its next line.
    GameObject* target = widget(name);
    ASSERT_TRUE(target) << "no widget " << name << " on screen";
    // Taken once, so that the finger lifts exactly where it went down even if the press moves the
    // layout.
    const Vec2 centre = target->getComponent<RectTransform>()->screenBounds().center();
    input->raw().beginTouch(1, centre);
    t.step();
    input->raw().endTouch(1, centre);
    t.step(2);
  }
  void tapKey(KeyCode key) {
    input->raw().pressKey(key);
    t.step();
    input->raw().releaseKey(key);
    t.step();
  }
  // Both are looked up on every call, as a pointer kept over a scene load would belong to the old
  // scene. They give null in a scene that has no such component.
  PauseMenu* pauseMenu() { return t.world().findFirstActive<PauseMenu>(); }
  ControlsOverlay* help() { return t.world().findFirstActive<ControlsOverlay>(); }

  PrefsFolder prefs{"menus"};  // first: the scenes read the preferences as they are built
  TestWorld t;
  InputSystem* input = nullptr;
  std::unique_ptr<VirtualInputFeed> feed;
};

// Every button of the main menu leads to its scene, and each way back leads to the menu.
TEST_F(Menus, EveryMenuChoiceLoadsItsSceneAndTheWayBackLoadsTheMenu) {
  load(0);
  EXPECT_EQ(scene(), "Menu");
  click("Play");
  ASSERT_EQ(scene(), "Sandbox");
  // This is the first visit to the sandbox, so its card is open and has to be closed before the
  // pause button is used.
  click("ControlsOverlayOk");
  click("PauseButton");
  click("MainMenu");
  EXPECT_EQ(scene(), "Menu");
  for (const SceneDefinition& prototype : prototypeScenes()) {
    click(prototype.name);
    EXPECT_EQ(scene(), prototype.name);
    load(0);
  }
}

TEST_F(Menus, SettingsOpensItsWindowBackReturnsAndQuitEndsTheGame) {
  load(0);
  click("Settings");
  EXPECT_TRUE(shown("SettingsWindow"));
  EXPECT_FALSE(shown("MainMenuWindow"));
  click("SettingsBack");
  EXPECT_FALSE(shown("SettingsWindow"));
  EXPECT_TRUE(shown("MainMenuWindow"));
  // Checked before the click, so that the request seen afterwards can only come from the Quit
  // button.
  EXPECT_FALSE(Application::quitRequested());
  click("Quit");
  EXPECT_TRUE(Application::quitRequested());
}

// Each press stores at once and the window shows the stored value; the interface grows in the
// same frame's end, for every canvas.
TEST_F(Menus, SettingsStepsAndToggleStoreAtOnceAndShowWhatIsStored) {
  load(0);
  click("Settings");
  EXPECT_EQ(textOf("LookSensitivityValue"), "100%");
  // Two presses take the stored percentage from 100 to 150, which makes a step 25.
  click("LookSensitivityMore");
  click("LookSensitivityMore");
  EXPECT_EQ(Preferences::getInt(GameSettings::kLookSensitivity.key), 150);
  EXPECT_EQ(textOf("LookSensitivityValue"), "150%");
  // One step down from 100 stores 90, and the mixer takes it as the fraction 0.9.
  click("SoundVolumeLess");
  EXPECT_EQ(textOf("SoundVolumeValue"), "90%");
  EXPECT_FLOAT_EQ(AudioSystem::current()->mixer().masterVolume(), 0.9f);
  click("UiScaleMore");
  // At 110% the canvas is laid out for a height of 1080 / 1.1, about 981.8 units. Fewer units over
  // the same screen make every widget larger.
  EXPECT_NEAR(t.world().findFirstActive<Canvas>()->referenceResolution().y, 1080 / 1.1f, 1e-2f);
  click("InvertLook");
  EXPECT_TRUE(GameSettings::invertLook());
  // Shown again, the window reads the stored state afresh.
  Preferences::setInt(GameSettings::kLookSensitivity.key, 25);
  // The 25 was written past the window, so the window has to be left and opened again to show it.
  click("SettingsBack");
  click("Settings");
  EXPECT_EQ(textOf("LookSensitivityValue"), "25%");
  EXPECT_TRUE(widget("InvertLook")->getComponent<Toggle>()->isOn());
}

TEST_F(Menus, ALanguageToggleSwitchesTheLanguageAndEveryLabelAtOnce) {
  load(0);
  click("Settings");
  EXPECT_TRUE(widget("LanguageEnglish")->getComponent<Toggle>()->isOn());
  click("LanguageRussian");
  EXPECT_EQ(LocalizationService::Instance()->Localization(), "Russian");
  // The languages act as one group: choosing one turns the toggle of the former one off.
  EXPECT_FALSE(widget("LanguageEnglish")->getComponent<Toggle>()->isOn());
  EXPECT_EQ(textOf("SettingsBack"), "Назад");
  click("SettingsBack");
  EXPECT_EQ(textOf("Play"), "Играть") << "a label hidden at the change is refreshed too";
  EXPECT_EQ(Preferences::getString("localization"), "Russian");
}

// The main menu and each page it opens, on small and large, wide and square screens, at each
// interface scale and in each language: no two buttons overlap, no text spills, nothing leaves
// the screen.
TEST_F(Menus, TheMenuAndItsPagesFitEveryScreenInEveryLanguage) {
  const Vec2 screens[] = {{800, 600}, {1280, 720}, {1024, 768}, {1920, 1080}, {2340, 1080}, {3440, 1440}};
  // The taps lead from the main menu to the page, and window names the object that is open at
  // their end, which the layout check needs to know.
  struct Page {
    const char* window;
    std::vector<const char*> taps;  // from the main menu
  };
  // The controls page is listed twice, as it opens and after two turns of its pages, because each
  // turn lays out other rows.
  const Page pages[] = {{"MainMenuWindow", {}},
                        {"SettingsWindow", {"Settings"}},
                        {"ControlsPage", {"Settings", "SettingsControls"}},
                        {"ControlsPage", {"Settings", "SettingsControls", "ControlsNext", "ControlsNext"}}};
  for (const char* language : {"English", "Russian", "French"}) {
    LocalizationService::Instance()->SetLocalization(language);
    for (const int scale : {80, 100, 110}) {
      // Stored before the menu is loaded, so the scene is built at this scale and keeps it while
      // the page's screens are tried.
      Preferences::setInt(GameSettings::kUiScale.key, scale);
      for (const Page& page : pages) {
        // Each page's taps start from the main menu, so it is loaded afresh instead of finding a
        // way back from the page before.
        load(0);
        for (const char* tap : page.taps) click(tap);
        for (const Vec2 screen : screens) {
          // The page stays open while the screen changes, so a new size must be taken up by a live
          // layout within one step. The last size, 3440x1440, is still set when the next page's
          // taps begin; click() copes, as it reads the bounds of the moment.
          UiSystem::find()->setScreenSize(screen);
          t.step();
          // The faults of one screen are gathered first, so a failure lists them all beside the
          // page, size, scale and language.
          std::ostringstream report;
          for (const std::string& fault : layoutFaults(t.world(), {.screen = screen, .window = page.window}))
            report << "\n  " << fault;
          EXPECT_TRUE(report.str().empty()) << page.window << " at " << screen.x << "x" << screen.y << ", " << scale
                                            << "%, " << language << report.str();
        }
      }
    }
  }
}

// A player who chose the guided build with a finger is told the touch controls from the
// sandbox's first frame, and one who chose it with the mouse the desktop's.
TEST_F(Menus, TheGuidedBuildSpeaksOfTheInputThatChoseItInTheMenu) {
  struct Chooser {
    const char* name;
    std::function<void()> choose;
    bool touch;
  };
  // The mouse arrives over the button a frame before it is pressed, and press and release fall in
  // separate frames, as click() does for a finger.
  const auto byMouse = [&] {
    const Vec2 centre = widget("GuidedBuild")->getComponent<RectTransform>()->screenBounds().center();
    input->raw().moveMouseTo(centre);
    t.step();
    input->raw().pressMouseButton(MouseButton::Left);
    t.step();
    input->raw().releaseMouseButton(MouseButton::Left);
    t.step(2);
  };
  // All three choices run in one world, and the order finger, mouse, finger makes each later one
  // overturn the input used before it. A page that stuck to the first input would fail on the
  // second round.
  for (const Chooser& chooser :
       {Chooser{"finger", [&] { click("GuidedBuild"); }, true}, Chooser{"mouse", byMouse, false},
        Chooser{"finger again", [&] { click("GuidedBuild"); }, true}}) {
    load(0);
    chooser.choose();
    ASSERT_EQ(scene(), "Sandbox") << chooser.name;
    // The card is not dismissed in this test, so it is up on each visit, and exactly one of its
    // two pages may show.
    EXPECT_EQ(shown("TouchControls"), chooser.touch) << chooser.name;
    EXPECT_EQ(shown("DesktopControls"), !chooser.touch) << chooser.name;
    // The expected hint comes from the same text table, so the test checks which hint is chosen
    // and not its wording.
    const std::string hint = LocalizationService::Instance()->GetTextByKey(chooser.touch ? "guide_takeCube_touch"
                                                                                         : "guide_takeCube_desktop");
    EXPECT_EQ(textOf("GuideHint"), hint) << chooser.name;
  }
}

// One way to pause: act is called with true to press the control and with false to let it go.
struct PauseControl {
  const char* name;
  std::function<void(InputSystem&, bool down)> act;
  // Lets a failure print the control's name in place of the object's bytes.
  friend void PrintTo(const PauseControl& c, std::ostream* os) { *os << c.name; }
};

class PauseControls : public Menus, public ::testing::WithParamInterface<PauseControl> {};

// The gamepad's Start no longer opens the catalogue: it pauses.
TEST_P(PauseControls, PauseStopsTheClockAndTheSameControlResumes) {
  loadSandboxHelpDismissed();
  // Press and release each get a frame, so the second call counts as a new press and not as the
  // first still held.
  const auto press = [&] {
    GetParam().act(*input, true);
    t.step();
    GetParam().act(*input, false);
    t.step();
  };
  press();
  ASSERT_TRUE(pauseMenu()->isPaused());
  // A time scale of 0 stops the game's clock but not the frames: input is still read, or the
  // second press could not resume.
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(shown("PauseWindow"));
  EXPECT_FALSE(shown("CatalogueWindow"));
  EXPECT_GT(input->pointerCapture().requestCount(), 0) << "the open menu frees the cursor";
  press();
  EXPECT_FALSE(pauseMenu()->isPaused());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(shown("PauseWindow"));
}

INSTANTIATE_TEST_SUITE_P(Controls, PauseControls,
                         ::testing::Values(PauseControl{"Escape",
                                                        [](InputSystem& in, bool down) {
                                                          down ? in.raw().pressKey(KeyCode::Escape)
                                                               : in.raw().releaseKey(KeyCode::Escape);
                                                        }},
                                           PauseControl{"GamepadStart",
                                                        [](InputSystem& in, bool down) {
                                                          down ? in.raw().pressGamepadButton(GamepadButton::Start)
                                                               : in.raw().releaseGamepadButton(GamepadButton::Start);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Settings takes the place of the pause window, and its Back returns there, not to the game. In
// the main menu the same button leads back to the main menu's window.
TEST_F(Menus, TheOnScreenButtonPausesAndResumeAndSettingsBackWork) {
  loadSandboxHelpDismissed();
  click("PauseButton");
  ASSERT_TRUE(pauseMenu()->isPaused());
  click("Settings");
  EXPECT_TRUE(shown("SettingsWindow"));
  EXPECT_FALSE(shown("PauseWindow"));
  click("SettingsBack");
  EXPECT_TRUE(shown("PauseWindow"));
  click("Resume");
  EXPECT_FALSE(pauseMenu()->isPaused());
  EXPECT_EQ(Time::timeScale(), 1);
  // Every window opened on the way has given up its request for the cursor; one left over would
  // keep the count above 0 after Resume.
  EXPECT_EQ(input->pointerCapture().requestCount(), 0);
}

// This is the same card as on the first run, but opened from the pause menu its OK must return
// there with the game still paused.
TEST_F(Menus, ControlsFromThePauseMenuShowTheHelpAndItsOkLeadsBackToThePauseMenu) {
  loadSandboxHelpDismissed();
  click("PauseButton");
  click("Controls");
  EXPECT_TRUE(help()->isOpen());
  EXPECT_FALSE(shown("PauseWindow"));
  click("ControlsOverlayOk");
  EXPECT_FALSE(help()->isOpen());
  EXPECT_TRUE(shown("PauseWindow"));
  EXPECT_TRUE(pauseMenu()->isPaused());
}

// The time scale belongs to no scene, so a pause that did not undo itself on leaving would carry
// its 0 into the menu.
TEST_F(Menus, LeavingForTheMainMenuWhilePausedLeavesTheClockRunning) {
  loadSandboxHelpDismissed();
  click("PauseButton");
  click("MainMenu");
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Menus, TheControlsHelpOpensOnTheFirstRunOnlyAndHoldsThePointerWhileOpen) {
  load(kSandboxIndex);
  ASSERT_TRUE(help()->isOpen());
  EXPECT_GT(input->pointerCapture().requestCount(), 0);
  click("ControlsOverlayOk");
  EXPECT_FALSE(help()->isOpen());
  EXPECT_EQ(input->pointerCapture().requestCount(), 0);
  // OK stores that the card was seen, and the second load reads this from the same preferences
  // folder.
  EXPECT_TRUE(GameSettings::controlsSeen());
  load(kSandboxIndex);
  EXPECT_FALSE(help()->isOpen());
}

TEST_F(Menus, TheControlsHelpShowsThePageOfTheInputUsedLast) {
  load(kSandboxIndex);
  EXPECT_TRUE(shown("DesktopControls")) << "before any input";
  EXPECT_FALSE(shown("TouchControls"));
  // The touch is aimed at no widget: the kind of input alone changes the page, and the touch page
  // stays after the finger has lifted.
  input->raw().beginTouch(2, {5, 5});
  t.step();
  input->raw().endTouch(2, {5, 5});
  t.step();
  EXPECT_TRUE(shown("TouchControls"));
  EXPECT_FALSE(shown("DesktopControls"));
  // Moving the mouse is enough, with no button pressed.
  input->raw().moveMouseTo({300, 300});
  t.step(2);
  EXPECT_TRUE(shown("DesktopControls"));
}

// One frame of the look axes turns the player by the sensitivity; inverted look tilts the other
// way.
TEST_F(Menus, LookSettingsScaleThePlayersTurnAndInvertItsTilt) {
  // Returns the turn in degrees as x and the height of the camera's forward vector as y, whose
  // sign tells up from down. The sandbox is loaded anew on each call, so both measurements start
  // from the same pose and the second is built under the changed settings.
  const auto turnAndTilt = [&] {
    loadSandboxHelpDismissed();
    PlayerController* player = PlayerController::instance().get();
    const float yaw = player->transform().eulerAngles().y;
    feed->setAxis("CamY", 2);
    feed->setAxis("CamX", 4);
    t.step();
    // The feed outlives the scene, so axes left set would go on turning the player in the frames
    // of the next load, before its yaw is read.
    feed->setAxis("CamY", 0);
    feed->setAxis("CamX", 0);
    return Vec2{player->transform().eulerAngles().y - yaw, Camera::main()->transform().forward().y};
  };
  const Vec2 normal = turnAndTilt();
  // At 100% an axis value of 2 held for one frame turns the player 2 degrees; at 200% the same
  // value gives 4.
  EXPECT_NEAR(normal.x, 2, 1e-3f);
  Preferences::setInt(GameSettings::kLookSensitivity.key, 200);
  GameSettings::setInvertLook(true);
  const Vec2 changed = turnAndTilt();
  EXPECT_NEAR(changed.x, 4, 1e-3f);
  // The product is negative only if one view points above the horizon and the other below it, so a
  // tilt of zero fails as well.
  EXPECT_LT(normal.y * changed.y, 0) << "the tilt goes the other way";
}

}  // namespace
}  // namespace gw::test
