/*
 * Opens the process's one SDL window with its OpenGL context and hands it out as an owning object.
 * open() goes through video start, window, context and version check in that order, and each
 * failure undoes what was already built before returning null with a message. Once open,
 * pumpEvents() drains SDL's queue and swap() shows the finished frame. The drawable size is passed
 * to Screen once at opening and again on each size change.
 */
#include "engine/render/detail/gl/sdl_gl_window.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/platform/application.h"
#include "engine/platform/detail/sdl_event_hub.h"
#include "engine/platform/log.h"
#include "engine/render/detail/gl/driver_module_pin.h"
#include "engine/render/detail/screen_size.h"

namespace gw::detail {
namespace {

// Set only when open() succeeds and cleared by the destructor, so a failed attempt can be repeated
// and a closed window can be followed by a new one.
bool windowOpen = false;

// A variable that is set but empty counts as unset.
bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// SDL falls back to its offscreen driver when no display answers, which would make a windowed
// run silently invisible; only an explicit SDL_VIDEODRIVER may choose a driver without a display.
bool displayAvailable() { return isSet("SDL_VIDEODRIVER") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

std::string sdlError() { return SDL_GetError(); }

void requestCoreContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn into our own target
}

// Empty when the context is there and new enough.
std::string contextProblem(SDL_GLContext context) {
  if (!context) return sdlError();
  // epoxy reports the version as major * 10 + minor, so 3.3 is 33 and 21 is printed as "2.1". It
  // asks the current context, which SDL_GL_CreateContext has just made current.
  const int version = epoxy_gl_version();
  if (version < 33)
    return "the driver offers only " + std::to_string(version / 10) + "." + std::to_string(version % 10);
  return {};
}

void applyVsync(bool vsync) {
  if (!vsync) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  // A refusal is only logged, because the game can run without vertical sync.
  if (SDL_GL_SetSwapInterval(1) != 0)
    logInfo("Vertical sync is not available: " + sdlError() + "; the frame rate is paced by the game loop");
}

void logRenderer() {
  logInfo(std::string("Rendering with OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ") on SDL's " + SDL_GetCurrentVideoDriver() +
          " video driver");
}

}  // namespace

std::unique_ptr<SdlGlWindow> SdlGlWindow::open(const WindowSettings& settings, std::string& error) {
  if (windowOpen) {
    error = "A window is already open; the game has one window";
    return nullptr;
  }
  if (!displayAvailable()) {
    error =
        "No display (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, or set SDL_VIDEODRIVER=offscreen to "
        "render without one";
    return nullptr;
  }
  // Pinned before any way out can unload them again (see driver_module_pin.h).
  const std::vector<std::string> modulesBeforeGl = loadedModulesForLeakCheck();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "No display: SDL video did not start (" + sdlError() + ")";
    return nullptr;
  }
  requestCoreContext();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  // Pinning comes before the failure check, so modules loaded by a failed attempt are pinned too.
  // It is repeated after context creation, which can load more of them.
  pinModulesLoadedSince(modulesBeforeGl);
  if (!window) {
    // The SDL error is read before the cleanup calls, which could replace it.
    error = "The window could not be opened: " + sdlError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  pinModulesLoadedSince(modulesBeforeGl);
  if (const std::string problem = contextProblem(context); !problem.empty()) {
    error = "No OpenGL 3.3 core context: " + problem;
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  applyVsync(settings.vsync);
  windowOpen = true;
  std::unique_ptr<SdlGlWindow> opened(new SdlGlWindow(window, context));
  // Gives Screen its size straight away, without waiting for a resize event.
  opened->refreshScreenSize();
  logRenderer();
  return opened;
}

SdlGlWindow::~SdlGlWindow() {
  // Teardown runs in reverse order of creation: the context goes before its window, and the video
  // subsystem last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  windowOpen = false;
}

void SdlGlWindow::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) Application::quit();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshScreenSize();
    SdlEventHub::publish(event);
  }
}

// Measured in pixels, not window units: on a high-density display a 1280x720 window may have a
// 2560x1440 drawable.
void SdlGlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlGlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlGlWindow::refreshScreenSize() const {
  int width = 0, height = 0;
  drawableSize(width, height);
  setScreenSize(width, height);
}

}  // namespace gw::detail
