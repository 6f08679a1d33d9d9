// Replays a parsed input script into the raw and virtual input, frame by frame. The script's
// frame 1 is the first frame after playback starts. Keys, buttons, fingers and axis values the
// script leaves pressed or set stay so after its last event, as a player's would.
#pragma once

#include <cstdint>

#include "engine/input/input_script.h"
#include "engine/input/raw_input_state.h"
#include "engine/input/virtual_input_state.h"

namespace gw {

class InputScriptPlayer {
 public:
  // `startFrame` is the world frame before the script's frame 1.
  InputScriptPlayer(InputScript script, std::int64_t startFrame, RawInputState& raw, VirtualInputState& virtualInput);

  // Feeds every event due by `worldFrame`; called at the start of each frame, before the input
  // advances, so the frame reads them.
  void playUpTo(std::int64_t worldFrame);
  bool finished() const { return next_ == script_.events.size(); }

 private:
  void play(const ScriptAction& action);

  InputScript script_;
  std::int64_t startFrame_;
  std::size_t next_ = 0;
  RawInputState& raw_;
  VirtualInputFeed feed_;
};

}  // namespace gw
