/*
 * Keeps the batches of opaque mesh instances current by redoing only the renderers that changed. A
 * tracked renderer gets an entry id, and its transform's watch token, its material's user list and
 * its batch's owner list all refer to it by that id. Changes reported through any of them merely
 * queue the id; sync() later hands each queued id to place(), which reads the renderer's present
 * state and moves or rewrites its instance. User and owner lists are unordered: removal fills the
 * gap with the last element and corrects that element's stored slot.
 */
#include "engine/render/detail/draw_list.h"

#include <algorithm>
#include <functional>

#include "engine/render/detail/scene_registries.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace gw::detail {

// Equal keys must hash alike, so this uses the same four members that operator== compares. The
// multipliers keep the shader and texture from cancelling each other under xor; a collision costs
// only an extra comparison.
std::size_t DrawList::BatchKeyHash::operator()(const BatchKey& key) const {
  const std::hash<const void*> h;
  return h(key.mesh) ^ (h(key.shader) * 31) ^ (h(key.texture) * 1031) ^ (key.outlined ? 7919 : 0);
}

DrawList& drawList() {
  static DrawList list;
  return list;
}

DrawList::DrawList() { Transform::setWorldWatchHook(&DrawList::onWorldStale); }

void DrawList::onWorldStale(std::uint32_t token) {
  DrawList& list = drawList();
  // Walks the chain of renderers sharing the transform. A leftover token may be out of range or
  // name a freed entry, which ends the walk; if it names another object's renderer, that one is
  // just placed again.
  for (std::uint32_t id = token; id != 0 && id < list.entries_.size(); id = list.entries_[id].nextOnTransform) {
    if (!list.entries_[id].renderer) return;
    list.queue(id);
  }
}

void DrawList::queue(std::uint32_t id) {
  Entry& entry = entries_[id];
  // The flag holds an id to one place in the queue, however many changes arrive before the next
  // sync.
  if (entry.queued) return;
  entry.queued = true;
  queue_.push_back(id);
}

// A transform's token names the first of its renderers' entries; a token left behind by a
// renderer destroyed without being switched off names nothing, or another object's renderer.
std::uint32_t DrawList::watcherOf(const Transform& transform) const {
  const std::uint32_t id = transform.worldWatch();
  if (id == 0 || id >= entries_.size()) return 0;
  const MeshRenderer* renderer = entries_[id].renderer;
  return renderer && &renderer->transform() == &transform ? id : 0;
}

void DrawList::track(MeshRenderer& renderer) {
  // Id 0 means untracked, so tracking twice does nothing. Real ids start at 1 because entry 0 is
  // reserved.
  if (renderer.drawEntry_ != 0) return;
  std::uint32_t id;
  if (freeEntries_.empty()) {
    id = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    id = freeEntries_.back();
    freeEntries_.pop_back();
  }
  renderer.drawEntry_ = id;
  Entry& entry = entries_[id];
  entry.renderer = &renderer;
  Transform& transform = renderer.transform();
  // The new entry goes to the front of the transform's chain, so the old first must be read before
  // the token is overwritten. With 3 watching, tracking 5 gives token 5 and the chain 5, 3.
  entry.nextOnTransform = watcherOf(transform);
  transform.setWorldWatch(id);
  useMaterial(id, renderer.drawnMaterial());
  queue(id);
}

void DrawList::stopWatching(std::uint32_t id, Transform& transform) {
  const std::uint32_t first = watcherOf(transform);
  if (first == id) {
    transform.setWorldWatch(entries_[id].nextOnTransform);
    return;
  }
  // The chain links one way only, so the predecessor has to be searched for: removing 3 from 5, 3,
  // 2 links 5 straight to 2.
  for (std::uint32_t at = first; at != 0; at = entries_[at].nextOnTransform) {
    if (entries_[at].nextOnTransform != id) continue;
    entries_[at].nextOnTransform = entries_[id].nextOnTransform;
    return;
  }
}

// What the entry drew stays in its batch until the next sync, so a frame already gathered keeps
// what it points at.
void DrawList::untrack(MeshRenderer& renderer, bool transformLive) {
  const std::uint32_t id = renderer.drawEntry_;
  if (id == 0) return;
  // Unlinking and leaving the registry both read entry.renderer, so they come before it is nulled.
  // The id becomes reusable only when place() frees it at the next sync.
  if (transformLive) stopWatching(id, renderer.transform());
  dropMaterial(id);
  setPerFrame(id, false);
  Entry& entry = entries_[id];
  entry.renderer = nullptr;
  entry.nextOnTransform = 0;
  renderer.drawEntry_ = 0;
  queue(id);
}

void DrawList::changed(const MeshRenderer& renderer) {
  if (renderer.drawEntry_ != 0) queue(renderer.drawEntry_);
}

void DrawList::materialReplaced(const MeshRenderer& renderer) {
  const std::uint32_t id = renderer.drawEntry_;
  if (id == 0) return;
  // The old material is found through the entry, since the renderer already returns the new one.
  dropMaterial(id);
  useMaterial(id, renderer.drawnMaterial());
  queue(id);
}

void DrawList::materialChanged(const Material& material) {
  for (std::uint32_t id : material.drawUsers_) queue(id);
}

void DrawList::useMaterial(std::uint32_t id, const Material& material) {
  Entry& entry = entries_[id];
  entry.material = &material;
  entry.materialSlot = static_cast<std::uint32_t>(material.drawUsers_.size());
  material.drawUsers_.push_back(id);
}

void DrawList::dropMaterial(std::uint32_t id) {
  Entry& entry = entries_[id];
  if (!entry.material) return;
  auto& users = entry.material->drawUsers_;
  // The last user takes the vacated slot: dropping 4 from {4, 7, 9} leaves {9, 7}, and 9's slot
  // becomes 0. If the entry is itself the last, it is copied onto itself and then popped.
  const std::uint32_t moved = users.back();
  users[entry.materialSlot] = moved;
  entries_[moved].materialSlot = entry.materialSlot;
  users.pop_back();
  entry.material = nullptr;
}

void DrawList::setPerFrame(std::uint32_t id, bool perFrame) {
  Entry& entry = entries_[id];
  // Keeps a renderer from being added to the registry twice or removed without having been added.
  if (entry.perFrame == perFrame) return;
  entry.perFrame = perFrame;
  if (perFrame)
    renderers().add(entry.renderer);
  else
    renderers().remove(entry.renderer);
}

void DrawList::sync() {
  // place() queues nothing, so the list holds still while it is walked.
  for (std::uint32_t id : queue_) {
    Entry& entry = entries_[id];
    if (!entry.queued) continue;
    entry.queued = false;
    place(id);
  }
  queue_.clear();
}

void DrawList::place(std::uint32_t id) {
  Entry& entry = entries_[id];
  const MeshRenderer* renderer = entry.renderer;
  if (!renderer) {
    leaveBatch(id);
    freeEntries_.push_back(id);
    return;
  }
  const Material& material = renderer->drawnMaterial();
  const Shader& shader = material.shader();
  const std::shared_ptr<const Mesh>& mesh = renderer->mesh();
  const bool transparent = shader.isTransparent();
  // A transparent renderer with a mesh is drawn through the registry, an opaque one through a
  // batch, and one without a mesh through neither. Switching between them takes effect here.
  setPerFrame(id, mesh && transparent);
  if (!mesh || transparent) {
    leaveBatch(id);
    return;
  }
  const BatchKey key{mesh.get(), &shader, material.mainTexture().get(), material.outlined()};
  // Only a different mesh, shader, texture or outline moves the instance to another batch. A new
  // pose or colour leaves the key equal, and the instance is rewritten in its slot.
  if (entry.batch && !(entry.batch->key == key)) leaveBatch(id);
  if (!entry.batch) joinBatch(id, key, {mesh, material.mainTexture(), &shader, material.outlined(), 0, 0});
  entry.batch->instances[entry.batchSlot] = instanceOf(material, renderer->transform().localToWorldMatrix());
}

void DrawList::joinBatch(std::uint32_t id, const BatchKey& key, const MeshDraw& draw) {
  Batch& batch = batches_[key];
  if (batch.owners.empty()) {
    batch.key = key;
    // The first owner supplies the shared draw. Its shared pointers keep the mesh and texture
    // alive, so the raw addresses in the key cannot be reused by others while the batch exists.
    batch.draw = draw;
  }
  Entry& entry = entries_[id];
  // Growing an unordered_map does not move its elements, so this pointer holds until the batch is
  // erased.
  entry.batch = &batch;
  entry.batchSlot = static_cast<std::uint32_t>(batch.owners.size());
  batch.owners.push_back(id);
  batch.instances.emplace_back();
}

// An emptied batch goes, and lets its mesh go with it.
void DrawList::leaveBatch(std::uint32_t id) {
  Entry& entry = entries_[id];
  Batch* batch = entry.batch;
  if (!batch) return;
  const std::uint32_t moved = batch->owners.back();
  batch->owners[entry.batchSlot] = moved;
  // Owners and instances are parallel lists and must be changed in step. With owners {2, 6, 8},
  // removing 2 moves 8 and its instance to slot 0.
  batch->instances[entry.batchSlot] = batch->instances.back();
  entries_[moved].batchSlot = entry.batchSlot;
  batch->owners.pop_back();
  batch->instances.pop_back();
  entry.batch = nullptr;
  if (batch->owners.empty()) batches_.erase(batch->key);
}

}  // namespace gw::detail
