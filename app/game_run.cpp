#include "app/game_run.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/demo_scene.h"
#include "app/frame_pacer.h"
#include "app/ui_overlay.h"
#include "engine/audio/audio_system.h"
#include "engine/input/binding_table.h"
#include "engine/input/gamepad_virtual.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/window_input.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/quit_on_signals.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "engine/platform/window_state.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/content/game_report.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/main_menu_scene.h"
#include "game/content/sandbox_scene.h"
#include "game/prototypes/prototype_scenes.h"
#include "game/settings/desktop_window.h"
#include "game/settings/game_settings.h"
#include "game/settings/settings_system.h"

namespace gw::app {
namespace {

constexpr int kDefaultFrameRate = 60;  // when the game sets none
constexpr int kKeptRunLogs = 4;        // earlier runs' logs kept beside the current one

// The demo: scripts in the assets folder played one after the other in the sandbox, each from
// the frame after the last event of the one before; the run ends a moment after the last, so the
// last frame shows the car at rest. The controls card of a first run is dismissed first.
constexpr const char* kDemoScene = "Sandbox";
constexpr const char* kDemoCardScript = "demo/dismiss_controls_card.txt";
constexpr const char* kDemoScripts[] = {"demo/build_car.txt", "demo/drive_save_load.txt"};
constexpr int kDemoSettleFrames = 60;
constexpr std::uint32_t kDemoSeed = 1;  // unless --seed gives another: the demo replays alike

std::uint32_t seedFromClock() {
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void startPlatform(const Options& options) {
  if (!options.dataDirectory.empty()) setDataDirectoryOverride(options.dataDirectory);
  if (!options.assetsDirectory.empty()) Resources::setAssetsDirectory(options.assetsDirectory);
  startRunLog(dataDirectory() / "gridwright.log", kKeptRunLogs);
}

// What a run needs from outside and can be told before it starts, each refused in one line.
bool outsideIsReady(const Options& options) {
  const std::filesystem::path assets = Resources::assetsDirectory();
  if (!std::filesystem::is_directory(assets)) {
    logError("No assets folder at " + assets.string() + "; give one with --assets-dir DIR or GRIDWRIGHT_ASSETS_DIR");
    return false;
  }
  for (const auto& [what, file] : {std::pair{"Screenshot", options.screenshot}, std::pair{"Report", options.report}}) {
    const std::string whyNot = file.empty() ? "" : whyNotWritable(file);
    if (!whyNot.empty()) {
      logError(std::string(what) + " '" + file.string() + "' cannot be written: " + whyNot);
      return false;
    }
  }
  return true;
}

// Logged, so that a run can be repeated.
void seedRandom(const Options& options) {
  const std::uint32_t seed = options.seed.value_or(seedFromClock());
  Random::seed(seed);
  logInfo("Random seed " + std::to_string(seed));
}

// Null, after one error line, when a windowed run cannot open its window.
std::unique_ptr<RenderSystem> makeRenderer(const Options& options) {
  if (options.headless) return RenderSystem::createHeadless(options.windowWidth, options.windowHeight);
  std::optional<WindowPlacement> placement = DesktopWindow::storedPlacement();
  if (placement && options.sizeGiven) {
    placement->width = options.windowWidth;
    placement->height = options.windowHeight;
  }
  WindowState::setVsync(GameSettings::vsync());
  std::string error;
  std::unique_ptr<RenderSystem> renderer = RenderSystem::createWindowed({.width = options.windowWidth,
                                                                         .height = options.windowHeight,
                                                                         .vsync = GameSettings::vsync(),
                                                                         .fullscreen = GameSettings::fullscreen(),
                                                                         .placement = placement},
                                                                        error);
  if (!renderer) logError(error);
  return renderer;
}

int frameRate() {
  const int asked = Application::targetFrameRate();
  return asked > 0 ? asked : kDefaultFrameRate;
}

// --screenshot-every's picture after `frames` frames: shot.png gives shot-000300.png beside it.
std::filesystem::path numberedScreenshot(const std::filesystem::path& file, int frames) {
  std::string number = std::to_string(frames);
  if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
  return file.parent_path() / (file.stem().string() + "-" + number + file.extension().string());
}

bool periodicScreenshotDue(const Options& options, int framesRun) {
  return options.screenshotEvery && framesRun % *options.screenshotEvery == 0;
}

void playNextScript(InputSystem& input, std::deque<InputScript>& scripts) {
  if (scripts.empty()) return;
  input.playScript(std::move(scripts.front()));
  scripts.pop_front();
}

// A window on the desktop on the real clock keeps to the player's frame cap (none: as fast as
// vertical sync lets it); every other run to the game's frame rate.
int pacedFrameRate(bool fixedClock) {
  return WindowState::onDesktop() && !fixedClock ? Application::frameCap() : frameRate();
}

// Runs frames until the limit, a quit, a script line that cannot play or a periodic screenshot
// that cannot be written (both false); each of `nextScripts` starts once the one before has
// finished. Headless runs, and drawn ones with --fixed-dt, step a fixed time per frame, so the
// same inputs give the same run; headless runs with a frame limit go as fast as they can, every
// other run keeps to the frame rate in real time.
bool runFrames(World& world, InputSystem& input, std::deque<InputScript> nextScripts, RenderSystem& render,
               const Options& options) {
  const bool asFastAsPossible = options.headless && options.frames;
  const bool fixedClock = options.headless || options.fixedDeltaTime;
  FramePacer pacer(frameRate());
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    pacer.setFramesPerSecond(pacedFrameRate(fixedClock));
    const float measured = asFastAsPossible ? 0.0f : pacer.waitForNextFrame();
    world.runFrame(fixedClock ? 1.0f / static_cast<float>(frameRate()) : measured);
    if (input.scriptFailed()) return false;
    if (input.scriptFinished()) playNextScript(input, nextScripts);
    if (periodicScreenshotDue(options, frame + 1) &&
        !render.saveScreenshot(numberedScreenshot(options.screenshot, frame + 1)))
      return false;
    if (Application::quitRequested()) break;
  }
  if (*QuitOnSignals::received()) logInfo(std::string("Stopped by ") + QuitOnSignals::received());
  return true;
}

// The build-list index the options pick; none, after one error line, when there is no such scene.
std::optional<int> chosenScene(const std::vector<SceneDefinition>& scenes, const Options& options) {
  std::string names;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (!options.sceneName.empty() && scenes[i].name == options.sceneName) return static_cast<int>(i);
    names += (i ? ", " : "") + std::to_string(i) + " " + scenes[i].name;
  }
  if (options.sceneName.empty() && options.scene < static_cast<int>(scenes.size())) return options.scene;
  const std::string asked = options.sceneName.empty() ? std::to_string(options.scene) : "'" + options.sceneName + "'";
  logError("--scene " + asked + " is not in the build list; the scenes are: " + names);
  return std::nullopt;
}

// What the scenes need before the first is built. A damaged preferences file is reported here,
// once, rather than in the middle of a scene; a missing or damaged catalogue stops the start.
bool loadGameData() {
  Preferences::reload();
  if (LoadedCatalogue::loadShipped()) return true;
  logError("Gridwright cannot start without its catalogue");
  return false;
}

bool writeReport(const std::filesystem::path& file) { return writeFileAtomically(file, gameReport().dump(2) + "\n"); }

}  // namespace

// The main menu first (where "Main menu" buttons lead), then everything it opens.
std::vector<SceneDefinition> buildList() {
  constexpr int kSandbox = 1;
  std::vector<SceneDefinition> scenes{{}, sandboxScene(), demo::scene()};
  const int firstPrototype = static_cast<int>(scenes.size());
  for (SceneDefinition& prototype : prototypeScenes()) scenes.push_back(std::move(prototype));
  scenes[0] = mainMenuScene(menuChoices(kSandbox, firstPrototype));
  return scenes;
}

// The demo's scene, clock and seed in place of the options' own.
Options demoRun(Options options) {
  options.sceneName = kDemoScene;
  options.fixedDeltaTime = true;
  if (!options.seed) options.seed = kDemoSeed;
  return options;
}

// The demo's scripts in playing order; none, after their errors, when one cannot be read.
std::optional<std::deque<InputScript>> loadDemoScripts() {
  std::vector<std::string> files;
  if (!GameSettings::controlsSeen()) files.push_back(kDemoCardScript);
  files.insert(files.end(), std::begin(kDemoScripts), std::end(kDemoScripts));
  std::deque<InputScript> scripts;
  for (const std::string& file : files) {
    std::optional<InputScript> script = loadInputScript(Resources::assetsDirectory() / file);
    if (!script) return std::nullopt;
    scripts.push_back(std::move(*script));
  }
  return scripts;
}

// Without --frames the demo ends a moment after its last script's last event.
void endDemoAfterScripts(Options& options, const std::deque<InputScript>& scripts) {
  if (!options.frames) {
    int frames = kDemoSettleFrames;
    for (const InputScript& script : scripts)
      frames += script.events.empty() ? 0 : static_cast<int>(script.events.back().frame);
    options.frames = frames;
  }
  logInfo("Playing the demo: " + std::to_string(*options.frames) + " frames");
}

// The scripts a run plays, in order; none when one cannot be read.
std::optional<std::deque<InputScript>> loadScripts(Options& options) {
  if (options.demo) {
    std::optional<std::deque<InputScript>> demo = loadDemoScripts();
    if (demo) endDemoAfterScripts(options, *demo);
    return demo;
  }
  std::deque<InputScript> scripts;
  if (options.inputScript.empty()) return scripts;
  std::optional<InputScript> script = loadInputScript(options.inputScript);
  if (!script) return std::nullopt;
  scripts.push_back(std::move(*script));
  return scripts;
}

int runGame(const Options& asked) {
  Options options = asked.demo ? demoRun(asked) : asked;
  const std::vector<SceneDefinition> scenes = buildList();
  const std::optional<int> scene = chosenScene(scenes, options);
  if (!scene) return kExitUsage;
  startPlatform(options);
  if (!outsideIsReady(options) || !loadGameData()) return kExitFailure;
  World world;
  world.setBuildList(scenes);
  std::optional<std::deque<InputScript>> scripts = loadScripts(options);
  if (!scripts) return kExitFailure;

  // The renderer pumps the window's events, so it goes first; the UI reads the input's frame.
  std::unique_ptr<RenderSystem> renderer = makeRenderer(options);
  if (!renderer) return kExitFailure;
  QuitOnSignals quitOnSignals;
  RenderSystem& render = *renderer;
  world.addSystem(std::move(renderer));
  auto inputSystem = std::make_unique<InputSystem>(loadDesktopBindings());
  InputSystem& input = *inputSystem;
  input.pointerCapture().setMouseLook(true);  // headless too, so scripted runs behave alike
  // Every mode starts the cursor at the middle, where a window's capture puts it.
  input.raw().placeMouse({static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2)});
  world.addSystem(std::move(inputSystem));
  VirtualGamepad scriptedGamepad(input.raw());
  std::optional<WindowInput> windowInput;
  if (!options.headless) windowInput.emplace(input);
  playNextScript(input, *scripts);
  UiSystem& ui = UiSystem::install(world);
  ui.setScreenSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  UiOverlay overlay(ui);
  render.addOverlay(overlay);
  world.addSystem(options.headless ? AudioSystem::createSilent() : AudioSystem::createWithDevice());
  world.addSystem(std::make_unique<SettingsSystem>());
  seedRandom(options);
  world.loadSceneNow(*scene);
  if (options.headless)
    logInfo(std::string("Running headless: no window, nothing drawn, no sound") +
            (options.frames ? "" : "; Ctrl+C stops it"));

  const bool scriptPlayed = runFrames(world, input, std::move(*scripts), render, options);
  const bool reported = options.report.empty() || writeReport(options.report);
  if (!options.screenshot.empty() && !render.saveScreenshot(options.screenshot)) return kExitFailure;
  return scriptPlayed && reported ? kExitOk : kExitFailure;
}

}  // namespace gw::app
