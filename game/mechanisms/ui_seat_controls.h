#pragma once
// The seat controls panel: while the player sits in a seat, one on-screen control per output
// of the seat (control i drives output i), rebuilt from the seat's records each time the panel
// is shown. In edit mode the controls can be dragged and relabelled; leaving edit mode stores
// positions and labels in the seat's records.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/ui/pointer_handlers.h"

namespace gw {
class GameObject;
class InputField;
class RectTransform;
class Text;
}  // namespace gw
class bs_Seat;
class uiSeatControls;
struct SeatControlsData;

class uiSeatControlsManager : public gw::Component {
 public:
  gw::TemplateRef motorControls_template;
  gw::TemplateRef rotatorControls_template;
  gw::Ref<gw::RectTransform> Controls_container;
  gw::Ref<gw::GameObject> ed_bloc;  // shown only in edit mode
  // The seat the player sits in, and standing up from it: handed over by whoever builds the
  // panel (the player's, in the game), so the panel needs nothing of the player.
  std::function<bs_Seat*()> occupiedSeat;
  std::function<void()> standUp;

  // Builds one control per output of `seat`; a record still at (0, 0) gets its default place:
  // motors in a row along the bottom from the left, rotators in a column up the right edge.
  void CreateControls(bs_Seat* seat);
  void EditModeSwitch();
  // What "Use" does in the seat: the player stands up. Touch players have no "Use" button while
  // seated, so the panel offers this one.
  void StandUp();
  bool editMode() const { return EditButtonsMode; }
  const std::vector<gw::Ref<uiSeatControls>>& controls() const { return controlsInstances; }

 protected:
  // Rebuilt from the seat the player sits in, every time the panel is shown.
  void onEnable() override;
  // Standing up ends an arrangement as the edit button does, so nothing arranged is lost.
  void onDisable() override;
  // Keeps every control on the screen when the screen changes size.
  void update() override;

 private:
  gw::GameObject* newItem(const gw::Template& item, gw::RectTransform& container) const;
  void clearControls();

  bool EditButtonsMode = false;
  std::vector<gw::Ref<uiSeatControls>> controlsInstances;
  gw::Ref<bs_Seat> seat_;  // the seat the controls were built for
  gw::Vec2 placedFor_;     // the container's size the controls were last placed for
};

class uiSeatControls : public gw::Component {
 public:
  gw::Ref<gw::GameObject> target;  // the motor or rotator block driven
  gw::Ref<gw::Text> description;
  gw::Ref<gw::InputField> ifdesc;  // on the edit overlay (child 1)

  void SetTarget(gw::GameObject& driven);
  void SetDesc(const std::string& text);
  void storeData(SeatControlsData& data) const;
  // "ApplyInput" with `value` to the driven block.
  void ApplyInput(float value);
  void EditControls(bool active);
};

// One button of a control: sends its value while pressed, 0 when released or hidden.
class AxisInputUILocal : public gw::Component, public gw::IPointerDownHandler, public gw::IPointerUpHandler {
 public:
  float value = 1;

  void InputTarget(uiSeatControls* targ) { target = targ; }

  void onPointerDown(const gw::PointerEventData& event) override;
  void onPointerUp(const gw::PointerEventData& event) override;

 protected:
  void onDisable() override;

 private:
  gw::Ref<uiSeatControls> target;
};

// Lets a control follow the finger in edit mode (only edit mode enables it).
class controlsDrag : public gw::Component, public gw::IPointerDownHandler, public gw::IPointerUpHandler {
 public:
  void onPointerDown(const gw::PointerEventData& event) override;
  void onPointerUp(const gw::PointerEventData& event) override;

 protected:
  void update() override;
  void onDisable() override { dragging = false; }

 private:
  bool dragging = false;
  int pointerId_ = 0;
};

// Drives a control from a named virtual axis as well as from its buttons, with the axis's
// analog value (a gamepad stick, or keys giving +-1): every change of the value is sent, so
// the axis coming back to rest sends 0 once; hiding the control sends 0 if the axis was off rest.
class AxisInputAnalog : public gw::Component {
 public:
  std::string axisName;

 protected:
  void update() override;
  void onDisable() override;

 private:
  float sent_ = 0;
};
