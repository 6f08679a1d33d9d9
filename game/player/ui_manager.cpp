/*
 * Turns the player mode into panel visibility. A mode change arrives as an event payload, is
 * parsed into a ModeChange and looked up in a table whose cells mean show, hide or keep, and each
 * cell is then applied to its panel. The public setters bypass that table and switch one panel
 * directly, so a later mode change may overrule them. The two configuration windows share one
 * template that opens the window and passes it the block. A panel reference that is not set is
 * skipped throughout.
 */
#include "game/player/ui_manager.h"

#include <optional>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "game/core/global_constants.h"
#include "game/core/mode_change.h"
#include "game/core/player_mode.h"
#include "game/mechanisms/ui_drive_config.h"

namespace {

// One row of the panel table: show (true), hide (false) or leave as it is (none).
struct PanelRow {
  std::optional<bool> buildmodeExpandControls;
  std::optional<bool> playerControlsCanvas;
  std::optional<bool> VehControlsCanvas;
  std::optional<bool> ControlsEM_LP_CT;
};

constexpr std::optional<bool> kShow = true;
constexpr std::optional<bool> kHide = false;
constexpr std::optional<bool> kKeep = std::nullopt;

// Seated, the build and connect controls keep their state; placing the lift changes nothing.
PanelRow panelsFor(PlayerMode mode) {
  // LiftPlace breaks out to the all-keep row below, and a value outside the enumeration ends there
  // too. Going from BuildTool to inSeat hides the expand and walking controls, shows the seat
  // controls and leaves ControlsEM_LP_CT as it was.
  switch (mode) {
    case PlayerMode::Normal: return {kHide, kShow, kHide, kHide};
    case PlayerMode::inSeat: return {kHide, kHide, kShow, kKeep};
    case PlayerMode::BuildTool: return {kShow, kShow, kHide, kShow};
    case PlayerMode::ConnectTool: return {kHide, kShow, kHide, kShow};
    case PlayerMode::PaintTool: return {kHide, kShow, kHide, kHide};
    case PlayerMode::LiftPlace: break;
  }
  return {kKeep, kKeep, kKeep, kKeep};
}

void show(const gw::Ref<gw::GameObject>& panel, bool shown) {
  if (panel) panel->setActive(shown);
}

// An empty optional makes no call at all, which differs from false: the panel keeps whatever state
// an earlier mode or a direct setter gave it.
void switchPanel(const gw::Ref<gw::GameObject>& panel, std::optional<bool> shown) {
  if (shown) show(panel, *shown);
}

// The window object is shown first, so that its component is awake when it takes the block.
template <class Window, class Block>
void openConfig(const gw::Ref<gw::GameObject>& window, Block& target) {
  if (!window) return;
  window->setActive(true);
  if (Window* config = window->getComponent<Window>()) {
    config->LoadConfig(target);
  } else {
    gw::logWarning("The window '" + window->name() + "' has no configuration component; it opens empty");
  }
}

}  // namespace

void UIManager::onEnable() {
  SceneInstance<UIManager>::publish(*this);
  // Paired with the StopListening in onDisable. Mode changes announced while this component is
  // disabled are not applied afterwards; the panels wait for the next announcement.
  EventManager::StartListening(GlobalConstants::Events::ModeSwitch, modeListener());
}

void UIManager::onDisable() { EventManager::StopListening(GlobalConstants::Events::ModeSwitch, modeListener()); }

void UIManager::HandleModeSwitchEvent(const EventPayload* eventParams) {
  const std::optional<ModeChange> change = ModeChange::from(eventParams);
  if (!change) {
    gw::logWarning("A mode change without a \"state\" reached the interface manager; the panels stay as they are");
    return;
  }
  const PanelRow row = panelsFor(change->state);
  switchPanel(buildmodeExpandControls, row.buildmodeExpandControls);
  switchPanel(playerControlsCanvas, row.playerControlsCanvas);
  switchPanel(VehControlsCanvas, row.VehControlsCanvas);
  switchPanel(ControlsEM_LP_CT, row.ControlsEM_LP_CT);
}

void UIManager::ActivePlayerControls(bool state) { show(playerControlsCanvas, state); }

void UIManager::ActiveSeatControls(bool state) { show(VehControlsCanvas, state); }

// This window has no column in the mode table, so a mode change neither opens nor closes it.
void UIManager::SaveLoadWindowState(bool state) { show(SaveLoadWindow, state); }

void UIManager::OpenRotatorConfig(bs_Rotator& target) { openConfig<uiRotatorConfig>(RotatorConfigWindow, target); }

void UIManager::OpenMotorConfig(bs_Motor& target) { openConfig<uiMotorConfig>(MotorConfigWindow, target); }
