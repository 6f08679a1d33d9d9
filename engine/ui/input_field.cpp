/*
 * Edits a string through a caret counted in code points and mirrors both into the text component
 * and placeholder. Typing and the erasing keys change the text and caret, then end in edited();
 * set text goes through replaceText(). Both refresh the display before they call listeners, so a
 * listener finds the field already up to date.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/utf8.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace gw {
namespace {

// Newline and tab fall in the first range, so lines in the input run together into one.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The printable code points of valid UTF-8, at most `room` of them.
std::string printablePrefix(std::string_view utf8, std::size_t room) {
  std::string kept;
  for (std::size_t i = 0; i < utf8.size() && room > 0;) {
    const utf8::Decoded d = utf8::decode(utf8, i);
    // Control characters use up no room: with room for 2, "a", tab, "b", "c" keeps "ab".
    if (!isControl(d.codepoint)) {
      kept.append(utf8.substr(i, d.length));
      --room;
    }
    i += d.length;
  }
  return kept;
}

bool refuseInvalid(std::string_view utf8, const GameObject& field) {
  if (utf8::isValid(utf8)) return false;
  logWarning("Input field '" + field.name() + "': text that is not valid UTF-8 was refused");
  return true;
}

}  // namespace

std::size_t InputField::length() const { return utf8::codepointCount(text_); }

void InputField::replaceText(std::string_view utf8, bool notify) {
  if (refuseInvalid(utf8, gameObject())) return;
  std::string next = printablePrefix(utf8, characterLimit_);
  const bool changed = next != text_;
  text_ = std::move(next);
  caret_ = length();
  refreshDisplay();
  if (changed && notify) onValueChanged_.invoke(text_);
}

void InputField::setCharacterLimit(std::size_t limit) {
  characterLimit_ = std::max<std::size_t>(limit, 1);
  // The argument views text_ itself; replaceText() finishes its shortened copy before it
  // overwrites the source. A cut changes the text, so listeners hear of it.
  if (length() > characterLimit_) setText(text_);
}

void InputField::setCaretPosition(std::size_t position) {
  caret_ = std::min(position, length());
  refreshDisplay();
}

void InputField::setTextComponent(Text* text) {
  // Later refreshes no longer reach the old component, so its caret has to be taken away now.
  if (Text* old = textComponent_.get(); old && old != text) old->setCaret(std::nullopt);
  textComponent_ = text;
  refreshDisplay();
}

void InputField::setPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  refreshDisplay();
}

void InputField::activate() {
  if (focused_ || !isInteractable()) return;
  focused_ = true;
  if (UiSystem* ui = UiSystem::find()) ui->takeKeyboard(*this);
  caret_ = length();
  refreshDisplay();
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before any call goes out, so a deactivate() from a listener returns at once and the
  // edit ends only once.
  focused_ = false;
  if (UiSystem* ui = UiSystem::find()) ui->releaseKeyboard(*this);
  refreshDisplay();
  onEndEdit_.invoke(text_);
}

void InputField::typeText(std::string_view utf8) {
  if (!focused_ || refuseInvalid(utf8, gameObject())) return;
  // The min keeps the unsigned subtraction from wrapping: limit 5 and length 3 leave room for 2, a
  // full field leaves 0.
  const std::string typed = printablePrefix(utf8, characterLimit_ - std::min(characterLimit_, length()));
  if (typed.empty()) return;
  text_.insert(utf8::byteOffset(text_, caret_), typed);
  caret_ += utf8::codepointCount(typed);
  edited();
}

void InputField::pressKey(EditKey key) {
  if (!focused_) return;
  // The caret counts code points but erase() takes bytes: in "éa" with the caret at 1, this is 2,
  // and Backspace removes bytes 0 and 1.
  const std::size_t at = utf8::byteOffset(text_, caret_);
  switch (key) {
    case EditKey::Backspace:
      if (caret_ == 0) return;
      text_.erase(utf8::byteOffset(text_, caret_ - 1), at - utf8::byteOffset(text_, caret_ - 1));
      --caret_;
      edited();
      return;
    case EditKey::Delete:
      if (caret_ == length()) return;
      text_.erase(at, utf8::byteOffset(text_, caret_ + 1) - at);
      edited();
      return;
    // An unsigned 0 - 1 would wrap to a huge value, which the clamp would turn into the end of the
    // text.
    case EditKey::Left: setCaretPosition(caret_ > 0 ? caret_ - 1 : 0); return;
    case EditKey::Right: setCaretPosition(caret_ + 1); return;
    case EditKey::Home: setCaretPosition(0); return;
    case EditKey::End: setCaretPosition(length()); return;
    case EditKey::Submit: deactivate(); return;
  }
}

void InputField::edited() {
  refreshDisplay();
  onValueChanged_.invoke(text_);
}

void InputField::onPointerClick(const PointerEventData&) { activate(); }

void InputField::onDisable() {
  Selectable::onDisable();
  // Hiding a focused field therefore ends its edit and tells the end-edit listeners.
  deactivate();
}

void InputField::refreshDisplay() {
  if (Text* shown = textComponent_.get()) {
    shown->setText(text_);
    shown->setCaret(focused_ ? std::optional<std::size_t>(caret_) : std::nullopt);
  }
  if (Graphic* placeholder = placeholder_.get()) placeholder->setEnabled(text_.empty());
}

}  // namespace gw
