/*
 * Drives a text input field with simulated clicks, typing and key strokes and checks the text,
 * caret and focus that result. The helpers queue raw input and then step the world once, so the
 * field has handled it before the next expectation. Typed text needs a focused field, so the tests
 * that type click it first, while setText also works without focus.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A focused field ends its edit when the world tears down, so the log must outlive the world:
// a base constructed before UiFixture is destroyed after it.
struct EndEditLog {
  std::vector<std::string> ended;
};

struct InputFieldFixture : EndEditLog, UiFixture {
  GameObject& box = panel("savename", {0, 0, 400, 60});
  InputField& field = *box.addComponent<InputField>();
  Text& shown = *createWidget("text", &box.transform(), RectLayout::stretch()).addComponent<Text>();
  Text& placeholder = *createWidget("placeholder", &box.transform(), RectLayout::stretch()).addComponent<Text>();

  void SetUp() override {
    field.setTextComponent(&shown);
    field.setPlaceholder(&placeholder);
    field.onEndEdit().addListener([this](const std::string& text) { ended.push_back(text); });
  }
  // Goes to whichever field has the focus; with none, the text is lost.
  void type(std::string_view utf8) {
    raw.typeText(utf8);
    t.step();
  }
  void key(KeyCode k) {
    raw.pressKey(k);
    raw.releaseKey(k);
    t.step();
  }
};

TEST_F(InputFieldFixture, EditsMultiByteTextByCodePoint) {
  click({10, 10});
  ASSERT_TRUE(field.isFocused());
  type("При");
  type("вет");
  key(KeyCode::Backspace);  // one code point, two bytes
  EXPECT_EQ(field.text(), "Приве");
  // The caret goes from 5 back to 3, so the two inserted characters leave it at 5 again, just
  // before "в". Delete then takes "в", and the later End and Backspace take the final "е".
  key(KeyCode::LeftArrow);
  key(KeyCode::LeftArrow);
  type("ü€");
  EXPECT_EQ(field.text(), "Приü€ве");
  EXPECT_EQ(field.caretPosition(), 5u);
  key(KeyCode::Delete);
  key(KeyCode::Home);
  type("\U0001F642");
  key(KeyCode::End);
  key(KeyCode::Backspace);
  EXPECT_EQ(field.text(), "\U0001F642Приü€");
  EXPECT_EQ(shown.text(), field.text());
  EXPECT_EQ(shown.caret(), field.caretPosition());
}

TEST_F(InputFieldFixture, InvalidBytesAreRefusedWithoutTouchingTheText) {
  click({10, 10});
  type("Жук");
  LogCapture log;
  // One warning comes from each string, and setText adds the fifth. The strings are a cut-off
  // sequence, an overlong form, a surrogate and a good start with a bad end; the last shows that
  // input is refused whole, since "ok" is not kept either.
  for (const char* bad : {"\xD0", "\xC0\xAF", "\xED\xA0\x80", "ok\xFF"}) type(bad);
  field.setText("\xF8\x88\x80\x80\x80");
  EXPECT_EQ(field.text(), "Жук");
  EXPECT_EQ(log.count(LogLevel::Warning), 5u);
}

TEST_F(InputFieldFixture, TheLengthCapCountsCodePointsAndControlsAreDropped) {
  field.setCharacterLimit(5);
  click({10, 10});
  // Three letters survive, which leaves room for two of the next five.
  type("a\nb\tc");
  type("абвгд");
  EXPECT_EQ(field.text(), "abcаб");
  field.setText("ёжзийклм");
  EXPECT_EQ(field.text(), "ёжзий");
  field.setCharacterLimit(2);
  EXPECT_EQ(field.text(), "ёж");
}

TEST_F(InputFieldFixture, PressingElsewhereOrSubmittingEndsTheEdit) {
  click({10, 10});
  type("my car");
  click({900, 900});  // empty screen
  EXPECT_FALSE(field.isFocused());
  type("lost");  // nobody has the keyboard
  // Focusing again keeps the text, so Return reports the same "my car" a second time.
  click({10, 10});
  key(KeyCode::Return);
  EXPECT_THAT(ended, ElementsAre("my car", "my car"));
  EXPECT_EQ(ui.focusedField(), nullptr);
}

TEST_F(InputFieldFixture, FocusMovesBetweenFieldsAndLeavesWithADisabledField) {
  GameObject& other = panel("other", {0, 100, 400, 60});
  InputField& second = *other.addComponent<InputField>();
  click({10, 10});
  click({10, 110});
  // Nothing was typed, yet losing the focus still reports the empty text.
  EXPECT_THAT(ended, ElementsAre(""));
  EXPECT_EQ(ui.focusedField(), &second);
  second.gameObject().setActive(false);
  EXPECT_EQ(ui.focusedField(), nullptr);

  field.setInteractable(false);
  click({10, 10});
  EXPECT_FALSE(field.isFocused());
}

TEST_F(InputFieldFixture, ThePlaceholderShowsOnlyWhileEmpty) {
  EXPECT_TRUE(placeholder.enabled());
  field.setText("name");
  EXPECT_FALSE(placeholder.enabled());
  EXPECT_EQ(shown.caret(), std::nullopt);  // not focused: no caret
  field.setText("");
  EXPECT_TRUE(placeholder.enabled());
  // Changing the text from code does not count as ending an edit.
  EXPECT_THAT(ended, IsEmpty());
}

}  // namespace
}  // namespace gw::test
