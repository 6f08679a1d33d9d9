#pragma once
// Which text display a label's object carries, behind one Text property. The interface draws
// its texts with the UI toolkit's Text; the other kinds have no display in this engine and read
// as None, so a label on such an object looks its key up and shows nothing.
#include <string>

#include "engine/scene/object.h"

namespace gw {
class GameObject;
class Text;
}  // namespace gw

enum class TextType { None = 0, UiText = 1, MeshText = 2, RichText = 3 };

class TextObject {
 public:
  explicit TextObject(gw::GameObject& object);

  TextType textType() const { return TextType_; }
  std::string Text() const;
  void SetText(const std::string& text);
  void Delete();

 private:
  TextType TextType_ = TextType::None;
  gw::Ref<gw::Text> UiText;
};
