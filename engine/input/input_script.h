// Input scripts: timed input events by frame number, in a plain text format (grammar in the
// README, "Input scripts"). Parsing either gives the whole script or the problems with their line
// numbers, so a run never starts from half a script. Parsed scripts are plain values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"
#include "engine/input/line_error.h"
#include "engine/input/pointer_event.h"
#include "engine/math/vec2.h"

namespace gw {

struct ScriptButton {  // a virtual button
  std::string name;
  bool press;
  friend bool operator==(const ScriptButton&, const ScriptButton&) = default;
};
struct ScriptKey {
  KeyCode key;
  bool press;
  friend bool operator==(const ScriptKey&, const ScriptKey&) = default;
};
struct ScriptMouseButton {
  MouseButton button;
  bool press;
  friend bool operator==(const ScriptMouseButton&, const ScriptMouseButton&) = default;
};
struct ScriptGamepadButton {
  GamepadButton button;
  bool press;
  friend bool operator==(const ScriptGamepadButton&, const ScriptGamepadButton&) = default;
};
struct ScriptGamepadAxis {  // -1..1 for a stick, up and right positive; 0..1 for a trigger
  GamepadAxis axis;
  float value;
  friend bool operator==(const ScriptGamepadAxis&, const ScriptGamepadAxis&) = default;
};
struct ScriptAxis {  // a virtual axis; the value holds until the script sets another
  std::string name;
  float value;
  friend bool operator==(const ScriptAxis&, const ScriptAxis&) = default;
};
struct ScriptMouseMove {
  Vec2 position;
  friend bool operator==(const ScriptMouseMove&, const ScriptMouseMove&) = default;
};
struct ScriptPointer {  // a finger
  int id;
  PointerEventType type;
  Vec2 position;
  // When set, the finger acts at the centre of the shown widget of this name, found when it plays.
  std::string widget;
  friend bool operator==(const ScriptPointer&, const ScriptPointer&) = default;
};
struct ScriptText {
  std::string text;
  friend bool operator==(const ScriptText&, const ScriptText&) = default;
};
using ScriptAction = std::variant<ScriptButton, ScriptKey, ScriptMouseButton, ScriptGamepadButton, ScriptGamepadAxis,
                                  ScriptAxis, ScriptMouseMove, ScriptPointer, ScriptText>;

struct ScriptEvent {
  std::int64_t frame;  // 1 is the first frame the script plays
  int line;
  ScriptAction action;
  friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

// Events in playing order: by frame, and within a frame as written.
struct InputScript {
  std::vector<ScriptEvent> events;
  std::string source;  // the file, for messages at play time; empty for text parsed in memory
};

// Outside input is refused past these.
inline constexpr std::int64_t kMaxScriptFrame = 10'000'000;
inline constexpr std::int64_t kMaxDragFrames = 10'000;
inline constexpr std::size_t kMaxScriptEvents = 200'000;
inline constexpr int kMaxScriptPointerId = 31;
inline constexpr std::size_t kMaxScriptFileBytes = 4u << 20;

struct InputScriptParse {
  InputScript script;             // empty unless errors is empty
  std::vector<LineError> errors;  // in line order
};

InputScriptParse parseInputScript(std::string_view text);

// Reads and parses a script file. Every problem is logged with the file and line; any problem
// gives nullopt, and the caller refuses to start.
std::optional<InputScript> loadInputScript(const std::filesystem::path& file);

}  // namespace gw
