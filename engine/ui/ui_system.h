// UiSystem: the UI's frame system for one World. It knows the screen size and the enabled
// canvases; every frame it routes the frame's pointer events to the widgets under each pointer,
// claiming the presses that land on a widget, and the typed text and edit keys (held ones repeat)
// to the focused input field; it builds the frame's draw list for the renderer. Add it with
// install(), after the InputSystem: it then routes inside the input frame (UiInputStage), so
// on-screen controls count in the frame of the touch, and finds widgets for input scripts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/input_hold.h"
#include "engine/input/key_repeat.h"
#include "engine/input/pointer_capture.h"
#include "engine/input/pointer_event.h"
#include "engine/input/ui_seam.h"
#include "engine/math/vec2.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace gw {

class Canvas;
class GameObject;
class InputField;
class ModalWindow;
namespace detail {
class PointerRouter;
}  // namespace detail

class UiSystem final : public FrameSystem, public UiInputStage, public WidgetLocator {
 public:
  UiSystem();
  ~UiSystem() override;

  // The current World's system, or null.
  static UiSystem* find();
  // The World's system, added if it has none; canvases already enabled join it.
  static UiSystem& install(World& world);

  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size);  // lays every canvas out again

  void beginFrame() override;

  // The open modal windows (modal_window.h), the live one last.
  std::vector<ModalWindow*> openWindows() const;
  // The live window, or null when none is open.
  ModalWindow* topWindow() const;
  // A window closed this frame by a key (its closing key must not open another).
  bool windowClosedThisFrame() const;

  // Topmost raycast target under a screen point, over every canvas, or inside the live window
  // only while one is open; null when there is none (game code asks before treating a tap as a
  // tap on the world). The mouse passes through touch-only targets; any other pointer id counts
  // as a finger.
  GameObject* raycast(Vec2 screenPoint, int pointerId = 0) const;
  // The field that has the keyboard, or null.
  InputField* focusedField() const { return focused_.get(); }

  // The input frame's turn (ui_seam.h).
  void routePointers(RawInputState& raw) override;
  bool hasKeyboardFocus() const override { return focused_.get() != nullptr; }
  // The first active object of that name with a RectTransform, in scene order; hidden when only
  // inactive ones have it, covered when it lies outside the live window.
  WidgetLookup locateWidget(std::string_view name) const override;

  // Draws every enabled root canvas, lowest sorting order first.
  const UiDrawList& buildDrawList();
  const UiDrawList& drawList() const { return drawList_; }
  const std::shared_ptr<GlyphAtlas>& glyphAtlas() const { return atlas_; }

 private:
  friend class Canvas;
  friend class InputField;
  friend class ModalWindow;

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void takeKeyboard(InputField& field);
  void releaseKeyboard(InputField& field);
  void openWindow(ModalWindow& window);
  void closeWindow(ModalWindow& window);
  void holdForTopWindow();
  void closeTopWindowOnItsKeys();

  std::vector<Canvas*> rootCanvasesInOrder() const;
  void routePointer(const PointerEvent& event);
  void claimPresses(RawInputState& raw);
  void sendKeyboardToFocusedField();
  void drawAll();

  Vec2 screenSize_ = {1920, 1080};
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  std::unique_ptr<detail::PointerRouter> router_;
  Ref<InputField> focused_;
  std::vector<Ref<ModalWindow>> windows_;  // open modal windows, in the order they opened
  InputHold windowHold_;                   // the live window's: the game reads only its names
  PointerRequest windowPointer_;
  std::int64_t windowClosedFrame_ = -1;
  bool routedByInput_ = false;
  std::vector<KeyRepeat> editKeyRepeats_;  // one per edit key
  std::shared_ptr<GlyphAtlas> atlas_;
  UiDrawList drawList_;
  bool atlasFullReported_ = false;
};

}  // namespace gw
