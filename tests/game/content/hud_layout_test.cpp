// The sandbox's interface on every screen a player may bring: landscape phones, tablets and
// desktops from 4:3 to 21:9 and from 800x600 to 3840x2160, portrait phones and tablets, at each
// interface scale and in each language, in every state of the game's controls and with each
// window open, and with the guide's hints over the game. No two controls overlap, no text spills
// out of its box, nothing leaves the screen, the middle of the view stays clear and the guide's
// panel hides no control; a portrait screen asks for the device to be turned, over a game that
// fits it all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "game/content/field_scroll.h"
#include "game/guide/ui_guide.h"
#include "game/mechanisms/ui_seat_controls.h"
#include "game/player/ui_manager.h"
#include "tests/game/support/layout_check.h"
#include "tests/game/support/sandbox_ui.h"

namespace gw::test {
namespace {

const std::vector<Vec2> kLandscape{{1280, 720},  {1920, 1080}, {2400, 1080}, {2340, 1080}, {2560, 1080},
                                   {3440, 1440}, {3840, 2160}, {1024, 768},  {800, 600},   {1280, 960},
                                   {2048, 1536}, {1280, 800},  {2560, 1600}, {1366, 768}};
const std::vector<Vec2> kPortrait{{1080, 2400}, {1080, 2340}, {720, 1280}, {1536, 2048}};
const std::vector<int> kInterfaceScales{80, 90, 100, 110};
const std::vector<std::string> kLanguages{"English", "Russian", "French"};
const std::vector<std::string> kPanelsOverTheGame{"GuidePanel"};

struct ScreenState {
  const char* name;
  const char* window;  // the open window's object, or "" for none
  std::function<void(SandboxUi&)> enter;
  // Run again on every screen: controls the game places for the screen they first show on.
  std::function<void(SandboxUi&)> onEachScreen = nullptr;
  friend void PrintTo(const ScreenState& s, std::ostream* os) { *os << s.name; }
};

constexpr const char* kLongName = "Грузовик с прицепом и подъёмным краном для стройки на краю большого города";

void dismissCard(SandboxUi& s) { s.tap("ControlsOverlayOk"); }

void takeSlot(SandboxUi& s, const char* slot, PlayerMode mode) {
  dismissCard(s);
  s.tap(slot);
  ASSERT_EQ(ModeController::mode(), mode) << slot;
}

// Edit mode is switched by the panel's own call, as the check's taps go by name.
void sitDown(SandboxUi& s, bool editing) {
  const auto manager = [&] { return s.world().findFirstActive<uiSeatControlsManager>(); };
  if (manager() && manager()->editMode()) manager()->EditModeSwitch();  // done editing before standing up
  s.sitInWiredSeat();
  ASSERT_TRUE(manager()) << "no seat controls shown";
  if (editing) manager()->EditModeSwitch();
  s.step();
  ASSERT_EQ(s.widget("EditOverlay") != nullptr, editing) << "the controls show the edit mode";
}

void renameControl(SandboxUi& s, bool done) {
  sitDown(s, true);
  s.tap("LabelField");
  s.type("ШШШШШШШШШШШШШШШШШШШШШШШШ");
  if (done) s.world().findFirstActive<uiSeatControlsManager>()->EditModeSwitch();
  s.step();
}

template <class Drive>
void openDriveWindow(SandboxUi& s, const char* block) {
  dismissCard(s);
  Drive* drive = s.place<Drive>(block, {0, 3, 10});
  s.step();
  ASSERT_TRUE(drive && UIManager::instance());
  if constexpr (std::is_same_v<Drive, bs_Motor>)
    UIManager::instance()->OpenMotorConfig(*drive);
  else
    UIManager::instance()->OpenRotatorConfig(*drive);
  s.step();
}

// The guide started as the main menu starts it, then Skip tapped until `step` is at hand.
void guideAt(SandboxUi& s, GuideStep step) {
  dismissCard(s);
  uiGuide* guide = s.world().findFirstActive<uiGuide>();
  ASSERT_TRUE(guide);
  guide->Begin();
  s.step();
  while (guide->step() && *guide->step() < step) s.tap("GuideSkip");
  ASSERT_EQ(guide->step(), step);
}

const ScreenState kStates[] = {
    {"Walking", "", dismissCard},
    {"HoldingABlock", "", [](SandboxUi& s) { takeSlot(s, "Slot1", PlayerMode::BuildTool); }},
    {"ConnectTool", "", [](SandboxUi& s) { takeSlot(s, "Slot5", PlayerMode::ConnectTool); }},
    {"Hammer", "", [](SandboxUi& s) { takeSlot(s, "Slot6", PlayerMode::Normal); }},
    {"PaintTool", "",
     [](SandboxUi& s) {
       takeSlot(s, "Slot6", PlayerMode::Normal);
       s.tap("CatalogueButton");
       s.tap("ToolPaintEntry");
       s.tap("Slot6");
       ASSERT_EQ(ModeController::mode(), PlayerMode::PaintTool);
     }},
    // The player controller shows the lift's controls while the crosshair rests on a lift.
    {"AimingAtTheLift", "",
     [](SandboxUi& s) {
       dismissCard(s);
       UIManager::instance()->ControlsLift->setActive(true);
     }},
    // Sat down afresh on every screen: a seat's controls take their first places on the screen
    // they first show on.
    {"Seated", "", dismissCard, [](SandboxUi& s) { sitDown(s, false); }},
    {"SeatEditMode", "", dismissCard, [](SandboxUi& s) { sitDown(s, true); }},
    // A control renamed to as long a label as its field takes, in wide letters: while typed,
    // and once the edit is done.
    {"SeatEditModeLongLabel", "", dismissCard, [](SandboxUi& s) { renameControl(s, false); }},
    {"SeatedLongLabel", "", dismissCard, [](SandboxUi& s) { renameControl(s, true); }},
    {"CatalogueOpen", "CatalogueWindow",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("CatalogueButton");
     }},
    {"SaveWindowOpen", "SaveLoadWindow",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("SavesButton");
     }},
    // A name far longer than its field, typed to the end, then looked over from its start.
    {"SaveWindowLongName", "SaveLoadWindow",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("SavesButton");
       s.tap("SaveNameField");
       s.type(kLongName);
     }},
    {"SaveWindowLongNameFromItsStart", "SaveLoadWindow",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("SavesButton");
       s.tap("SaveNameField");
       s.type(kLongName);
       s.pressKey(KeyCode::Home);
     }},
    {"Paused", "PauseWindow",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("PauseButton");
     }},
    {"Settings", "SettingsWindow",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("PauseButton");
       s.tap("Settings");
     }},
    {"ControlsPage", "ControlsPage",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("PauseButton");
       s.tap("Settings");
       s.tap("SettingsControls");
     }},
    // The last page, waiting for a key, with a swap's message in the status line.
    {"ControlsPageLast", "ControlsPage",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("PauseButton");
       s.tap("Settings");
       s.tap("SettingsControls");
       s.tap("ControlsNext");
       s.tap("ControlsNext");
       s.tap("LiftDown.key1");
       s.pressKey(KeyCode::PageUp);
       s.tap("LiftUp.key1");
     }},
    // The first run's card shows the desktop's controls until a finger touches the screen.
    {"ControlsCardDesktop", "ControlsOverlay", [](SandboxUi&) {}},
    {"ControlsCardTouch", "ControlsOverlay",
     [](SandboxUi& s) {
       dismissCard(s);
       s.tap("PauseButton");
       s.tap("Controls");
     }},
    {"MotorWindow", "MotorConfigWindow", [](SandboxUi& s) { openDriveWindow<bs_Motor>(s, "BlockMotor"); }},
    {"RotatorWindow", "RotatorConfigWindow", [](SandboxUi& s) { openDriveWindow<bs_Rotator>(s, "BlockRotator"); }},
    // The guide's panel over each set of controls its steps go with, and its closing page.
    {"GuideWalking", "", [](SandboxUi& s) { guideAt(s, GuideStep::TakeCube); }},
    {"GuideHoldingABlock", "",
     [](SandboxUi& s) {
       guideAt(s, GuideStep::AddWheels);
       s.tap("Slot1");
     }},
    {"GuideConnectTool", "",
     [](SandboxUi& s) {
       guideAt(s, GuideStep::Connect);
       s.tap("Slot5");
     }},
    {"GuideAimingAtTheLift", "",
     [](SandboxUi& s) {
       guideAt(s, GuideStep::BuildChassis);
       UIManager::instance()->ControlsLift->setActive(true);
     }},
    {"GuideSeated", "", [](SandboxUi& s) { guideAt(s, GuideStep::Drive); }, [](SandboxUi& s) { sitDown(s, false); }},
    {"GuideSeatEditMode", "", [](SandboxUi& s) { guideAt(s, GuideStep::Drive); },
     [](SandboxUi& s) { sitDown(s, true); }},
    {"GuideFinished", "", [](SandboxUi& s) { guideAt(s, GuideStep::Finished); }},
    {"GuidePaused", "PauseWindow",
     [](SandboxUi& s) {
       guideAt(s, GuideStep::AddWheels);
       s.tap("PauseButton");
     }},
};

class HudLayout : public ::testing::TestWithParam<ScreenState> {
 protected:
  void checkScreens(const std::vector<Vec2>& screens) {
    SandboxUi sandbox;
    GetParam().enter(sandbox);
    for (const std::string& language : kLanguages) {
      sandbox.setLanguage(language);
      for (const int scale : kInterfaceScales) {
        sandbox.setInterfaceScale(scale);
        for (const Vec2 screen : screens) {
          if (GetParam().onEachScreen) {
            // Nothing can be done under the turn card: the device is turned for it, and back.
            if (screen.y > screen.x) sandbox.setScreen({screen.y, screen.x});
            GetParam().onEachScreen(sandbox);
          }
          sandbox.setScreen(screen);
          EXPECT_EQ(sandbox.widget("TurnDeviceCard") != nullptr, screen.y > screen.x)
              << "a portrait screen, and only a portrait one, asks for the device to be turned";
          const std::vector<std::string> faults = layoutFaults(
              sandbox.world(), {.screen = screen, .window = GetParam().window, .overPanels = kPanelsOverTheGame});
          std::ostringstream report;
          for (const std::string& fault : faults) report << "\n  " << fault;
          EXPECT_TRUE(faults.empty()) << screen.x << "x" << screen.y << " at " << scale << "% in " << language << ":"
                                      << report.str();
        }
      }
    }
  }
};

TEST_P(HudLayout, FitsEveryLandscapeScreen) { checkScreens(kLandscape); }

TEST_P(HudLayout, FitsAPortraitScreen) { checkScreens(kPortrait); }

INSTANTIATE_TEST_SUITE_P(States, HudLayout, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<ScreenState>& info) {
                           return std::string(info.param.name);
                         });

// The check itself, on the live sandbox: each kind of fault, made on purpose, is reported by
// the names of the widgets at fault.
struct PlantedFault {
  const char* name;
  std::function<void(SandboxUi&)> plant;
  std::vector<std::string> reported;  // all in one fault line
  const char* window = "";            // opened by plant
  bool guide = false;                 // with the guide's panel shown
  friend void PrintTo(const PlantedFault& f, std::ostream* os) { *os << f.name; }
};

RectTransform& rectOf(SandboxUi& s, std::string_view name) {
  GameObject* widget = s.widget(name);
  EXPECT_TRUE(widget) << name;
  return *widget->getComponent<RectTransform>();
}

class LayoutCheck : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(LayoutCheck, ReportsAPlantedFaultByName) {
  SandboxUi sandbox;
  if (GetParam().guide)
    guideAt(sandbox, GuideStep::BuildChassis);
  else
    dismissCard(sandbox);
  sandbox.tap("Slot1");
  const LayoutRules rules{.screen = sandbox.screen(), .overPanels = kPanelsOverTheGame};
  ASSERT_TRUE(layoutFaults(sandbox.world(), rules).empty());
  GetParam().plant(sandbox);
  sandbox.step();
  const std::vector<std::string> faults = layoutFaults(
      sandbox.world(), {.screen = rules.screen, .window = GetParam().window, .overPanels = rules.overPanels});
  const auto names = [&](const std::string& fault) {
    for (const std::string& part : GetParam().reported)
      if (fault.find(part) == std::string::npos) return false;
    return true;
  };
  EXPECT_EQ(std::count_if(faults.begin(), faults.end(), names), 1) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutCheck,
    ::testing::Values(
        PlantedFault{"Overlap",
                     [](SandboxUi& s) { rectOf(s, "Jump").setAnchoredPosition(rectOf(s, "Use").anchoredPosition()); },
                     {"overlapping", "PlayerControls/Use", "PlayerControls/Jump"}},
        PlantedFault{"SpilledText",
                     [](SandboxUi& s) {
                       rectOf(s, "SavesButton").setSizeDelta({24, 100});
                     },
                     {"text", "SavesButton/Label"}},
        PlantedFault{"TallText",
                     [](SandboxUi& s) {
                       RectTransform& button = rectOf(s, "SavesButton");
                       button.setSizeDelta({button.sizeDelta().x, 4});
                     },
                     {"tall", "SavesButton/Label"}},
        // The field's scroll stopped: its caret goes back to the start, out of the box.
        PlantedFault{"CaretOutOfItsBox",
                     [](SandboxUi& s) {
                       s.tap("SavesButton");
                       s.tap("SaveNameField");
                       s.type(kLongName);
                       s.widget("SaveNameField")->getComponent<FieldScroll>()->setEnabled(false);
                       s.pressKey(KeyCode::Home);
                     },
                     {"caret", "SaveLoadWindow/SaveNameField/Text"},
                     "SaveLoadWindow"},
        PlantedFault{"OffTheScreen",
                     [](SandboxUi& s) {
                       rectOf(s, "Slot6").setAnchoredPosition({3000, 0});
                     },
                     {"off the screen", "selectionBar/Slot6 ["}},
        PlantedFault{"OverTheCentre",
                     [](SandboxUi& s) {
                       RectTransform& copy = rectOf(s, "Copy");
                       copy.setAnchorMin({0.5f, 0.5f});
                       copy.setAnchorMax({0.5f, 0.5f});
                       copy.setAnchoredPosition({});
                     },
                     {"over the view's centre", "BuildExpandControls/Copy"}},
        // The window's own widgets still count among themselves.
        PlantedFault{"OverlapInAWindow",
                     [](SandboxUi& s) {
                       s.tap("SavesButton");
                       rectOf(s, "CloseButton").setLayout(rectOf(s, "SaveButton").layout());
                     },
                     {"overlapping", "SaveLoadWindow/CloseButton", "SaveLoadWindow/SaveButton"},
                     "SaveLoadWindow"},
        // The guide's panel takes no touches, yet it hides what lies under it.
        PlantedFault{"PanelOverAControl",
                     [](SandboxUi& s) { rectOf(s, "Guide").setLayout(rectOf(s, "SavesButton").layout()); },
                     {"hiding a control", "Guide/GuidePanel [", "HUD/SavesButton ["},
                     "",
                     true},
        PlantedFault{"PanelOverTheCentre",
                     [](SandboxUi& s) {
                       RectTransform& panel = rectOf(s, "Guide");
                       panel.setAnchorMin({0.5f, 0.5f});
                       panel.setAnchorMax({0.5f, 0.5f});
                       panel.setAnchoredPosition({});
                     },
                     {"over the view's centre", "Guide/GuidePanel ["},
                     "",
                     true}),
    [](const ::testing::TestParamInfo<PlantedFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::test
