// UiSystem: the UI's frame system for one World. It knows the screen size and the enabled
// canvases; at the start of every frame it routes the frame's pointer events (Input) to the
// widgets under each pointer and the typed text and edit keys to the focused input field; it
// builds the frame's draw list for the renderer. Add it with install(), after the InputSystem, so
// widgets see input in the frame it arrives.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/math/vec2.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace gw {

class Canvas;
class GameObject;
class InputField;
namespace detail {
class PointerRouter;
}  // namespace detail

class UiSystem final : public FrameSystem {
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

  // Topmost raycast target under a screen point, over every canvas; null when there is none
  // (game code asks before treating a tap as a tap on the world).
  GameObject* raycast(Vec2 screenPoint) const;
  // The field that has the keyboard, or null.
  InputField* focusedField() const { return focused_.get(); }

  // Draws every enabled root canvas, lowest sorting order first.
  const UiDrawList& buildDrawList();
  const UiDrawList& drawList() const { return drawList_; }
  const std::shared_ptr<GlyphAtlas>& glyphAtlas() const { return atlas_; }

 private:
  friend class Canvas;
  friend class InputField;

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void takeKeyboard(InputField& field);
  void releaseKeyboard(InputField& field);

  std::vector<Canvas*> rootCanvasesInOrder() const;
  void routePointer(const PointerEvent& event);
  void sendKeyboardToFocusedField();
  void drawAll();

  Vec2 screenSize_ = {1920, 1080};
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  std::unique_ptr<detail::PointerRouter> router_;
  Ref<InputField> focused_;
  std::shared_ptr<GlyphAtlas> atlas_;
  UiDrawList drawList_;
  bool atlasFullReported_ = false;
};

}  // namespace gw
