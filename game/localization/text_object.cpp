/*
 * Looks for the display once, at construction, then passes reads and writes to it; without one,
 * reads give an empty string and writes do nothing.
 */
#include "game/localization/text_object.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

TextObject::TextObject(gw::GameObject& object) {
  if (gw::Text* text = object.getComponent<gw::Text>()) {
    UiText = text;
    TextType_ = TextType::UiText;
  }
}

std::string TextObject::Text() const {
  const gw::Text* text = UiText.get();
  return TextType_ == TextType::UiText && text ? text->text() : std::string();
}

void TextObject::SetText(const std::string& text) {
  if (gw::Text* display = UiText.get(); TextType_ == TextType::UiText && display) display->setText(text);
}

// Forgets the display only; the component stays on its object.
void TextObject::Delete() {
  UiText = nullptr;
  TextType_ = TextType::None;
}
