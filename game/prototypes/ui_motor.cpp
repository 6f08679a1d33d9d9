/*
 * Shows and hides a screen button per motor and keeps the buttons over their motors. toggle flips
 * viewMotor and calls show or hide; while the flag is set, update calls followMotors. MotorList
 * and buttons_motor_ui run in parallel, entry i of one belonging to entry i of the other, so the
 * two must be filled and cleared together.
 */
#include "game/prototypes/ui_motor.h"

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/prototypes/block_info.h"

namespace {

// Depth first. An inactive object cuts off its whole subtree, while a tagged one is still searched
// for tagged children.
void collectTagged(gw::GameObject& object, std::string_view tag, std::vector<gw::Ref<gw::GameObject>>& found) {
  if (!object.activeInHierarchy()) return;
  if (object.compareTag(tag)) found.emplace_back(&object);
  for (gw::Transform* child : object.transform().children()) collectTagged(child->gameObject(), tag, found);
}

}  // namespace

void UI_Motor::update() {
  if (gw::Input::keyDown(gw::KeyCode::G)) toggle();
  if (viewMotor) followMotors();
}

void UI_Motor::toggle() {
  viewMotor = !viewMotor;
  if (viewMotor)
    show();
  else
    hide();
}

void UI_Motor::show() {
  MotorList.clear();
  for (gw::GameObject* root : gameObject().scene().rootObjects()) collectTagged(*root, kMotorTag, MotorList);
  // viewMotor stays true here, but with no buttons made followMotors has nothing to move.
  if (!Template_ui || !parent_ui) {
    gw::logWarning("UI_Motor on '" + gameObject().name() + "' has no button template or parent");
    return;
  }
  for (const auto& motor : MotorList) {
    gw::GameObject* button = gw::instantiate(*Template_ui, {}, gw::Quat::identity(), parent_ui.get());
    buttons_motor_ui.emplace_back(button);
    // The listener holds a Ref, not a raw pointer, and looks it up at the click: a button that
    // outlives its motor then does nothing.
    gw::Ref<BlockInfo> info = motor->getComponent<BlockInfo>();
    if (auto* clickable = button->getComponentInChildren<gw::Button>())
      clickable->onClick().addListener([info] {
        if (BlockInfo* target = info.get()) target->UpDateWheel();
      });
  }
}

void UI_Motor::hide() {
  MotorList.clear();
  for (const auto& button : buttons_motor_ui)
    if (button) gw::destroy(button.get());
  buttons_motor_ui.clear();
}

// A button whose motor is gone, or behind the camera, is hidden rather than left at a stale spot.
void UI_Motor::followMotors() {
  const gw::Camera* camera = gw::Camera::main();
  for (std::size_t i = 0; i < buttons_motor_ui.size(); ++i) {
    gw::GameObject* button = buttons_motor_ui[i].get();
    if (!button) continue;
    gw::GameObject* motor = i < MotorList.size() ? MotorList[i].get() : nullptr;
    const gw::Vec3 screen = camera && motor ? camera->worldToScreenPoint(motor->transform().position()) : gw::Vec3{};
    // A positive z lies in front of the camera. Without a main camera every button is hidden until
    // one exists.
    const bool visible = motor && camera && screen.z > 0;
    button->setActive(visible);
    if (visible) button->transform().setPosition({screen.x, screen.y, 0});
  }
}
