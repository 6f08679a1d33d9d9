/*
 * Shows whether the held block or lift would fit where it stands, by tinting private material
 * copies green or red. Starting makes the copies and sizes the wider probe; after that each
 * obstacle check tests the cells and passes its result to the tint. A separate guard hides the
 * preview and the mirror guides while it lives, and shows them again when it ends.
 */
#include "game/building/bs_preview.h"

#include "engine/math/color.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/cell_check.h"
#include "game/core/global_constants.h"

namespace {

constexpr gw::Color kFreeTint{0, 1, 0.5f, 0.5f};
constexpr gw::Color kObstructedTint{1, 0, 0, 0.5f};
constexpr gw::Vec3 kProbeHalfExtents{0.2f, 0.2f, 0.2f};

bool overlapsAnything(gw::Vec3 center, gw::Quat rotation) {
  return !gw::Physics::overlapBox(center, kProbeHalfExtents, rotation).empty();
}

}  // namespace

void bs_preview::start() {
  const gw::Shader* transparent = gw::Shader::find("Legacy Shaders/Transparent/Diffuse");
  for (gw::MeshRenderer* renderer : gameObject().getComponentsInChildren<gw::MeshRenderer>()) {
    // A copy of its own, so that the template and the placed blocks keep their colours.
    auto own = std::make_shared<gw::Material>(renderer->drawnMaterial());
    own->setShader(transparent);
    own->setOutlined(true);  // against a block of its own colour the tint alone would vanish
    renderer->setSharedMaterial(own);
    materials.push_back(std::move(own));
  }
  tint(false);
  // Read once: the held block keeps its shape while held, and the check runs every frame.
  if (const bs_Structure* shape = targetstr.get()) cellProbe = cellProbeOf(*shape);
  // Set last: until then obsStatus and CheckObstacles return early, as there are no materials to
  // tint and no probe size.
  init = true;
}

void bs_preview::obsStatus(bool obsD) {
  if (!init) return;
  obstacleDetected = obsD;
  tint(obsD);
}

void bs_preview::tint(bool obstructed) {
  for (const std::shared_ptr<gw::Material>& material : materials)
    material->setColor(obstructed ? kObstructedTint : kFreeTint);
}

// False also means that the preview has not started, so it does not prove the place free. The
// first hit settles the answer: one obstructed cell turns the whole preview red.
bool bs_preview::CheckObstacles() {
  if (!init) return false;
  const gw::Quat rotation = transform().rotation();
  if (!targetstr) {
    if (overlapsAnything(transform().position(), rotation)) {
      obsStatus(true);
      return true;
    }
  } else {
    for (const StructurePart& part : targetstr->parts) {
      const gw::Vec3 cell = transform().transformPoint(part.pos.toVec3() * GlobalConstants::GridStep);
      // The wider tread probe only when the cell itself is clear: it runs every frame.
      const auto treadHits = [&] {
        // Equal extents mean the held block needs no wider probe, so the second test is skipped.
        return cellProbe != kProbeHalfExtents && !clearOfBlocks(cell, cellProbe, rotation, {});
      };
      if (overlapsAnything(cell, rotation) || treadHits()) {
        obsStatus(true);
        return true;
      }
    }
  }
  obsStatus(false);
  return false;
}

PreviewLeftOut::PreviewLeftOut() {
  gw::World* world = gw::World::tryCurrent();
  std::vector<gw::GameObject*> aids;
  if (bs_preview* preview = world ? world->findFirstActive<bs_preview>() : nullptr)
    aids.push_back(&preview->gameObject());
  if (const BuildManager* manager = BuildManager::instance().get())
    for (gw::GameObject* guide : manager->mirror.guides()) aids.push_back(guide);
  for (gw::GameObject* aid : aids)
    for (gw::Renderer* renderer : aid->getComponentsInChildren<gw::Renderer>()) {
      // Renderers that were already off are left out of the list, or the destructor would switch
      // them on. A second guard made meanwhile thus finds nothing to hide and restores nothing
      // early.
      if (!renderer->enabled()) continue;
      renderer->setEnabled(false);
      hidden_.emplace_back(renderer);
    }
}

// The references may have emptied since, when the preview was destroyed, so each is looked up
// again.
PreviewLeftOut::~PreviewLeftOut() {
  for (const gw::Ref<gw::Renderer>& renderer : hidden_)
    if (gw::Renderer* alive = renderer.get()) alive->setEnabled(true);
}
