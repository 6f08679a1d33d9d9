/*
 * Builds a seat's on-screen controls and carries their input to the driven blocks. The manager
 * makes the controls from the seat's outputs and records when the panel is shown, and
 * controlsInstances, seat->controls and the outputs share one index throughout. Buttons and the
 * analog axis both end in uiSeatControls::ApplyInput, which messages the target block. In edit
 * mode controlsDrag moves a control, and switching the mode off copies places and labels back into
 * the records. When the container changes size, update places the controls again.
 */
#include "game/mechanisms/ui_seat_controls.h"

#include <algorithm>
#include <optional>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/building/bs_connection.h"
#include "game/core/mode_controller.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/seat_controls_data.h"

namespace {

constexpr int kEditOverlayChild = 1;

// A control's place when its record has none yet, with the container's centre as the origin.
gw::Vec2 defaultPosition(bool motor, int made, gw::Vec2 container, gw::Vec2 control) {
  // The count of controls of the same kind is the slot number. In a container of 800 by 600 with
  // controls of 100 by 50, the third motor (made = 2) lands at (-150, -275) and the second rotator
  // (made = 1) at (350, -225).
  const float n = static_cast<float>(made);
  if (motor) return {-container.x / 2 + n * control.x + control.x / 2, -container.y / 2 + control.y / 2};
  return {container.x / 2 - control.x / 2, -container.y / 2 + n * control.y + control.y / 2};
}

// A control's place moved just enough that the whole control lies in the container: a layout
// made on a wider screen (or a larger interface) stays reachable on a narrower one.
gw::Vec2 keptInside(gw::Vec2 place, gw::Vec2 container, gw::Vec2 control) {
  // The room is how far the centre may move from the middle: a control 100 wide in a container of
  // 800 gets 350 either way. The lower bound of 0 keeps the clamp limits in order, and puts a
  // control larger than the container in the middle.
  const gw::Vec2 room{std::max(0.0f, (container.x - control.x) / 2), std::max(0.0f, (container.y - control.y) / 2)};
  return {std::clamp(place.x, -room.x, room.x), std::clamp(place.y, -room.y, room.y)};
}

std::optional<gw::Vec2> pointerPosition(int pointerId) {
  if (pointerId == gw::kMousePointerId) return gw::Input::mousePosition();
  for (const gw::Touch& touch : gw::Input::touches())
    if (touch.id == pointerId) return touch.position;
  // No touch has this id any more, which controlsDrag takes as the end of the drag.
  return std::nullopt;
}

}  // namespace

// ---- uiSeatControlsManager ----

void uiSeatControlsManager::onEnable() {
  // CreateControls only appends, so the old controls must go first or the indices would no longer
  // match the outputs.
  clearControls();
  CreateControls(occupiedSeat ? occupiedSeat() : nullptr);
}

void uiSeatControlsManager::onDisable() {
  // The controls outlive the hiding of the panel until the next clearControls, so their places and
  // labels can still be read here.
  if (EditButtonsMode) EditModeSwitch();
}

void uiSeatControlsManager::clearControls() {
  for (const gw::Ref<uiSeatControls>& control : controlsInstances)
    if (control) gw::destroy(&control->gameObject());
  controlsInstances.clear();
  seat_ = nullptr;
}

void uiSeatControlsManager::CreateControls(bs_Seat* seat) {
  gw::RectTransform* container = Controls_container.get();
  // Returning here leaves the panel empty, with seat_ still null from clearControls.
  if (!seat || !seat->connect || !container) return;
  seat_ = seat;
  placedFor_ = container->size();
  const std::vector<gw::Ref<bs_Connection>>& outputs = seat->connect->outputs;
  // One record per output is the seat's promise; a damaged one is mended rather than read past.
  if (seat->controls.size() < outputs.size()) {
    gw::logWarning("The seat '" + seat->gameObject().name() +
                   "' has fewer control records than outputs; defaults added");
    // The added records have no place and no label, so the loop below treats them like those of a
    // new output.
    seat->controls.resize(outputs.size());
  }
  // Control i stays at index i even when an output gets none, so that edit mode stores each
  // control in its own record.
  int motors = 0, rotators = 0;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    bs_Connection* output = outputs[i].get();
    if (!output) {
      controlsInstances.emplace_back(nullptr);
      continue;
    }
    // Any output that is not a motor gets the rotator control.
    const bool motor = output->type == ConnectTypes::Motor;
    const gw::TemplateRef& item = motor ? motorControls_template : rotatorControls_template;
    gw::GameObject* made = item ? newItem(*item, *container) : nullptr;
    uiSeatControls* control = made ? made->getComponent<uiSeatControls>() : nullptr;
    auto* rect = made ? made->getComponent<gw::RectTransform>() : nullptr;
    if (!control || !rect) {
      gw::logWarning("The seat controls panel has no usable control template; output " + std::to_string(i) +
                     " gets no control");
      if (made) gw::destroy(made);
      controlsInstances.emplace_back(nullptr);
      continue;
    }
    SeatControlsData& record = seat->controls[i];
    // The default place is written into the seat's own record, while the clamp below affects only
    // what is shown. Motors and rotators count separately: outputs motor, rotator, motor take
    // slots 0, 0 and 1.
    if (record.pos == gw::Vec2{})
      record.pos = defaultPosition(motor, motor ? motors : rotators, container->size(), rect->size());
    rect->setAnchoredPosition(keptInside(record.pos, container->size(), rect->size()));
    control->SetTarget(output->gameObject());
    control->SetDesc(record.description.empty() ? "control" + std::to_string(i) : record.description);
    controlsInstances.emplace_back(control);
    // A control with a place of its own still uses up a slot, so the default places of later ones
    // do not depend on what the player has moved.
    ++(motor ? motors : rotators);
  }
}

// The records keep the player's places; each screen shows them as near as it can.
void uiSeatControlsManager::update() {
  const gw::RectTransform* container = Controls_container.get();
  if (!container || container->size() == placedFor_) return;
  placedFor_ = container->size();
  const bs_Seat* seat = seat_.get();
  for (std::size_t i = 0; i < controlsInstances.size(); ++i) {
    auto* rect = controlsInstances[i] ? controlsInstances[i]->gameObject().getComponent<gw::RectTransform>() : nullptr;
    if (!rect) continue;
    // While editing, the place the player is arranging; otherwise the one kept.
    const bool kept = !EditButtonsMode && seat && i < seat->controls.size();
    // Starting from the record lets a control return: with a width of 100, a stored x of 350 shows
    // at 250 in a container 600 wide and at 350 again in one 800 wide. Starting from the shown
    // place would leave it at 250.
    const gw::Vec2 place = kept ? seat->controls[i].pos : rect->anchoredPosition();
    rect->setAnchoredPosition(keptInside(place, placedFor_, rect->size()));
  }
}

gw::GameObject* uiSeatControlsManager::newItem(const gw::Template& item, gw::RectTransform& container) const {
  gw::GameObject* made = gw::instantiate(item, {}, gw::Quat::identity(), &container.transform());
  gw::Transform& placed = made->transform();
  placed.setLocalEulerAngles({0, 0, 0});
  placed.setLocalPosition({0, 0, 0});
  placed.setLocalScale({1, 1, 1});
  made->setActive(true);
  return made;
}

void uiSeatControlsManager::EditModeSwitch() {
  EditButtonsMode = !EditButtonsMode;
  if (gw::GameObject* block = ed_bloc.get()) block->setActive(EditButtonsMode);
  bs_Seat* seat = seat_.get();
  for (std::size_t i = 0; i < controlsInstances.size(); ++i) {
    uiSeatControls* control = controlsInstances[i].get();
    if (!control) continue;
    // EditControls goes first: on leaving edit mode it copies the input field into the label, and
    // storeData reads the label.
    control->EditControls(EditButtonsMode);
    if (!EditButtonsMode && seat && i < seat->controls.size()) control->storeData(seat->controls[i]);
  }
}

void uiSeatControlsManager::StandUp() {
  // The mode test keeps the button from acting when the player is not seated.
  if (standUp && ModeController::mode() == PlayerMode::inSeat) standUp();
}

// ---- uiSeatControls ----

void uiSeatControls::SetTarget(gw::GameObject& driven) {
  target = &driven;
  for (AxisInputUILocal* button : gameObject().getComponentsInChildren<AxisInputUILocal>(true))
    button->InputTarget(this);
}

void uiSeatControls::SetDesc(const std::string& text) {
  if (gw::Text* label = description.get()) label->setText(text);
  // Label and field take the same text, so editing starts from the label in view.
  if (gw::InputField* field = ifdesc.get()) field->setTextWithoutNotify(text);
}

void uiSeatControls::storeData(SeatControlsData& data) const {
  // The label is stored as shown, default included: after one pass through edit mode "control2" is
  // an ordinary description in the record.
  if (const gw::Text* label = description.get()) data.description = label->text();
  if (const auto* rect = gameObject().getComponent<gw::RectTransform>()) data.pos = rect->anchoredPosition();
}

void uiSeatControls::ApplyInput(float value) {
  if (gw::GameObject* driven = target.get()) driven->sendMessage("ApplyInput", value);
}

void uiSeatControls::EditControls(bool active) {
  if (auto* drag = gameObject().getComponent<controlsDrag>()) drag->setEnabled(active);
  if (gw::Transform* overlay = transform().getChild(kEditOverlayChild)) overlay->gameObject().setActive(active);
  if (!active) SetDesc(ifdesc ? ifdesc->text() : std::string{});
}

// ---- AxisInputUILocal ----

void AxisInputUILocal::onPointerDown(const gw::PointerEventData&) {
  if (uiSeatControls* control = target.get()) control->ApplyInput(value);
}

void AxisInputUILocal::onPointerUp(const gw::PointerEventData&) {
  if (uiSeatControls* control = target.get()) control->ApplyInput(0);
}

void AxisInputUILocal::onDisable() {
  // A button hidden while held may get no release, and the block would go on with the last value.
  if (uiSeatControls* control = target.get()) control->ApplyInput(0);
}

// ---- controlsDrag ----

void controlsDrag::onPointerDown(const gw::PointerEventData& event) {
  dragging = true;
  // The position is polled in update rather than taken from events, so the id is needed to follow
  // the right finger among several.
  pointerId_ = event.pointerId;
}

void controlsDrag::onPointerUp(const gw::PointerEventData&) { dragging = false; }

void controlsDrag::update() {
  if (!dragging) return;
  const std::optional<gw::Vec2> at = pointerPosition(pointerId_);
  if (!at) {
    dragging = false;  // the finger is gone without a release reaching us
    return;
  }
  // The control's own position jumps to the pointer; the offset at which it was grabbed is not
  // kept.
  transform().setPosition({at->x, at->y, 0});
}

// ---- AxisInputAnalog ----

void AxisInputAnalog::update() {
  const float value = gw::VirtualInput::axis(axisName);
  // Sending only changes lets a resting axis leave the buttons' input alone. Readings of 0, 0.5,
  // 0.5, 0 send 0.5 once and then 0.
  if (value == sent_) return;
  sent_ = value;
  if (auto* control = gameObject().getComponent<uiSeatControls>()) control->ApplyInput(value);
}

void AxisInputAnalog::onDisable() {
  if (sent_ == 0) return;
  // Cleared so that an axis still held when the control is shown again counts as a change and is
  // sent.
  sent_ = 0;
  if (auto* control = gameObject().getComponent<uiSeatControls>()) control->ApplyInput(0);
}
