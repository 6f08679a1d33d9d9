#include "game/content/sandbox_scene.h"

#include "engine/platform/log.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/execution_order.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_factory.h"
#include "game/building/build_manager.h"
#include "game/content/ads_content.h"
#include "game/content/catalogue_window_panel.h"
#include "game/content/controls_overlay.h"
#include "game/content/guide_panel.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/mechanism_panels.h"
#include "game/content/pause_menu.h"
#include "game/content/player_rig.h"
#include "game/content/quick_bar_panel.h"
#include "game/content/sandbox_ground.h"
#include "game/content/sandbox_hud.h"
#include "game/content/sandbox_starting_items.h"
#include "game/content/save_load_panel.h"
#include "game/core/event_manager.h"
#include "game/core/mode_controller.h"
#include "game/guide/ui_guide.h"
#include "game/persistence/save_load.h"
#include "game/persistence/save_records.h"
#include "game/player/player_controller.h"
#include "game/player/ui_manager.h"
#include "game/tools/equip_tools.h"
#include "game/tools/ui_window_toggle.h"

namespace {

using gw::GameObject;

// On the ground's top, y = 0, and four units behind the origin. The rig faces +z, so the player
// begins looking across the middle of the ground.
constexpr gw::Vec3 kPlayerStart{0, 0, -4};
const std::vector<std::string> kStartingItems{"BlockCube",    "BlockBeam2",  "BlockWheel",
                                              "BlockBearing", "ToolConnect", "ToolHammer"};

void addSkyAndSun(gw::Scene& scene) {
  gw::RenderSettings& look = scene.service<gw::RenderSettings>();
  look.setAmbientLight({0.42f, 0.44f, 0.5f, 1});
  look.setSky({{0.3f, 0.5f, 0.82f, 1}, {0.74f, 0.84f, 0.94f, 1}, {0.4f, 0.42f, 0.4f, 1}});
  GameObject* sun = GameObject::create("Sun");
  sun->transform().setEulerAngles({50, 30, 0});
  sun->addComponent<gw::Light>()->setColor({1, 0.97f, 0.92f, 1});
}

void addEventBus() {
  GameObject* bus = GameObject::create("GameCore");
  bus->addComponent<EventManager>();
  bus->addComponent<ModeController>();
}

void addBuildManager() {
  auto* manager = GameObject::create("BuildManager")->addComponent<BuildManager>();
  recordBlockSettings(manager->gameObject().scene());
  const GameCatalogue* catalogue = LoadedCatalogue::get();
  if (!catalogue) {
    gw::logError("The sandbox was built without a loaded catalogue: nothing can be built");
    return;
  }
  manager->bearingId = catalogue->bearingId;
  manager->cObjects = catalogue->cObjects;
  manager->cTools = catalogue->cTools;
}

gw::Canvas& addCanvas() {
  gw::Canvas& canvas = gw::createCanvas("HUD");
  // The HUD is laid out for the whole reference: wider phones follow the height and keep every
  // control the same size, 4:3 tablets and portrait screens follow the width.
  canvas.setScreenMatch(gw::ScreenMatch::Expand);
  return canvas;
}

// The save store, and its window opened by the HUD's button or the virtual button "Saves".
gw::GameObject& addSaves(const SandboxHud& hud, gw::Canvas& canvas) {
  GameObject::create("SaveLoad")->addComponent<SaveLoad>();
  gw::GameObject& window = *buildSaveLoadWindow(canvas.transform()).window;
  auto* toggle = hud.savesButton->gameObject().addComponent<uiWindowToggle>();
  toggle->window = &window;
  toggle->virtualButton = "Saves";
  return window;
}

void addInterfaceManager(const SandboxHud& hud, gw::Canvas& canvas) {
  auto* ui = GameObject::create("UIManager")->addComponent<UIManager>();
  ui->playerControlsCanvas = hud.playerControls;
  ui->ControlsEM_LP_CT = hud.buildAndConnectControls;
  ui->buildmodeExpandControls = hud.buildExpandControls;
  ui->ControlsLift = hud.liftControls;
  ui->VehControlsCanvas = buildSeatControlsPanel(canvas.transform()).panel;
  ui->MotorConfigWindow = buildMotorConfigWindow(canvas.transform()).window;
  ui->RotatorConfigWindow = buildRotatorConfigWindow(canvas.transform()).window;
  ui->SaveLoadWindow = &addSaves(hud, canvas);
}

void wireHudButtons(const SandboxHud& hud) {
  // The controls card is the help; it offers the build's help link when there is one. The card
  // is built with the pause menu, after the HUD, so it is looked up when "?" is tapped.
  hud.helpButton->onClick().addListener([] {
    if (ControlsOverlay* help = gw::findFirstActive<ControlsOverlay>()) help->open();
  });
  hud.adButton->onClick().addListener([] {
    if (PlayerController* player = PlayerController::instance().get()) player->ShowInst();
  });
}

// Built before the windows on the HUD, so that they stand over it. Its hints tell touch from
// the desktop as the controls card does.
void addGuide(gw::Canvas& canvas) {
  buildGuidePanel(canvas).touchInUse = [] {
    const ControlsOverlay* card = gw::findFirstActive<ControlsOverlay>();
    return card && card->showsTouch();
  };
}

void addStartingItems() {
  gw::setExecutionOrder<SandboxStartingItems>(100);  // after the bar and the build manager start
  // The names are assigned right after the component is added and must be in place before its
  // start() runs, as that is the one time they are read.
  GameObject::create("StartingItems")->addComponent<SandboxStartingItems>()->items = kStartingItems;
}

void buildSandbox(gw::Scene& scene) {
  addSkyAndSun(scene);
  buildSandboxGround();
  addEventBus();
  addBuildManager();
  const PlayerRig rig = buildPlayerRig(kPlayerStart);
  GameObject::create("Equipment")->addComponent<EquipTools>()->toolsparent = rig.toolsParent;

  gw::Canvas& canvas = addCanvas();
  const SandboxHud hud = buildSandboxHud(canvas);
  addGuide(canvas);
  // With the walking controls, so a seated player's controls are not covered by them.
  buildQuickBarPanel(hud.playerControls->transform());
  buildCatalogueWindowPanel(hud.playerControls->transform());
  addInterfaceManager(hud, canvas);
  wireHudButtons(hud);
  buildPauseMenu(canvas);
  addStartingItems();
  createAdsManager();
}

}  // namespace

// Returns just the name and the builder function; no object is created until the builder is called
// with a scene.
gw::SceneDefinition sandboxScene() { return {"Sandbox", buildSandbox}; }
