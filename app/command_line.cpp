/*
 * Turns the argument strings into Options and at most one error line, and holds the help text.
 * parseCommandLine walks a Reader over the arguments; readFlag sets plain switches itself and
 * passes a flag with a value on to storeValue. An empty string means success throughout, and the
 * first non-empty one ends the parse. conflicts runs last, since it weighs flags against each
 * other and needs the whole line read.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace gw::app {
namespace {

// The whole text must be one number: "12x" stops at the x and fails, as do empty text, a leading
// space or plus sign and a value too large for Number. An unsigned Number refuses a minus sign
// too.
template <class Number>
std::optional<Number> parseNumber(const std::string& text, Number minimum) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < minimum) return std::nullopt;
  return value;
}

// A cursor over the arguments. It holds a reference, so the vector must outlive it, and take() may
// be called only while done() is false.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  bool done() const { return next_ >= arguments_.size(); }
  const std::string& take() { return arguments_[next_++]; }
  // The value after a flag; nullopt at the end of the line or when another flag follows.
  std::optional<std::string> value() {
    // The next flag stays unread, so "--seed --demo" reports a missing value for --seed. A single
    // dash passes, which lets storeValue answer "-5" with the range it wants.
    if (done() || arguments_[next_].starts_with("--")) return std::nullopt;
    return take();
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
};

// readFlag asks this table whether a flag takes a value. A flag added here needs its own branch in
// storeValue too, or its value ends up in inputScript.
constexpr std::string_view kFlagsWithValues[] = {"--frames",     "--scene",           "--seed",   "--screenshot",
                                                 "--data-dir",   "--input-script",    "--report", "--size",
                                                 "--assets-dir", "--screenshot-every"};

// The --size error text in storeValue spells this number out; change both together.
constexpr int kLargestWindowSide = 16384;

// "WIDTHxHEIGHT", each side 1..kLargestWindowSide.
bool parseSize(const std::string& text, Options& o) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" for the
  // height, which parseNumber refuses.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const std::optional<int> width = parseNumber<int>(text.substr(0, x), 1);
  const std::optional<int> height = parseNumber<int>(text.substr(x + 1), 1);
  if (!width || !height || *width > kLargestWindowSide || *height > kLargestWindowSide) return false;
  // Written only once both sides have passed, so a refused size leaves the defaults in place.
  o.windowWidth = *width;
  o.windowHeight = *height;
  o.sizeGiven = true;
  return true;
}

// Stores the value of one of kFlagsWithValues; the error line when the value does not fit.
std::string storeValue(const std::string& flag, const std::string& value, Options& o) {
  if (flag == "--frames") {
    o.frames = parseNumber<int>(value, 1);
    return o.frames ? "" : "--frames needs a whole number from 1 to 2147483647, not '" + value + "'";
  }
  if (flag == "--scene") {  // an index, or else a scene's name, checked against the build list
    const std::optional<int> scene = parseNumber<int>(value, 0);
    // Both fields are set each time, so a later --scene fully replaces an earlier one: "2" gives
    // index 2 and no name, "Demo" index 0 and that name. "-1" fails as a number and would pass for
    // a name, hence the dash check below.
    o.scene = scene.value_or(0);
    o.sceneName = scene ? "" : value;
    return value.empty() || value.starts_with('-')
               ? "--scene needs a scene index (0 or more) or name, not '" + value + "'"
               : "";
  }
  if (flag == "--size")
    return parseSize(value, o) ? "" : "--size needs WIDTHxHEIGHT, each from 1 to 16384, not '" + value + "'";
  if (flag == "--screenshot-every") {
    // The minimum of 1 matters beyond the message: the frame loop takes its frame count modulo
    // this number.
    o.screenshotEvery = parseNumber<int>(value, 1);
    return o.screenshotEvery ? "" : "--screenshot-every needs a whole number from 1 to 2147483647, not '" + value + "'";
  }
  if (flag == "--seed") {
    o.seed = parseNumber<std::uint32_t>(value, 0);
    return o.seed ? "" : "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
  }
  // The flags left all take a path. An empty one is refused because an empty path in Options means
  // the flag was not given.
  if (value.empty()) return flag + " needs a path";
  (flag == "--screenshot"   ? o.screenshot
   : flag == "--data-dir"   ? o.dataDirectory
   : flag == "--report"     ? o.report
   : flag == "--assets-dir" ? o.assetsDirectory
                            : o.inputScript) = value;
  return {};
}

std::string readFlag(Reader& reader, const std::string& flag, Options& o) {
  if (flag == "--headless") {
    o.headless = true;
    return {};
  }
  if (flag == "--fixed-dt") {
    o.fixedDeltaTime = true;
    return {};
  }
  if (flag == "--demo") {
    o.demo = true;
    return {};
  }
  if (flag == "--help" || flag == "-h") {
    o.help = true;
    return {};
  }
  if (std::find(std::begin(kFlagsWithValues), std::end(kFlagsWithValues), flag) == std::end(kFlagsWithValues))
    return "unknown option '" + flag + "'";
  const std::optional<std::string> value = reader.value();
  return value ? storeValue(flag, *value, o) : flag + " needs a value";
}

// Flags that cannot go together; one line for the first pair found.
std::string conflicts(const std::vector<std::string>& arguments, const Options& o) {
  // Looks in the raw arguments because Options cannot tell "--scene 0" from the default. A match
  // is the flag itself and not another flag's value, as Reader::value refuses anything starting
  // with "--".
  const auto given = [&](std::string_view flag) {
    return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
  };
  if (o.headless && !o.screenshot.empty())
    return "--screenshot needs a drawn frame and --headless draws none (SDL_VIDEODRIVER=offscreen draws without a "
           "display)";
  if (o.screenshotEvery && o.screenshot.empty())
    return "--screenshot-every needs --screenshot FILE to name the pictures";
  for (const char* flag : {"--scene", "--input-script"})
    if (o.demo && given(flag)) return std::string("--demo plays its own script in the sandbox; leave out ") + flag;
  return {};
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  Reader reader(arguments);
  while (!reader.done() && parsed.error.empty()) parsed.error = readFlag(reader, reader.take(), parsed.options);
  if (parsed.error.empty()) parsed.error = conflicts(arguments, parsed.options);
  return parsed;
}

// The numbers here are plain text: the default size, the 1/60 s step and the six-digit picture
// names must be kept in step with the code that sets them.
std::string usageText() {
  return "Usage: gridwright [options]\n"
         "  --headless          run without a window or GPU: nothing is drawn, nothing is heard\n"
         "  --frames N          stop after N frames (headless runs then go as fast as they can)\n"
         "  --fixed-dt          advance game time by one frame's time (1/60 s) a frame, not by the clock,\n"
         "                      so a drawn run replays exactly (headless runs always do)\n"
         "  --screenshot FILE   write the last frame as a PNG when the run ends (never over anything but\n"
         "                      a regular file; a symbolic link is followed)\n"
         "  --screenshot-every N\n"
         "                      with --screenshot FILE, also write a picture every N frames beside it,\n"
         "                      named after FILE and the frame: shot.png gives shot-000300.png, ...\n"
         "  --data-dir DIR      keep saves, preferences and the log in DIR\n"
         "  --size WxH          the window's (or offscreen frame's) size, 1280x720 by default\n"
         "  --assets-dir DIR    read the game's data from DIR (default: beside the executable, see README)\n"
         "  --scene INDEX|NAME  start in this scene of the build list (default 0, the main menu)\n"
         "  --seed N            seed the random numbers (default: from the clock, logged)\n"
         "  --input-script FILE play timed input from FILE (README.md, \"Input scripts\")\n"
         "  --report FILE       write the game's state as JSON to FILE at exit (README.md, \"Reports\")\n"
         "  --demo              play the shipped demo in the sandbox: build, wire and drive a car, save and\n"
         "                      load it; the run ends after it (README.md, \"The demo\")\n"
         "  --help              show this text\n";
}

}  // namespace gw::app
