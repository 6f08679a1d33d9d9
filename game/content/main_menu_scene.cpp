/*
 * Builds the main menu: a camera, a backdrop, a window with two columns of buttons, and the
 * settings window that takes its place. The buttons that open a scene all go through loadChoice(),
 * which stores the kind of input before it asks GameMenu for the level. The canvas object carries
 * both the GameMenu that the clicks act on and the watch that remembers the last input.
 */
#include "game/content/main_menu_scene.h"

#include "engine/input/needs_pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_factory.h"
#include "game/content/input_kind.h"
#include "game/content/menu_widgets.h"
#include "game/content/panel_parts.h"
#include "game/content/settings_panel.h"
#include "game/guide/guide_progress.h"
#include "game/player/game_menu.h"
#include "game/prototypes/prototype_scenes.h"

namespace {

using gw::GameObject;

constexpr float kColumnWidth = 520;
constexpr float kColumnGap = 40;
// Padding on both sides, two columns of 520 and the gap of 40: 1080 units plus twice the padding.
constexpr float kWindowWidth = 2 * kMenuPadding + 2 * kColumnWidth + kColumnGap;
constexpr float kSecondColumn = kMenuPadding + kColumnWidth + kColumnGap;
constexpr gw::Color kBackdrop{0.16f, 0.24f, 0.36f, 1};

// Only the backdrop shows, but the renderer wants a view to draw from.
void addCamera() {
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag(gw::Camera::kMainCameraTag);
  camera->addComponent<gw::Camera>();
}

void addBackdrop(gw::Canvas& canvas) {
  GameObject& back = gw::createWidget("Backdrop", &canvas.transform(), gw::RectLayout::stretch());
  back.addComponent<gw::Image>()->setColor(kBackdrop);
}

// The scene a choice opens starts with the kind of input that chose it: the click's own, when
// it came down and up within this frame.
void loadChoice(GameMenu& menu, const InputKindWatch& watch, int level) {
  // This frame's input wins over the watch, whose own update may not have run yet when the click
  // arrives. It must be carried before the level is asked for, as the next scene takes it from
  // there.
  input_kind::carry(input_kind::touchThisFrame().value_or(watch.touch()));
  menu.LoadLevel(level);
}

// The first choice (Play) heads the left column over the guided build, Settings and Quit; the prototypes fill
// the right one under their heading.
void addChoices(GameObject& window, GameMenu& menu, const InputKindWatch& watch,
                const std::vector<MenuChoice>& choices) {
  // The index doubles as the row. Choice 0 goes to row 0 on the left; choice 1 goes to row 1 on
  // the right, which leaves row 0 of that column free for the heading.
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const bool play = i == 0;
    const gw::RectLayout row =
        play ? menuRow(0, kMenuPadding, kColumnWidth) : menuRow(static_cast<int>(i), kSecondColumn, kColumnWidth);
    // Copied into the click handler by value, because the loop's variables are gone by the time of
    // a click. The menu and the watch are captured by reference and must live as long as the
    // button.
    const int level = choices[i].buildIndex;
    menuButton(choices[i].button, window.transform(), row, choices[i].labelKey)
        .onClick()
        .addListener(&menu, [&menu, &watch, level] { loadChoice(menu, watch, level); });
  }
  localizedLabelWidget("PrototypesHeading", window.transform(), menuRow(0, kSecondColumn, kColumnWidth), kMenuFontSize,
                       "menu_prototypes");
}

// Under Play: the sandbox with the guide's hints; marked once the player has been through them.
void addGuidedBuild(GameObject& window, GameMenu& menu, const InputKindWatch& watch, int sandboxIndex) {
  // Read once while the menu is built; the mark changes the next time the scene is built.
  const char* label = GuideProgress::done() ? "menu_guide_done" : "menu_guide";
  menuButton("GuidedBuild", window.transform(), menuRow(1, kMenuPadding, kColumnWidth), label)
      .onClick()
      .addListener(&menu, [&menu, &watch, sandboxIndex] {
        // The request has to be made before the load, so that it is already there for the sandbox
        // to find.
        GuideProgress::request();
        loadChoice(menu, watch, sandboxIndex);
      });
}

void buildMainMenu(const std::vector<MenuChoice>& choices) {
  addCamera();
  gw::Canvas& canvas = menuCanvas("MainMenu", 0);
  canvas.gameObject().addComponent<gw::NeedsPointer>();  // a menu is all pointer, no mouse look
  addBackdrop(canvas);
  auto* menu = canvas.gameObject().addComponent<GameMenu>();
  const auto* watch = canvas.gameObject().addComponent<InputKindWatch>();
  // The left column always needs 4 rows: Play, the guided build, Settings and Quit. The right
  // needs one per choice, as the heading takes the row Play doesn't use there: Play and 6
  // prototypes make 7 rows.
  const int rows = static_cast<int>(std::max<std::size_t>(choices.size(), 4));
  GameObject& window = menuWindow("MainMenuWindow", canvas.transform(), {kWindowWidth, menuWindowHeight(rows)}, false);
  menuHeading(window, kWindowWidth, "menu_title", 52);
  addChoices(window, *menu, *watch, choices);
  // The guided build opens the same scene as Play, which has to be the first choice; the list must
  // not be empty.
  addGuidedBuild(window, *menu, *watch, choices.front().buildIndex);
  const SettingsWindow settings = buildSettingsWindow(canvas.transform());
  // Plain pointers for the handlers below to copy. Each handler hides one window and shows the
  // other, so the two are never left open together by these buttons.
  GameObject* main = &window;
  GameObject* settingsWindow = settings.window.get();
  menuButton("Settings", window.transform(), menuRow(2, kMenuPadding, kColumnWidth), "menu_settings")
      .onClick()
      .addListener(menu, [main, settingsWindow] {
        main->setActive(false);
        settingsWindow->setActive(true);
      });
  settings.back->onClick().addListener(menu, [main, settingsWindow] {
    settingsWindow->setActive(false);
    main->setActive(true);
  });
  standOverTheGame(*settingsWindow, *settings.back);
  menuButton("Quit", window.transform(), menuRow(3, kMenuPadding, kColumnWidth), "menu_quit")
      .onClick()
      .addListener(menu, &GameMenu::Quit);
}

}  // namespace

std::vector<MenuChoice> menuChoices(int sandboxIndex, int firstPrototypeIndex) {
  std::vector<MenuChoice> choices{{"Play", "menu_play", sandboxIndex}};
  // Prototypes get consecutive build indices in the order of prototypeScenes(): starting from 2,
  // the third one opens scene 4. The scenes must be registered in that same order.
  int index = firstPrototypeIndex;
  for (const gw::SceneDefinition& prototype : prototypeScenes())
    choices.push_back({prototype.name, "menu_scene_" + prototype.name, index++});
  return choices;
}

gw::SceneDefinition mainMenuScene(std::vector<MenuChoice> choices) {
  // The builder owns its copy of the choices and only reads them, so the menu can be built again
  // each time the scene is loaded.
  return {"Menu", [choices = std::move(choices)](gw::Scene&) { buildMainMenu(choices); }};
}
