#pragma once
// The Controls page of the settings: one row per action the player may bind again, each with two
// keyboard cells and a controller cell, shown a page of rows at a time. A tap on a cell waits for
// the next key or button ("press the new key"); Escape or B cancels. A control another action
// has is swapped: that action takes the cell's old control, and the status line says which.
// Controls the game keeps for itself (pausing, going back, the window keys) are refused. Reset
// brings back the shipped bindings. Every change is stored at once and is in use from the next
// frame.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/binding_slots.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace gw

class ControlsPage : public gw::Component {
 public:
  static constexpr int kRowsPerPage = 9;

  struct Cell {
    std::string slot;  // empty: nothing to bind there (a stick's direction)
    gw::Ref<gw::Image> back;
    gw::Ref<gw::Text> label;
  };
  struct Row {
    std::string action;
    std::string labelKey;
    gw::Ref<gw::GameObject> object;
    std::array<Cell, gw::kKeyboardSlots + 1> cells;
  };
  std::vector<Row> rows;
  gw::Ref<gw::Text> status;
  gw::Ref<gw::Text> pageNumber;

  int page() const { return page_; }
  int pageCount() const;
  void showPage(int page);
  void listenFor(const std::string& slot);
  void resetAll();
  void refresh();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;

 private:
  std::optional<gw::BindingSlot> slotNamed(const std::string& id) const;
  void answer(const gw::ButtonControl& control);
  void setStatus(const std::string& text);
  void stopListening();

  int page_ = 0;
  std::string listening_;  // the slot waiting for its new control
  std::string statusText_;
  int languageSubscription_ = 0;
};

struct ControlsPageWindow {
  gw::Ref<gw::GameObject> window;  // hidden until shown
  gw::Ref<gw::Button> back;
};

ControlsPageWindow buildControlsPage(gw::Transform& parent);
