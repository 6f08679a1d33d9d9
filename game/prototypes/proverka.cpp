/*
 * Colours connected clusters of blocks when Space is pressed. The coroutine enters the Generete's
 * records into `blocks` by cell, then goes through them in entry order: a record not yet marked
 * starts a new cluster with a new colour, and sosedstvo's walk marks its members so that the loop
 * passes over them later.
 */
#include "game/prototypes/proverka.h"

#include <string>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/prototypes/generete.h"

namespace {

bool enterAll(GenCells& blocks, const std::vector<GenPtr>& records) {
  blocks.clear();
  blocks.reserve(records.size());
  for (const GenPtr& record : records) {
    if (!record) continue;
    // Clears the mark of an earlier check; otherwise a second press of Space would find the
    // records marked and colour nothing.
    record->proverka = false;
    if (!blocks.enter(record)) {
      gw::logError("Proverka: two blocks on cell " + std::to_string(record->Position.x) + " " +
                   std::to_string(record->Position.y) + " " + std::to_string(record->Position.z) + "; the check stops");
      return false;
    }
  }
  return true;
}

}  // namespace

void Proverka::update() {
  if (gw::Input::keyDown(gw::KeyCode::Space)) startCoroutine(Start_Proverka());
}

gw::Coroutine Proverka::Start_Proverka() {
  const Generete* grid = gw::findFirstActive<Generete>();
  if (!grid) {
    gw::logWarning("Proverka: the scene has no Generete to check");
    co_return;
  }
  if (!enterAll(blocks, grid->BlockCol)) co_return;
  for (const GenPtr& record : blocks.inEntryOrder()) {
    if (record->proverka) continue;
    // Set before the walk, because sosedstvo's lambda reads the colour from this member.
    a = randomClusterColour();
    sosedstvo(*record, 1);
    gw::logInfo("Proverka");
  }
  // The colouring is already done by now; the wait only puts the closing log line a frame later.
  co_await gw::nextFrame();
  gw::logInfo("Конец проверки");
}

void Proverka::sosedstvo(Gen& infa, int /*id_b*/) {
  walkCluster(
      blocks, infa, [this](const Gen&) { return std::span<const gw::Vec3i>(Napravleniy); },
      [this](Gen& record) {
        // A record whose object is gone or has no renderer is passed over without colouring.
        gw::GameObject* object = record.obj_pos.get();
        if (gw::MeshRenderer* renderer = object ? object->getComponent<gw::MeshRenderer>() : nullptr)
          renderer->material()->setColor(a);
      });
}
