// What the input needs of a UI, which the UI module provides and registers with the InputSystem.
// The input module knows no widgets: it asks through these two interfaces, so the dependency
// stays UI -> input.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/vec2.h"

namespace gw {

class RawInputState;

struct WidgetLookup {
  // Covered: shown, but under an open window that takes every pointer.
  enum class Result { Missing, Hidden, Covered, Shown };
  Result result = Result::Missing;
  Vec2 centre;                 // screen point; when shown or covered
  std::string coveringWindow;  // the window's name, when covered
};

// Finds widgets by object name, for input scripts that address a widget instead of a point.
class WidgetLocator {
 public:
  virtual ~WidgetLocator() = default;
  virtual WidgetLookup locateWidget(std::string_view name) const = 0;
};

// The UI's turn inside the input frame: after the raw input advanced and before the bindings and
// the virtual input do, so on-screen controls count in the frame of the touch and a press that
// lands on a widget is claimed before it can reach a binding.
class UiInputStage {
 public:
  virtual ~UiInputStage() = default;
  // Routes this frame's pointer events to the widgets and claims (RawInputState::claim*) what
  // lands on them.
  virtual void routePointers(RawInputState& raw) = 0;
  // A text field has the keyboard: key bindings must not act.
  virtual bool hasKeyboardFocus() const = 0;
};

}  // namespace gw
