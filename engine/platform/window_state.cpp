/*
 * Holds the window wishes and the last reported placement in one shared State, without any
 * locking, and converts a placement to and from text. The setters only store a value; acting on it
 * is left to whoever reads it back.
 */
#include "engine/platform/window_state.h"

#include <charconv>

namespace gw {
namespace {

struct State {
  bool fullscreen = false;
  bool vsync = true;
  bool onDesktop = false;
  std::optional<WindowPlacement> placement;
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

std::string placementText(const WindowPlacement& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.width) + "," +
         std::to_string(p.height);
}

std::optional<WindowPlacement> parsePlacement(const std::string& text) {
  int values[4] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    // from_chars accepts a minus sign but no leading space or plus, and reports a number too large
    // for int as an error.
    const auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc{}) return std::nullopt;
    at = next;
  }
  // Refuses trailing text and empty sizes, but allows negative positions: "-50,0,800,600" is read,
  // "0,0,0,600" is not.
  if (at != end || values[2] < 1 || values[3] < 1) return std::nullopt;
  return WindowPlacement{values[0], values[1], values[2], values[3]};
}

void WindowState::setFullscreen(bool on) { state().fullscreen = on; }
bool WindowState::fullscreen() { return state().fullscreen; }
void WindowState::setVsync(bool on) { state().vsync = on; }
bool WindowState::vsync() { return state().vsync; }
void WindowState::setOnDesktop(bool on) { state().onDesktop = on; }
bool WindowState::onDesktop() { return state().onDesktop; }
void WindowState::reportPlacement(const WindowPlacement& placement) { state().placement = placement; }
std::optional<WindowPlacement> WindowState::placement() { return state().placement; }
// Returns to the initial values, so vsync becomes true again and onDesktop false.
void WindowState::reset() { state() = {}; }

}  // namespace gw
