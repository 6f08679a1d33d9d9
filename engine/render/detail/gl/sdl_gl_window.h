// Engine-internal: the SDL window and its OpenGL 3.3 core context, current on the main thread
// for the window's whole life. Pumps SDL's events: a close request asks the Application to quit,
// a resize updates Screen, and every event goes on to the SdlEventHub. On a desktop it then
// applies the game's fullscreen and vsync wishes and reports its place (WindowState). One window
// per process.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/render/render_system.h"

namespace gw::detail {

class SdlGlWindow {
 public:
  // Null when there is no display or no OpenGL 3.3 core context; `error` then says which.
  static std::unique_ptr<SdlGlWindow> open(const WindowSettings& settings, std::string& error);
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  void pumpEvents();
  void drawableSize(int& width, int& height) const;
  void swap();

 private:
  SdlGlWindow(SDL_Window* window, SDL_GLContext context, const WindowSettings& settings, bool onDesktop)
      : window_(window), context_(context), onDesktop_(onDesktop), fullscreen_(false), vsync_(settings.vsync) {}
  void refreshScreenSize() const;
  void applyWishes();
  void reportPlacement() const;

  SDL_Window* window_;
  SDL_GLContext context_;
  bool onDesktop_;
  bool fullscreen_;
  bool vsync_;
};

}  // namespace gw::detail
