// Replays a parsed input script into the raw and virtual input, frame by frame. The script's
// frame 1 is the first frame after playback starts. Keys, buttons, fingers and axis values the
// script leaves pressed or set stay so after its last event, as a player's would. A line that
// names a widget finds it when it plays; a widget that is missing or hidden then is an error of
// that line: it is logged with the script's file and line number, and the script stops.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/input_script.h"
#include "engine/input/raw_input_state.h"
#include "engine/input/ui_seam.h"
#include "engine/input/virtual_input_state.h"

namespace gw {

class InputScriptPlayer {
 public:
  // `startFrame` is the world frame before the script's frame 1.
  InputScriptPlayer(InputScript script, std::int64_t startFrame, RawInputState& raw, VirtualInputState& virtualInput);

  // Feeds every event due by `worldFrame`; called at the start of each frame, before the input
  // advances, so the frame reads them.
  // `widgets` finds the widgets that lines name; null when there is no UI.
  void playUpTo(std::int64_t worldFrame, const WidgetLocator* widgets);
  bool finished() const { return next_ == script_.events.size(); }
  // Stopped at a line that could not play.
  bool failed() const { return failed_; }

 private:
  void play(const ScriptEvent& event, const WidgetLocator* widgets);
  // The pointer with its widget's centre; none, after the error line, when it cannot play.
  std::optional<ScriptPointer> placed(const ScriptEvent& event, const ScriptPointer& pointer,
                                      const WidgetLocator* widgets) const;

  InputScript script_;
  std::int64_t startFrame_;
  std::size_t next_ = 0;
  bool failed_ = false;
  RawInputState& raw_;
  VirtualInputFeed feed_;
};

}  // namespace gw
