/*
 * Finds or makes the construction container on the platform once, then moves the platform each
 * frame while a lift key or button is held.
 */
#include "game/mechanisms/bs_lift.h"

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "game/building/construction_container.h"

namespace {
constexpr int kPlatformChild = 0;
constexpr float kColumnWidth = 0.5f;
}  // namespace

void bs_Lift::awake() {
  gw::Transform* platform = mover ? mover->transform().getChild(kPlatformChild) : nullptr;
  if (!platform) {
    gw::logWarning("The lift '" + gameObject().name() +
                   "' has no platform under its mover; nothing can be built on it");
    return;
  }
  platform_container = &platform->gameObject();
  // The template's platform may carry its container already, for code that inspects the
  // template; a second one would split the construction.
  container = platform->gameObject().getComponent<ConstructionContainer>();
  if (!container) container = ConstructionContainer::NewConstruction(platform_container.get());
}

// Up wins when both are held.
void bs_Lift::update() {
  // The height changes by one unit per second, whatever the frame rate.
  const float step = gw::Time::deltaTime();
  if (gw::Input::key(gw::KeyCode::PageUp) || gw::VirtualInput::button("LiftUp")) {
    Move(step);
  } else if (gw::Input::key(gw::KeyCode::PageDown) || gw::VirtualInput::button("LiftDown")) {
    Move(-step);
  }
}

void bs_Lift::Move(float speed) {
  if (!mover) return;
  gw::Transform& moving = mover->transform();
  const float h = moving.localPosition().y;
  const float n = h + speed;
  // A step that would reach a limit is dropped whole, not shortened: at 7.99 a step of 0.02 gives
  // 8.01, so the mover stays at 7.99. Local x and z are put back to 0 with each move.
  if (kMinHeight < n && n < kMaxHeight) moving.setLocalPosition({0, n, 0});
  if (gw::GameObject* column = mountvis.get()) {
    // The centre sits at half the height: an h of 4 gives a y scale of 4 and a centre at 2.
    column->transform().setLocalScale({kColumnWidth, h, kColumnWidth});
    column->transform().setLocalPosition({0, h * 0.5f, 0});
  }
}
