// Engine-internal: the instances of the enabled opaque mesh renderers, kept from frame to frame
// in one batch per (mesh, shader, texture, outline). A renderer is looked at again only after it
// was told of a change (its transform's world pose, its material, its mesh, its switching on or
// off), so a still scene costs nothing to gather and a moving group costs its own renderers.
// Transparent mesh renderers are sorted every frame anyway: they join the renderers() registry,
// which the frame builder walks.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/frame_data.h"

namespace gw {
class Material;
class MeshRenderer;
class Transform;
}  // namespace gw

namespace gw::detail {

class DrawList {
 public:
  struct BatchKey {
    const Mesh* mesh;
    const Shader* shader;
    const Texture* texture;
    bool outlined;
    friend bool operator==(const BatchKey&, const BatchKey&) = default;
  };
  struct BatchKeyHash {
    std::size_t operator()(const BatchKey& key) const;
  };
  struct Batch {
    BatchKey key;
    MeshDraw draw;  // its instance range is the frame's to set
    std::vector<InstanceData> instances;
    std::vector<std::uint32_t> owners;  // the entry of each instance
  };

  DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  void track(MeshRenderer& renderer);
  // transformLive is false from a destructor, where the object's transform may be gone.
  void untrack(MeshRenderer& renderer, bool transformLive = true);
  void changed(const MeshRenderer& renderer);
  // The renderer's drawn material was replaced; the old one is still alive.
  void materialReplaced(const MeshRenderer& renderer);
  void materialChanged(const Material& material);

  // Brings the batches up to date with every change since the last call.
  void sync();
  const std::unordered_map<BatchKey, Batch, BatchKeyHash>& batches() const { return batches_; }

 private:
  struct Entry {
    MeshRenderer* renderer = nullptr;  // null once untracked: freed at the next sync
    std::uint32_t nextOnTransform = 0;
    const Material* material = nullptr;  // whose drawUsers_ hold this entry
    std::uint32_t materialSlot = 0;
    Batch* batch = nullptr;
    std::uint32_t batchSlot = 0;
    bool queued = false;
    bool perFrame = false;  // in the renderers() registry
  };

  static void onWorldStale(std::uint32_t token);
  void queue(std::uint32_t id);
  void place(std::uint32_t id);
  void joinBatch(std::uint32_t id, const BatchKey& key, const MeshDraw& draw);
  void leaveBatch(std::uint32_t id);
  void setPerFrame(std::uint32_t id, bool perFrame);
  void useMaterial(std::uint32_t id, const Material& material);
  void dropMaterial(std::uint32_t id);
  std::uint32_t watcherOf(const Transform& transform) const;
  void stopWatching(std::uint32_t id, Transform& transform);

  std::vector<Entry> entries_ = std::vector<Entry>(1);  // entry 0 is "none"
  std::vector<std::uint32_t> freeEntries_;
  std::vector<std::uint32_t> queue_;
  std::unordered_map<BatchKey, Batch, BatchKeyHash> batches_;
};

// The one list of the running scenes, as the registries are.
DrawList& drawList();

}  // namespace gw::detail
