/*
 * Slides a field's text sideways by rewriting its anchored position in each late update. Both
 * steps work from the place recorded at start, so the offset never builds up from frame to frame.
 */
#include "game/content/field_scroll.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void FieldScroll::start() {
  if (const gw::Text* shown = text.get())
    home_ = shown->gameObject().getComponent<gw::RectTransform>()->anchoredPosition();
}

void FieldScroll::lateUpdate() {
  const gw::InputField* edited = field.get();
  gw::Text* shown = text.get();
  if (!edited || !shown) return;
  auto* rect = shown->gameObject().getComponent<gw::RectTransform>();
  const gw::Rect box = rect->rect();
  const gw::TextLayout& layout = shown->layout();
  const float caret = layout.caretPen(edited->caretPosition()).x - box.xMin();
  const float end = layout.endPen.x - box.xMin();
  // The first clamp keeps the caret inside the box, the second leaves no gap after the text. With
  // a box 200 wide, caret at 260 and end at 300, a scroll of 0 becomes 60.
  scroll_ = std::clamp(scroll_, caret - box.width, caret);
  scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, end - box.width));
  rect->setAnchoredPosition({home_.x - scroll_, home_.y});
}

FieldScroll& addFieldScroll(gw::InputField& field, gw::Text& text) {
  field.gameObject().addComponent<gw::RectMask>();
  auto* scroll = field.gameObject().addComponent<FieldScroll>();
  scroll->field = &field;
  scroll->text = &text;
  return *scroll;
}
