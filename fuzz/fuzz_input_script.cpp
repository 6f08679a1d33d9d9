// Parses arbitrary bytes as an input script. A script that reads must be in playing order within
// the limits, and must play into fresh input state without trouble.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"

namespace {

// Widget lines play at a fixed point, as if every widget they name were shown.
struct EveryWidgetShown final : gw::WidgetLocator {
  gw::WidgetLookup locateWidget(std::string_view) const override {
    return {gw::WidgetLookup::Result::Shown, {10, 10}, {}};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gw::InputScriptParse parsed = gw::parseInputScript(text);
  if (!parsed.errors.empty()) {
    if (!parsed.script.events.empty()) std::abort();
    return 0;
  }
  const std::vector<gw::ScriptEvent>& events = parsed.script.events;
  if (events.size() > gw::kMaxScriptEvents) std::abort();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].frame < 1 || events[i].frame > gw::kMaxScriptFrame || events[i].line < 1) std::abort();
    if (i > 0 && events[i].frame < events[i - 1].frame) std::abort();
  }
  if (events.empty()) return 0;
  const std::int64_t lastFrame = events.back().frame;

  gw::RawInputState raw;
  gw::VirtualInputState virtualInput;
  gw::InputScriptPlayer player(std::move(parsed.script), 0, raw, virtualInput);
  const EveryWidgetShown widgets;
  player.playUpTo(lastFrame, &widgets);
  if (!player.finished() || player.failed()) std::abort();
  raw.advanceFrame();
  virtualInput.advanceFrame();
  return 0;
}
