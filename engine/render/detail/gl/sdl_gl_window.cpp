/*
 * Opens the SDL window with its OpenGL context and keeps it in step with WindowState and Screen.
 * open() checks for a display, starts SDL video, creates the window and then the context, and
 * undoes the finished steps when a later one fails. After that pumpEvents() drives everything: it
 * handles and publishes the queued events, then applies changed fullscreen and vsync wishes. The
 * members fullscreen_ and vsync_ hold what was last asked of SDL, so a wish is acted on only when
 * it differs.
 */
#include "engine/render/detail/gl/sdl_gl_window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/application.h"
#include "engine/platform/detail/sdl_event_hub.h"
#include "engine/platform/log.h"
#include "engine/platform/window_state.h"
#include "engine/render/detail/gl/driver_module_pin.h"
#include "engine/render/detail/screen_size.h"

namespace gw::detail {
namespace {

// Set by open() once nothing more can fail there, and cleared by the destructor, so another window
// can be opened after the first is destroyed.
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

// Must run before SDL_CreateWindow: SDL chooses the window's pixel format from these attributes,
// and the context version is read when the context is created.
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
  // epoxy encodes the version as major * 10 + minor, so 3.3 is 33 and 2.1 is 21. It asks the
  // current context, which SDL_GL_CreateContext has just made current.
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
  if (SDL_GL_SetSwapInterval(1) != 0)
    logInfo("Vertical sync is not available: " + sdlError() + "; the frame rate is paced by the game loop");
}

// SDL's offscreen and dummy drivers draw for no one: no desktop to place a window on.
bool driverShowsAWindow() {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return driver != "offscreen" && driver != "dummy";
}

// The title bar, where the player takes hold of a window, must lie on some display.
bool titleBarOnADisplay(const WindowPlacement& placement) {
  // At least 64 units of the bar's width must show on a single display, or the whole width of a
  // narrower window. On a display spanning x 0 to 1920, a window 800 wide at x = 1900 shows only
  // 20 and is refused; at x = 1800 it shows 120 and is accepted.
  constexpr int kTitleBar = 32, kGrip = 64;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect display;
    if (SDL_GetDisplayBounds(i, &display) != 0) continue;
    const SDL_Rect bar{placement.x, placement.y, placement.width, kTitleBar};
    SDL_Rect overlap;
    if (SDL_IntersectRect(&display, &bar, &overlap) && overlap.w >= std::min(kGrip, placement.width)) return true;
  }
  return false;
}

struct Opening {
  int x, y, width, height;
};

Opening openingFor(const WindowSettings& settings, bool onDesktop) {
  Opening opening{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height};
  // Without a desktop or a remembered place, the window takes the size from the settings and is
  // centred; a remembered place replaces both position and size.
  if (!onDesktop || !settings.placement) return opening;
  const WindowPlacement& wanted = *settings.placement;
  if (!titleBarOnADisplay(wanted)) {
    logInfo("The window's remembered place (" + std::to_string(wanted.x) + ", " + std::to_string(wanted.y) +
            ") is on no display; it opens centred");
    return opening;
  }
  return {wanted.x, wanted.y, wanted.width, wanted.height};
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
  // From here on each failing exit must call SDL_QuitSubSystem to balance this call.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "No display: SDL video did not start (" + sdlError() + ")";
    return nullptr;
  }
  requestCoreContext();
  // Asked only after video has started, because SDL has no current driver before that.
  const bool onDesktop = driverShowsAWindow();
  const Opening opening = openingFor(settings, onDesktop);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  SDL_Window* window =
      SDL_CreateWindow(settings.title.c_str(), opening.x, opening.y, opening.width, opening.height, flags);
  pinModulesLoadedSince(modulesBeforeGl);
  if (!window) {
    // The message is taken before the cleanup, since later SDL calls may replace SDL's last error.
    error = "The window could not be opened: " + sdlError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // Pinned a second time because creating the context may load driver modules that opening the
  // window did not.
  pinModulesLoadedSince(modulesBeforeGl);
  if (const std::string problem = contextProblem(context); !problem.empty()) {
    error = "No OpenGL 3.3 core context: " + problem;
    // A context that exists but is too old also ends up here, so it has to be deleted before its
    // window.
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  applyVsync(settings.vsync);
  windowOpen = true;
  std::unique_ptr<SdlGlWindow> opened(new SdlGlWindow(window, context, settings, onDesktop));
  WindowState::setOnDesktop(onDesktop);
  if (onDesktop) {
    // The window was created windowed and the constructor sets fullscreen_ to false, so recording
    // the setting as a wish lets applyWishes() make the switch if it is wanted.
    WindowState::setFullscreen(settings.fullscreen);
    opened->applyWishes();
    opened->reportPlacement();
  }
  // Gives Screen its first size even where applyWishes() had nothing to change or was not called.
  opened->refreshScreenSize();
  logRenderer();
  return opened;
}

SdlGlWindow::~SdlGlWindow() {
  // Torn down in the reverse of the order of creation: the context needs its window, and the
  // window needs the video subsystem.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  windowOpen = false;
  WindowState::setOnDesktop(false);
}

void SdlGlWindow::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) Application::quit();
    // Screen is updated before the event is published, so whoever receives the resize already
    // reads the new size.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshScreenSize();
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      reportPlacement();
    SdlEventHub::publish(event);
  }
  // Comes after the loop, so wishes recorded while the events were handled take effect in this
  // same call.
  applyWishes();
}

void SdlGlWindow::applyWishes() {
  if (!onDesktop_) return;
  if (WindowState::fullscreen() != fullscreen_) {
    // Recorded before the outcome is known, so a switch that fails is logged once and not tried
    // again on each pump.
    fullscreen_ = WindowState::fullscreen();
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      logWarning("The window could not " + std::string(fullscreen_ ? "fill the screen: " : "leave fullscreen: ") +
                 sdlError());
    refreshScreenSize();
  }
  if (WindowState::vsync() != vsync_) {
    vsync_ = WindowState::vsync();
    applyVsync(vsync_);
  }
}

// Fullscreen is no place of the window's own: the place it goes back to is kept.
void SdlGlWindow::reportPlacement() const {
  // Both the last wish and SDL's own flag are checked, because the two can disagree around a
  // switch; either one is enough to keep a fullscreen rectangle from being reported as the
  // window's place.
  if (!onDesktop_ || fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
  WindowPlacement placement;
  SDL_GetWindowPosition(window_, &placement.x, &placement.y);
  SDL_GetWindowSize(window_, &placement.width, &placement.height);
  WindowState::reportPlacement(placement);
}

// In pixels, which on a high-DPI display can be more than the window units that reportPlacement()
// records.
void SdlGlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlGlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlGlWindow::refreshScreenSize() const {
  int width = 0, height = 0;
  drawableSize(width, height);
  setScreenSize(width, height);
}

}  // namespace gw::detail
