/*
 * Turns the "Use" button into two actions, a short press that paints and a long one that picks a
 * colour, both aimed through the build manager's ray. The brush colour lives outside the
 * component, so showBrush compares it each frame with the colour last put on the tip.
 */
#include "game/tools/paint_tool.h"

#include "engine/input/virtual_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/paint_block.h"
#include "game/core/global_constants.h"

// The press frame only resets the timer; later frames add their time. At 0.25 s a frame, the
// second held frame reaches 0.5 s, passes kLongPress and picks; picked_ then blocks both a second
// pick and the paint on release.
void PaintTool::update() {
  showBrush();
  if (gw::VirtualInput::buttonDown("PickColor")) pickAimed();
  if (BuildManager* manager = BuildManager::instance().get()) manager->mirror.handleInput();
  if (gw::VirtualInput::buttonDown("Use")) {
    heldFor_ = 0;
    picked_ = false;
  } else if (gw::VirtualInput::button("Use")) {
    heldFor_ += gw::Time::deltaTime();
    if (!picked_ && heldFor_ >= kLongPress) {
      picked_ = true;
      pickAimed();
    }
  }
  // A tap presses and releases in one frame.
  if (gw::VirtualInput::buttonUp("Use") && !picked_) paintAimed();
}

bs_Structure* PaintTool::aimedBlock() {
  const BuildManager* manager = BuildManager::instance().get();
  gw::RaycastHit hit;
  if (!manager || !manager->RCC(hit, GlobalConstants::buildLayer) || !hit.collider) return nullptr;
  auto* block = hit.collider->gameObject().getComponentInParent<bs_Structure>();
  // Requiring bs_Paint here is what lets pickAimed use the component without a null check.
  return block && block->gameObject().getComponent<bs_Paint>() ? block : nullptr;
}

void PaintTool::paintAimed() {
  BuildManager* manager = BuildManager::instance().get();
  bs_Structure* block = aimedBlock();
  if (manager && block && paintBlock(*manager, *block, brush()))
    gw::logInfo("Paint: " + block->gameObject().name() + " is now " + brush().hex());
}

void PaintTool::pickAimed() {
  const bs_Structure* block = aimedBlock();
  if (!block) return;
  brush() = block->gameObject().getComponent<bs_Paint>()->color();
  if (BuildManager* manager = BuildManager::instance().get())
    manager->history.notify("paint_picked",
                            "Paint: took the colour " + brush().hex() + " of " + block->gameObject().name());
}

void PaintTool::showBrush() {
  gw::Renderer* renderer = tip.get();
  // shown_ is empty at first, so a new tool tints its tip on its first update.
  if (!renderer || shown_ == brush()) return;
  renderer->material()->setColor(brush().shaded(1, 1));
  shown_ = brush();
}
