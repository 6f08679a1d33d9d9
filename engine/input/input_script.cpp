/*
 * Parses timed input lines into one list of events in playing order, or into a list of errors by
 * line. Each line is split into tokens, its frame is checked against the previous line's, and a
 * table picks the reader that checks the arguments and emits events. PlayingOrder takes those
 * events and slots the later steps of drags between those of following lines. After the last line
 * the waiting steps are flushed, and pointer downs and ups are checked over the finished list,
 * which relies on that order. Any error empties the list, so a script plays whole or not at all.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <span>
#include <utility>

#include "engine/input/detail/line_tokens.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace gw {
namespace {

using detail::inQuotes;
using detail::Token;
using Tokens = std::span<const Token>;

// A drag's steps after the frame it goes down: the moves, then the lift on the last one.
struct DragSteps {
  // A drag read at frame 10 over 4 frames moves at frames 11 to 14 and lifts at 14, which makes 5
  // steps, `frames` + 1.
  std::int64_t start, frames;
  int line, id;
  Vec2 from, to;
  std::int64_t step = 1;  // the next one; frames + 1 is the lift

  // The last move and the lift share a frame; without the min the lift would land one frame late.
  std::int64_t nextFrame() const { return start + std::min(step, frames); }
  bool done() const { return step > frames + 1; }
  // Playing order: by frame, and within a frame as written.
  bool playsAfter(const DragSteps& other) const {
    // A line holds one command, so two drags never share a line and the order has no ties.
    return std::pair(nextFrame(), line) > std::pair(other.nextFrame(), other.line);
  }
  // Makes the next step's event and moves on. Call it only while `done()` is false, or it goes on
  // making lifts.
  ScriptEvent take() {
    const std::int64_t k = step++;
    if (k > frames) return {start + frames, line, ScriptPointer{id, PointerEventType::Up, to, {}}};
    // Over 4 frames t runs 0.25, 0.5, 0.75, 1, so the last move reaches the end point and the lift
    // adds no jump. `frames` is at least 1, because readDrag refuses 0.
    const float t = static_cast<float>(k) / static_cast<float>(frames);
    return {start + k, line, ScriptPointer{id, PointerEventType::Move, lerp(from, to, t), {}}};
  }
};

// The events of the lines read so far, in playing order. Lines come in frame order; only a
// drag's steps run past the lines after it, so they wait in a queue and are put in as the lines
// reach their frames: every event is made once, in its place, however many lines a drag spans.
class PlayingOrder {
 public:
  explicit PlayingOrder(std::vector<ScriptEvent>& events) : events_(events) {}

  // Frames must not decrease from one call to the next. Waiting steps due by this frame go in
  // first, because the drags they belong to were written on earlier lines.
  void add(std::int64_t frame, int line, ScriptAction action) {
    reach(frame);
    events_.push_back({frame, line, std::move(action)});
  }

  void addDrag(const DragSteps& drag) {
    // Raised before the capacity test, because `count()` includes the waiting steps.
    waiting_ += static_cast<std::size_t>(drag.frames) + 1;
    // Room for every step at once, still growing by doubling.
    if (events_.capacity() < count()) events_.reserve(std::max(count(), 2 * events_.capacity()));
    queue_.push(drag);
  }

  // The events made and the steps still waiting.
  std::size_t count() const { return events_.size() + waiting_; }

  // No more lines follow, so each waiting drag may run to its lift.
  void finish() { reach(std::numeric_limits<std::int64_t>::max()); }

 private:
  struct PlaysAfter {
    // A priority queue puts its greatest element on top, so comparing by "plays after" brings up
    // the drag whose step is due first.
    bool operator()(const DragSteps& a, const DragSteps& b) const { return a.playsAfter(b); }
  };

  // Puts in every waiting step due by `frame`, each drag's run of them until another's turn.
  void reach(std::int64_t frame) {
    while (!queue_.empty() && queue_.top().nextFrame() <= frame) {
      // The queue's top cannot be changed in place, so a drag is taken out, advanced, and put back
      // under its new frame if steps remain.
      DragSteps drag = queue_.top();
      queue_.pop();
      do {
        events_.push_back(drag.take());
        --waiting_;
      } while (!drag.done() && drag.nextFrame() <= frame && (queue_.empty() || queue_.top().playsAfter(drag)));
      if (!drag.done()) queue_.push(drag);
    }
  }

  std::vector<ScriptEvent>& events_;
  std::priority_queue<DragSteps, std::vector<DragSteps>, PlaysAfter> queue_;
  // Steps, not drags: the queue's own size only tells how many drags are waiting.
  std::size_t waiting_ = 0;
};

// One command line being read: its arguments (after frame and command) and where its events go.
struct CommandLine {
  // `args` views the tokens of the line being read and `out` is borrowed, so neither may be kept
  // once the reader returns; readers copy the names and texts they put into events.
  Tokens args;
  std::int64_t frame;
  int line;
  PlayingOrder& out;

  void emit(std::int64_t atFrame, ScriptAction action) const { out.add(atFrame, line, std::move(action)); }
};

// Every reader returns an error message, empty when the line read.
using CommandReader = std::string (*)(const CommandLine&);

struct Command {
  std::string_view name;
  std::string_view usage;
  // These bounds span all the forms of a command. readLine checks them before it calls `read`, so
  // a reader may index the first `minArgs` arguments untested, but must check the size itself for
  // what one form needs beyond that.
  std::size_t minArgs, maxArgs;
  CommandReader read;
};

// `value` is written only when the text parses; `what` names the field in the message.
std::string readNumber(const Token& token, std::string_view what, float& value) {
  const std::optional<float> parsed = detail::parseFiniteFloat(token.text);
  if (!parsed) return std::string(what) + " must be a number from -3.4e38 to 3.4e38, not " + inQuotes(token.text);
  value = *parsed;
  return {};
}

// Stops at the first bad coordinate, so x is reported before y, and a point whose y fails already
// has its x written.
std::string readPoint(const Token& x, const Token& y, Vec2& point) {
  std::string error = readNumber(x, "x", point.x);
  return error.empty() ? readNumber(y, "y", point.y) : error;
}

// The optional trailing pointer id; 0 when absent.
std::string readPointerId(Tokens args, std::size_t at, int& id) {
  // Set first, so a missing id means finger 0 whatever the caller's variable held.
  id = 0;
  if (args.size() <= at) return {};
  const std::optional<std::int64_t> parsed = detail::parseCount(args[at].text, kMaxScriptPointerId);
  if (!parsed)
    return "a pointer id is a whole number from 0 to " + std::to_string(kMaxScriptPointerId) + ", not " +
           inQuotes(args[at].text);
  id = static_cast<int>(*parsed);
  return {};
}

std::string readName(const Token& token, std::string& name) {
  if (token.text.empty()) return "a virtual name must not be empty";
  name = token.text;
  return {};
}

// `ui NAME [ID]`: finger ID (0 by default) down and/or up at the centre of widget NAME.
std::string readWidgetPointer(const CommandLine& c, bool press, bool release) {
  // Press, release and tap accept a single argument, so a bare `press ui` gets this far.
  if (c.args.size() < 2) return "expected a widget name after ui";
  ScriptPointer pointer{0, PointerEventType::Down, {}, {}};
  if (std::string error = readName(c.args[1], pointer.widget); !error.empty()) return error;
  if (std::string error = readPointerId(c.args, 2, pointer.id); !error.empty()) return error;
  // Passed as a copy, since the same pointer is reused for the lift: `tap ui Ok 2` gives pointer 2
  // a down and then an up on Ok, both in this frame.
  if (press) c.emit(c.frame, pointer);
  pointer.type = PointerEventType::Up;
  if (release) c.emit(c.frame, std::move(pointer));
  return {};
}

// Text for the error messages only. The lookup itself uses the tables in gamepad.cpp, so a new
// button or axis has to be added in both places.
constexpr std::string_view kGamepadButtonNames =
    "A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft or "
    "DPadRight";
constexpr std::string_view kGamepadAxisNames = "LeftX, LeftY, RightX, RightY, LeftTrigger or RightTrigger";

// press/release/tap TARGET, where TARGET is NAME, key KEY, mouse Left|Right|Middle, gamepad
// BUTTON or ui NAME [ID].
std::string readButtonEvents(const CommandLine& c, bool press, bool release) {
  // Makes a separate action for each event, down before up, so a tap puts both into the same frame
  // in that order. It is generic because keys, mouse buttons, gamepad buttons and virtual buttons
  // each have an action type of their own.
  auto emitBoth = [&](auto makeAction) {
    if (press) c.emit(c.frame, makeAction(true));
    if (release) c.emit(c.frame, makeAction(false));
  };
  const Token& first = c.args[0];
  if (first.is("ui")) return readWidgetPointer(c, press, release);
  if (first.is("key") || first.is("mouse") || first.is("gamepad")) {
    // The argument count allows three words for the sake of `ui NAME ID`, so a missing or surplus
    // word after key, mouse or gamepad is caught here.
    if (c.args.size() != 2)
      return first.is("key")     ? "expected a key name after key"
             : first.is("mouse") ? "expected Left, Right or Middle after mouse"
                                 : "expected a button name after gamepad";
    const std::string& name = c.args[1].text;
    if (first.is("key")) {
      const std::optional<KeyCode> key = keyFromName(name);
      if (!key) return "unknown key " + inQuotes(name);
      emitBoth([&](bool down) { return ScriptKey{*key, down}; });
    } else if (first.is("mouse")) {
      const std::optional<MouseButton> button = mouseButtonFromName(name);
      if (!button) return "unknown mouse button " + inQuotes(name) + " (Left, Right or Middle)";
      emitBoth([&](bool down) { return ScriptMouseButton{*button, down}; });
    } else {
      const std::optional<GamepadButton> button = gamepadButtonFromName(name);
      if (!button) return "unknown gamepad button " + inQuotes(name) + " (" + std::string(kGamepadButtonNames) + ")";
      emitBoth([&](bool down) { return ScriptGamepadButton{*button, down}; });
    }
    return {};
  }
  // A bare name in several words, as `press Open Door`, also passes the argument count and is
  // refused here.
  if (c.args.size() != 1) return "a virtual button name is one word; quote a name with spaces";
  std::string name;
  if (std::string error = readName(first, name); !error.empty()) return error;
  emitBoth([&](bool down) { return ScriptButton{name, down}; });
  return {};
}

std::string readPress(const CommandLine& c) { return readButtonEvents(c, true, false); }
std::string readRelease(const CommandLine& c) { return readButtonEvents(c, false, true); }
std::string readTap(const CommandLine& c) { return readButtonEvents(c, true, true); }

// `axis gamepad AXIS VALUE`: a stick from -1 to 1, a trigger from 0 to 1.
std::string readGamepadAxis(const CommandLine& c) {
  // readAxis has made sure of three arguments: the word gamepad, the axis and the value.
  const std::optional<GamepadAxis> axis = gamepadAxisFromName(c.args[1].text);
  if (!axis) return "unknown gamepad axis " + inQuotes(c.args[1].text) + " (" + std::string(kGamepadAxisNames) + ")";
  ScriptGamepadAxis set{*axis, 0};
  if (std::string error = readNumber(c.args[2], "the axis value", set.value); !error.empty()) return error;
  const bool trigger = *axis == GamepadAxis::LeftTrigger || *axis == GamepadAxis::RightTrigger;
  // Values out of range are refused, not clamped: -0.5 passes for LeftX but not for LeftTrigger.
  if (set.value > 1 || set.value < (trigger ? 0 : -1))
    return std::string(trigger ? "a trigger goes from 0 to 1" : "a stick goes from -1 to 1") + ", not " +
           inQuotes(c.args[2].text);
  c.emit(c.frame, set);
  return {};
}

std::string readAxis(const CommandLine& c) {
  // The word gamepad picks the controller form before anything else is looked at, so `axis gamepad
  // 0.5` gets the usage message and is not read as a virtual axis.
  if (c.args[0].is("gamepad")) return c.args.size() == 3 ? readGamepadAxis(c) : "usage: FRAME axis gamepad AXIS VALUE";
  if (c.args.size() != 2) return "usage: FRAME axis NAME VALUE";
  ScriptAxis axis{};
  if (std::string error = readName(c.args[0], axis.name); !error.empty()) return error;
  // A virtual axis has no range check here, unlike a controller's: a finite value such as 5
  // passes.
  if (std::string error = readNumber(c.args[1], "the axis value", axis.value); !error.empty()) return error;
  c.emit(c.frame, std::move(axis));
  return {};
}

std::string readMouse(const CommandLine& c) {
  ScriptMouseMove move{};
  if (std::string error = readPoint(c.args[0], c.args[1], move.position); !error.empty()) return error;
  c.emit(c.frame, move);
  return {};
}

std::string readPointer(const CommandLine& c) {
  const Token& phase = c.args[0];
  // Needs no starting value, since each branch below either sets it or returns.
  PointerEventType type;
  if (phase.is("down"))
    type = PointerEventType::Down;
  else if (phase.is("move"))
    type = PointerEventType::Move;
  else if (phase.is("up"))
    type = PointerEventType::Up;
  else
    return "a pointer goes down, move or up, not " + inQuotes(phase.text);
  // The widget name stays empty, because this form aims by coordinates.
  ScriptPointer pointer{0, type, {}, {}};
  if (std::string error = readPoint(c.args[1], c.args[2], pointer.position); !error.empty()) return error;
  if (std::string error = readPointerId(c.args, 3, pointer.id); !error.empty()) return error;
  c.emit(c.frame, pointer);
  return {};
}

std::string readClick(const CommandLine& c) {
  // Has to come before the coordinates are read, or the word ui would be reported as a bad x.
  if (c.args[0].is("ui")) return readWidgetPointer(c, true, true);
  Vec2 at;
  int id = 0;
  if (std::string error = readPoint(c.args[0], c.args[1], at); !error.empty()) return error;
  if (std::string error = readPointerId(c.args, 2, id); !error.empty()) return error;
  // Down must be emitted before up: within a frame events keep the order they are added in, and
  // the pointer check reads them in that order.
  c.emit(c.frame, ScriptPointer{id, PointerEventType::Down, at, {}});
  c.emit(c.frame, ScriptPointer{id, PointerEventType::Up, at, {}});
  return {};
}

// Down at the start this frame, one even step a frame, up at the end on the last frame.
std::string readDrag(const CommandLine& c) {
  Vec2 from, to;
  int id = 0;
  if (std::string error = readPoint(c.args[0], c.args[1], from); !error.empty()) return error;
  if (std::string error = readPoint(c.args[2], c.args[3], to); !error.empty()) return error;
  const std::optional<std::int64_t> frames = detail::parseCount(c.args[4].text, kMaxDragFrames);
  // Zero parses as a count but is refused, because each move divides by `frames`.
  if (!frames || *frames == 0)
    return "a drag lasts a whole number of frames from 1 to " + std::to_string(kMaxDragFrames) + ", not " +
           inQuotes(c.args[4].text);
  // readFrame has only checked the starting frame, and the lift falls `frames` later.
  if (c.frame + *frames > kMaxScriptFrame) return "the drag ends after frame " + std::to_string(kMaxScriptFrame);
  if (std::string error = readPointerId(c.args, 5, id); !error.empty()) return error;
  // Emitted before the drag is queued, so it stands ahead of its own moves. All checks are done by
  // now, so a refused line leaves no events behind; the other readers keep to this too.
  c.emit(c.frame, ScriptPointer{id, PointerEventType::Down, from, {}});
  c.out.addDrag({.start = c.frame, .frames = *frames, .line = c.line, .id = id, .from = from, .to = to});
  return {};
}

std::string readType(const CommandLine& c) {
  // The text is taken as it stands, with no check for an empty one.
  c.emit(c.frame, ScriptText{c.args[0].text});
  return {};
}

// A new command also needs a larger array size here and its name in readLine's unknown-command
// message.
constexpr std::array<Command, 9> kCommands{{
    {"press", "press NAME | press key KEY | press mouse Left|Right|Middle | press gamepad BUTTON | press ui NAME [ID]",
     1, 3, readPress},
    {"release",
     "release NAME | release key KEY | release mouse Left|Right|Middle | release gamepad BUTTON | release ui NAME [ID]",
     1, 3, readRelease},
    {"tap", "tap NAME | tap key KEY | tap mouse Left|Right|Middle | tap gamepad BUTTON | tap ui NAME [ID]", 1, 3,
     readTap},
    {"axis", "axis NAME VALUE | axis gamepad AXIS VALUE", 2, 3, readAxis},
    {"mouse", "mouse X Y", 2, 2, readMouse},
    {"pointer", "pointer down|move|up X Y [ID]", 3, 4, readPointer},
    {"click", "click X Y [ID] | click ui NAME [ID]", 2, 3, readClick},
    {"drag", "drag X1 Y1 X2 Y2 FRAMES [ID]", 5, 6, readDrag},
    {"type", "type TEXT (quote a text with spaces: type \"two words\")", 1, 1, readType},
}};

// Null when no name matches; otherwise a pointer into the constant table, which stays valid.
const Command* findCommand(const Token& word) {
  for (const Command& command : kCommands)
    if (word.is(command.name)) return &command;
  return nullptr;
}

// Reads the frame field: "12" or "+3" (three frames after the previous line's frame).
std::string readFrame(const Token& token, std::int64_t previous, std::int64_t& frame) {
  const bool relative = token.text.starts_with('+');
  const std::string_view digits = std::string_view(token.text).substr(relative ? 1 : 0);
  // `all_of` is true for an empty string, so a lone `+` needs the separate empty test below.
  const bool allDigits = std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  if (token.quoted || digits.empty() || !allDigits)
    return "a line starts with a frame number (like 12 or +3), not " + inQuotes(token.text);
  const std::optional<std::int64_t> number = detail::parseCount(digits, kMaxScriptFrame);
  // A number that does not parse within the limit is set to one past it, so it ends in the same
  // message as a relative frame whose sum goes too far.
  frame = number ? (relative ? previous + *number : *number) : kMaxScriptFrame + 1;
  if (frame > kMaxScriptFrame) return "frame numbers go up to " + std::to_string(kMaxScriptFrame);
  // The previous frame starts at 0, so this catches `0`, and also `+0` on the first line. On later
  // lines `+0` means the same frame again.
  if (frame < 1) return "frame numbers start at 1";
  if (frame < previous)
    return "frame " + std::to_string(frame) + " comes after frame " + std::to_string(previous) +
           "; frames must not go back";
  return {};
}

// `tokens` must not be empty; the caller skips lines without any.
std::string readLine(Tokens tokens, int lineNumber, std::int64_t& previousFrame, PlayingOrder& out) {
  std::int64_t frame = 0;
  if (std::string error = readFrame(tokens[0], previousFrame, frame); !error.empty()) return error;
  // Moved on before the command is checked, so a bad command does not shift the relative lines
  // after it: after a failed `10 jmp`, `+3` still means frame 13. A bad frame field leaves it as
  // it was.
  previousFrame = frame;
  if (tokens.size() < 2) return "expected a command after the frame number";
  const Command* command = findCommand(tokens[1]);
  if (!command)
    return "unknown command " + inQuotes(tokens[1].text) +
           " (press, release, tap, axis, mouse, pointer, click, drag, type)";
  const Tokens args = tokens.subspan(2);
  if (args.size() < command->minArgs || args.size() > command->maxArgs)
    return "usage: FRAME " + std::string(command->usage);
  return command->read({args, frame, lineNumber, out});
}

// Fingers must go down before they move or lift, and lift before they go down again. One report
// per line, so a drag that runs into a lifted finger does not repeat itself every frame.
void checkPointerSequences(const std::vector<ScriptEvent>& events, std::vector<LineError>& errors) {
  std::map<int, int> downSince;  // pointer id -> line that put it down
  std::set<int> reportedLines;
  auto report = [&](const ScriptEvent& event, std::string message) {
    if (reportedLines.insert(event.line).second) errors.push_back({event.line, std::move(message)});
  };
  for (const ScriptEvent& event : events) {
    const ScriptPointer* pointer = std::get_if<ScriptPointer>(&event.action);
    if (!pointer) continue;
    const auto name = [&] { return "pointer " + std::to_string(pointer->id); };
    const auto down = downSince.find(pointer->id);
    if (pointer->type == PointerEventType::Down) {
      // The first down stays on record, so later messages still name the line that put the finger
      // down.
      if (down != downSince.end())
        report(event, name() + " is already down (since line " + std::to_string(down->second) + ")");
      else
        downSince.emplace(pointer->id, event.line);
    } else if (down == downSince.end()) {
      report(event, name() + " is not down at frame " + std::to_string(event.frame));
    } else if (pointer->type == PointerEventType::Up) {
      // From here the same id may go down again. An id still in the map at the end of the script
      // is not an error.
      downSince.erase(down);
    }
  }
}

}  // namespace

InputScriptParse parseInputScript(std::string_view text) {
  InputScriptParse result;
  std::vector<ScriptEvent>& events = result.script.events;
  PlayingOrder order(events);
  std::int64_t previousFrame = 0;
  const std::vector<std::string_view> lines = detail::splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Taken from the position in the text, so lines skipped below as empty still count.
    const int lineNumber = static_cast<int>(i) + 1;
    const detail::TokenizedLine line = detail::tokenizeLine(lines[i]);
    if (line.error.empty() && line.tokens.empty()) continue;
    // A line that cannot be split into tokens reports that error alone and leaves the previous
    // frame unchanged. Reading goes on after an error, so one pass collects the mistakes of many
    // lines.
    std::string error = line.error.empty() ? readLine(line.tokens, lineNumber, previousFrame, order) : line.error;
    if (!error.empty()) result.errors.push_back({lineNumber, std::move(error)});
    // Waiting drag steps count too, so the limit trips before those steps are made. Returning here
    // skips the pointer check, which would see an incomplete list.
    if (order.count() > kMaxScriptEvents) {
      result.errors.push_back(
          {lineNumber, "the script holds more than " + std::to_string(kMaxScriptEvents) + " events"});
      events.clear();
      return result;
    }
  }
  order.finish();
  checkPointerSequences(events, result.errors);
  // The pointer errors were appended after the reading errors, so the two groups are merged into
  // line order here.
  std::stable_sort(result.errors.begin(), result.errors.end(),
                   [](const LineError& a, const LineError& b) { return a.line < b.line; });
  if (!result.errors.empty()) events.clear();
  return result;
}

std::optional<InputScript> loadInputScript(const std::filesystem::path& file) {
  // With 25 errors the log gets the first 20 and then a line telling of 5 more.
  constexpr std::size_t kMaxLoggedErrors = 20;
  const std::string where = "input script " + file.string();
  std::error_code error;
  // This overload does not throw; a lookup that fails is reported as a missing file.
  if (!std::filesystem::exists(file, error)) {
    logError(where + ": no such file");
    return std::nullopt;
  }
  // Tested before reading, so a path that is no regular file gets a message of its own and not the
  // general one about reading.
  if (const std::string problem = nonRegularFileProblem(file); !problem.empty()) {
    logError(where + " " + problem + ", not a file of text");
    return std::nullopt;
  }
  const std::optional<std::string> text = readWholeFile(file, kMaxScriptFileBytes);
  if (!text) {
    logError(where + ": cannot be read (at most " + std::to_string(kMaxScriptFileBytes) + " bytes of text)");
    return std::nullopt;
  }
  InputScriptParse parsed = parseInputScript(*text);
  if (parsed.errors.empty()) {
    parsed.script.source = file.string();
    // A member of a local is not moved by itself on return; without the move all the events would
    // be copied.
    return std::move(parsed.script);
  }
  for (std::size_t i = 0; i < parsed.errors.size() && i < kMaxLoggedErrors; ++i)
    logError(where + " " + describe(parsed.errors[i]));
  if (parsed.errors.size() > kMaxLoggedErrors)
    logError(where + ": " + std::to_string(parsed.errors.size() - kMaxLoggedErrors) + " more problems");
  return std::nullopt;
}

}  // namespace gw
