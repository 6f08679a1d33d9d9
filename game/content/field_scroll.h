#pragma once
// Keeps a one-line field's caret in sight when its text is longer than the box: the text slides
// left inside the box, which clips it, as far as the caret has gone past the box's right edge,
// and back as the caret returns or the text gets shorter.
#include "engine/math/vec2.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class InputField;
class RectTransform;
class Text;
}  // namespace gw

class FieldScroll : public gw::Component {
 public:
  gw::Ref<gw::InputField> field;
  gw::Ref<gw::Text> text;

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  gw::Vec2 home_;     // the text's place with nothing scrolled
  float scroll_ = 0;  // how far the text has slid left, in the box's units
};

// Makes the field's box clip its text and adds the scroll to it.
FieldScroll& addFieldScroll(gw::InputField& field, gw::Text& text);
