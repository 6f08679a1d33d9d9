/*
 * Turns the text of the bindings table into button and axis bindings, one line at a time, and
 * spells single controls back as text. parseBindings splits and tokenizes the text; readBinding
 * then hands one LineReader down through the control and option readers, which use up tokens from
 * the front in the order the line gives them. The first failure leaves its message in the reader,
 * and an empty message is what marks a line as read, so a reader that gives up must have set one.
 * A binding joins the table only once its whole line has read, so a bad line leaves nothing half
 * built.
 */
#include "engine/input/binding_table.h"

#include <span>

#include "engine/input/detail/enum_names.h"
#include "engine/input/detail/line_tokens.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace gw {
namespace {

using detail::inQuotes;
using detail::Token;
using Tokens = std::span<const Token>;

// Each reader takes the tokens it needs from the front of `tokens` or sets `error`.
struct LineReader {
  // A view, not a copy: the TokenizedLine it was made from must outlive the reader.
  Tokens tokens;
  std::string error;

  bool atEnd() const { return tokens.empty(); }
  // `what` completes the message "expected ...". The pointer leads into the caller's token vector,
  // so it stays good after later takes have moved the view on.
  const Token* take(std::string_view what) {
    if (tokens.empty()) {
      error = "expected " + std::string(what);
      return nullptr;
    }
    const Token* t = &tokens.front();
    tokens = tokens.subspan(1);
    return t;
  }
};

std::optional<KeyCode> readKey(LineReader& in) {
  const Token* t = in.take("a key name");
  if (!t) return std::nullopt;
  std::optional<KeyCode> key = keyFromName(t->text);
  if (!key) in.error = "unknown key " + inQuotes(t->text);
  return key;
}

std::optional<ButtonControl> readButtonControl(LineReader& in) {
  const Token* kind = in.take("key, mouse or gamepad");
  if (!kind) return std::nullopt;
  // The kind words match exactly and unquoted, since Token::is refuses a quoted word: "key" in
  // quotes ends in the error at the bottom.
  if (kind->is("key")) {
    if (std::optional<KeyCode> key = readKey(in)) return *key;
    return std::nullopt;
  }
  if (kind->is("mouse") || kind->is("gamepad")) {
    const Token* t = in.take(kind->is("mouse") ? "Left, Right or Middle" : "a controller button name");
    if (!t) return std::nullopt;
    if (kind->is("mouse")) {
      if (std::optional<MouseButton> b = mouseButtonFromName(t->text)) return *b;
      in.error = "unknown mouse button " + inQuotes(t->text) + " (Left, Right or Middle)";
    } else {
      if (std::optional<GamepadButton> b = gamepadButtonFromName(t->text)) return *b;
      in.error = "unknown controller button " + inQuotes(t->text);
    }
    return std::nullopt;
  }
  in.error = "expected key, mouse or gamepad, not " + inQuotes(kind->text);
  return std::nullopt;
}

std::optional<AxisControl> readAxisControl(LineReader& in) {
  const Token* kind = in.take("keys, mouse or gamepad");
  if (!kind) return std::nullopt;
  if (kind->is("keys")) {
    // The positive key comes first: "keys D A" gives +1 for D and -1 for A.
    const std::optional<KeyCode> positive = readKey(in);
    if (!positive) return std::nullopt;
    const std::optional<KeyCode> negative = readKey(in);
    if (!negative) return std::nullopt;
    return KeyPairControl{*positive, *negative};
  }
  if (kind->is("mouse")) {
    const Token* t = in.take("X or Y");
    if (!t) return std::nullopt;
    if (detail::equalsIgnoringCase(t->text, "X")) return MouseMotionAxis::X;
    if (detail::equalsIgnoringCase(t->text, "Y")) return MouseMotionAxis::Y;
    in.error = "mouse motion is X or Y, not " + inQuotes(t->text);
    return std::nullopt;
  }
  if (kind->is("gamepad")) {
    const Token* t = in.take("a controller axis name");
    if (!t) return std::nullopt;
    if (std::optional<GamepadAxis> axis = gamepadAxisFromName(t->text)) return *axis;
    in.error = "unknown controller axis " + inQuotes(t->text);
    return std::nullopt;
  }
  in.error = "expected keys, mouse or gamepad, not " + inQuotes(kind->text);
  return std::nullopt;
}

// "while CONTROL" for both kinds, "scale S" for axes; in any order, each at most once.
bool readOptions(LineReader& in, std::optional<ButtonControl>& whileHeld, float* scale) {
  bool scaleSeen = false;
  while (!in.atEnd()) {
    const Token* option = in.take("an option");
    // `whileHeld` doubles as the mark that "while" was seen, so a second one falls through to the
    // unexpected branch. A button passes no `scale`, which sends "scale 2" on a button line there
    // too.
    if (option->is("while") && !whileHeld) {
      whileHeld = readButtonControl(in);
      if (!whileHeld) return false;
    } else if (option->is("scale") && scale && !scaleSeen) {
      const Token* t = in.take("a number after scale");
      if (!t) return false;
      const std::optional<float> value = detail::parseFiniteFloat(t->text);
      if (!value) {
        in.error = "scale must be a number, not " + inQuotes(t->text);
        return false;
      }
      *scale = *value;
      scaleSeen = true;
    } else {
      in.error = "unexpected " + inQuotes(option->text) +
                 (scale ? " (options: scale S, while CONTROL)" : " (option: while CONTROL)");
      return false;
    }
  }
  return true;
}

std::string readBinding(Tokens tokens, BindingTable& table) {
  LineReader in{tokens, {}};
  const Token* kind = in.take("button or axis");
  // Both takes run before either is checked: when the kind is missing the name is missing as well,
  // so testing `name` alone also covers `kind`.
  const Token* name = in.take("a virtual name");
  if (!name) return in.error;
  if (name->text.empty()) return "a virtual name must not be empty";
  if (kind->is("button")) {
    // KeyCode::A only fills the field until the control has been read; it is replaced before the
    // binding is pushed. An option is written straight into the binding, which is dropped if the
    // line fails.
    ButtonBinding binding{name->text, KeyCode::A, std::nullopt};
    std::optional<ButtonControl> control = readButtonControl(in);
    if (!control || !readOptions(in, binding.whileHeld, nullptr)) return in.error;
    binding.control = *control;
    table.buttons.push_back(std::move(binding));
    return {};
  }
  if (kind->is("axis")) {
    AxisBinding binding{name->text, MouseMotionAxis::X, 1.0f, std::nullopt};
    std::optional<AxisControl> control = readAxisControl(in);
    if (!control || !readOptions(in, binding.whileHeld, &binding.scale)) return in.error;
    binding.control = *control;
    table.axes.push_back(std::move(binding));
    return {};
  }
  return "a binding starts with button or axis, not " + inQuotes(kind->text);
}

}  // namespace

BindingParseResult parseBindings(std::string_view text) {
  BindingParseResult result;
  const std::vector<std::string_view> lines = detail::splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Blank and comment lines are skipped below but still counted, so the number matches what a
    // text editor shows.
    const int lineNumber = static_cast<int>(i) + 1;
    detail::TokenizedLine line = detail::tokenizeLine(lines[i]);
    if (line.error.empty() && line.tokens.empty()) continue;
    // A line the tokenizer refused may still carry the tokens before the fault; they are not read,
    // and its own message is reported instead.
    std::string error = line.error.empty() ? readBinding(line.tokens, result.table) : line.error;
    if (!error.empty()) result.errors.push_back({lineNumber, std::move(error)});
  }
  return result;
}

std::string controlText(const ButtonControl& control) {
  struct Visitor {
    std::string operator()(KeyCode key) const { return "key " + std::string(keyName(key)); }
    std::string operator()(MouseButton button) const { return "mouse " + std::string(mouseButtonName(button)); }
    std::string operator()(GamepadButton button) const { return "gamepad " + std::string(gamepadButtonName(button)); }
  };
  return std::visit(Visitor{}, control);
}

// Overwrites `error` whatever happens; it comes back empty on success, so a caller may reuse the
// same string.
std::optional<ButtonControl> parseButtonControl(std::string_view text, std::string& error) {
  const detail::TokenizedLine line = detail::tokenizeLine(text);
  if (!line.error.empty()) {
    error = line.error;
    return std::nullopt;
  }
  LineReader in{line.tokens, {}};
  std::optional<ButtonControl> control = readButtonControl(in);
  // The text must hold one control and nothing more: "key X key Y" fails on the second 'key'. A
  // trailing # comment passes, as it yields no token.
  if (control && !in.atEnd()) {
    in.error = "unexpected " + inQuotes(in.tokens.front().text) + " after the control";
    control.reset();
  }
  error = in.error;
  return control;
}

BindingTable loadDesktopBindings() {
  constexpr std::string_view kResource = "Input/desktop_bindings";
  const std::optional<std::string> text = Resources::loadText(kResource);
  if (!text) {
    logError("the desktop bindings (" + std::string(kResource) +
             ") could not be read; keyboard, mouse and controllers feed no virtual input");
    return {};
  }
  BindingParseResult parsed = parseBindings(*text);
  for (const LineError& error : parsed.errors)
    logError("desktop bindings " + describe(error) + "; that binding is skipped");
  // The table is a member of a local, which a plain return would copy; the move hands over its
  // vectors.
  return std::move(parsed.table);
}

}  // namespace gw
