#pragma once
// The sandbox built headless as the executable builds it, with the input, the interface and the
// settings systems, in a preferences folder of its own (a first run: the controls card is open),
// and the verbs a player uses on its interface: taps on widgets found by name, virtual buttons,
// typing, the screen's size, the interface scale, the language, and sitting down in a seat wired to a
// motor and a rotator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/building/bs_connection.h"
#include "game/building/qm_selection.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/sandbox_scene.h"
#include "game/core/mode_controller.h"
#include "game/localization/localization_service.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/player/ui_manager.h"
#include "game/settings/game_settings.h"
#include "game/settings/settings_system.h"
#include "tests/game/support/prefs_folder.h"
#include "tests/support/test_world.h"

namespace gw::test {

class SandboxUi {
 public:
  struct Seat {
    bs_Seat* seat = nullptr;
    bs_Motor* motor = nullptr;
    bs_Rotator* rotator = nullptr;
  };

  explicit SandboxUi(Vec2 screen = {1280, 720}) {
    LoadedCatalogue::loadShipped();
    t_.world().addSystem(RenderSystem::createHeadless(static_cast<int>(screen.x), static_cast<int>(screen.y)));
    auto input = std::make_unique<InputSystem>(loadDesktopBindings());
    input_ = input.get();
    t_.world().addSystem(std::move(input));
    ui_ = &UiSystem::install(t_.world());
    ui_->setScreenSize(screen);
    t_.world().addSystem(std::make_unique<SettingsSystem>());
    feed_ = VirtualInput::openFeed();
    t_.world().setBuildList({sandboxScene()});
    t_.world().loadSceneNow(0);
    t_.step(2);
  }
  ~SandboxUi() {
    if (LocalizationService* service = LocalizationService::Instance()) service->SetLocalization("English");
  }
  SandboxUi(const SandboxUi&) = delete;
  SandboxUi& operator=(const SandboxUi&) = delete;

  World& world() { return t_.world(); }
  void step(int frames = 1) { t_.step(frames); }
  Vec2 screen() const { return ui_->screenSize(); }

  void setScreen(Vec2 size) {
    ui_->setScreenSize(size);
    t_.step();
  }
  void setInterfaceScale(int percent) {
    Preferences::setInt(GameSettings::kUiScale.key, percent);
    t_.step();
  }
  void setLanguage(const std::string& language) {
    LocalizationService::Instance()->SetLocalization(language);
    t_.step();
  }

  // The active widget of that name, in any scene; null when none is shown.
  GameObject* widget(std::string_view name) {
    for (Scene* scene : {&t_.world().activeScene(), &t_.world().persistentScene()})
      for (GameObject* root : scene->rootObjects())
        for (RectTransform* r : root->getComponentsInChildren<RectTransform>())
          if (r->gameObject().name() == name) return &r->gameObject();
    return nullptr;
  }
  // A finger down and up on the widget's centre.
  void tap(std::string_view name) {
    GameObject* target = widget(name);
    ASSERT_TRUE(target) << "no widget " << name << " on the screen";
    const Vec2 centre = target->getComponent<RectTransform>()->screenBounds().center();
    input_->raw().beginTouch(1, centre);
    t_.step();
    input_->raw().endTouch(1, centre);
    t_.step(2);
  }
  // Text typed on the keyboard, into the field that has it.
  void type(std::string_view text) {
    input_->raw().typeText(text);
    t_.step();
  }
  // A keyboard key or a controller button pressed for a frame and let go.
  void pressKey(KeyCode key) {
    input_->raw().pressKey(key);
    t_.step();
    input_->raw().releaseKey(key);
    t_.step();
  }
  void pressGamepad(GamepadButton button) {
    input_->raw().pressGamepadButton(button);
    t_.step();
    input_->raw().releaseGamepadButton(button);
    t_.step();
  }
  // A virtual button held for a frame, as the desktop keys and the on-screen buttons give it.
  void press(const std::string& button) {
    feed_->press(button);
    t_.step();
    feed_->release(button);
    t_.step();
  }

  // A seat floating in the player's view, wired to a motor and a rotator beside it, and the
  // player sat down in it through "Use". Again, the player stands up first and the blocks made
  // the last time go, so the seat's controls take their first places on the screen at hand.
  Seat sitInWiredSeat() {
    if (ModeController::mode() == PlayerMode::inSeat) press("Use");
    for (GameObject* block : {madeSeat_.get(), madeMotor_.get(), madeRotator_.get()})
      if (block) t_.world().destroy(*block);
    t_.step();
    Seat made;
    const Camera* view = Camera::main();
    if (!view) {
      ADD_FAILURE() << "the sandbox has no main camera";
      return made;
    }
    const Vec3 ahead = view->transform().position() + view->transform().forward() * 2.0f;
    made.seat = place<bs_Seat>("BlockSeat", ahead);
    made.motor = place<bs_Motor>("BlockMotor", ahead + Vec3{3, 0, 3});
    made.rotator = place<bs_Rotator>("BlockRotator", ahead + Vec3{-3, 0, 3});
    t_.step();
    if (!made.seat || !made.motor || !made.rotator || !made.seat->connect) {
      ADD_FAILURE() << "the seat, motor or rotator was not built";
      return made;
    }
    madeSeat_ = &made.seat->gameObject();
    madeMotor_ = &made.motor->gameObject();
    madeRotator_ = &made.rotator->gameObject();
    for (bs_Drive* driven : {static_cast<bs_Drive*>(made.motor), static_cast<bs_Drive*>(made.rotator)})
      EXPECT_TRUE(made.seat->connect->TryConnect(*driven->connect));
    press("Use");
    EXPECT_EQ(ModeController::mode(), PlayerMode::inSeat) << "the player did not sit down";
    t_.step();
    return made;
  }

  // A catalogue block standing free at `at`, and its component T.
  template <class T>
  T* place(std::string_view block, Vec3 at) {
    for (const bsObjectData& entry : LoadedCatalogue::get()->cObjects)
      if (entry.name() == block)
        if (GameObject* made = instantiate(*entry.BlockTemplate(), at)) return made->getComponent<T>();
    return nullptr;
  }

 private:
  PrefsFolder prefs_{"sandbox_ui"};  // first: the scene reads the preferences as it is built
  TestWorld t_;
  InputSystem* input_ = nullptr;
  UiSystem* ui_ = nullptr;
  std::unique_ptr<VirtualInputFeed> feed_;
  Ref<GameObject> madeSeat_, madeMotor_, madeRotator_;
};

}  // namespace gw::test
