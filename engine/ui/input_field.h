// InputField: a one-line text box. A click focuses it (one field at a time has the keyboard);
// typed UTF-8 goes in at the caret, edit keys delete and move it, Submit or a press elsewhere
// ends the edit, which the end-edit listeners hear with the text. Text is valid UTF-8 at all
// times and at most characterLimit code points long: typed or set text that is not valid UTF-8
// is refused whole (one log line, nothing changes), control characters are dropped, and what
// does not fit is cut at a code point boundary. The text shows in its text component, the
// placeholder only while the text is empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace gw {

class Graphic;
class Text;

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit };

class InputField final : public Selectable, public IPointerClickHandler {
 public:
  static constexpr std::size_t kDefaultCharacterLimit = 256;

  const std::string& text() const { return text_; }
  void setText(std::string_view utf8) { replaceText(utf8, true); }
  void setTextWithoutNotify(std::string_view utf8) { replaceText(utf8, false); }
  std::size_t characterLimit() const { return characterLimit_; }
  void setCharacterLimit(std::size_t limit);  // at least 1; the text is cut to it
  // Caret position in code points, 0..length.
  std::size_t caretPosition() const { return caret_; }
  void setCaretPosition(std::size_t position);

  UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
  UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

  void setTextComponent(Text* text);
  void setPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }
  // Takes the keyboard (from any other field) while interactable; no-op when already focused.
  void activate();
  // Gives the keyboard back and tells the end-edit listeners; no-op when not focused.
  void deactivate();

  // Keyboard input, applied while focused (the UiSystem forwards it).
  void typeText(std::string_view utf8);
  void pressKey(EditKey key);

  void onPointerClick(const PointerEventData& event) override;

 protected:
  void onDisable() override;

 private:
  void replaceText(std::string_view utf8, bool notify);
  void edited();
  void refreshDisplay();
  std::size_t length() const;

  std::string text_;
  std::size_t caret_ = 0;  // code points
  std::size_t characterLimit_ = kDefaultCharacterLimit;
  bool focused_ = false;
  UiEvent<const std::string&> onValueChanged_, onEndEdit_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace gw
