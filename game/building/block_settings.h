#pragma once
// A block's own settings (a motor's power, a rotator's swing, a seat's controls) belong to the
// layers above building. The build history keeps them across undo and redo through this scene
// service, which whoever knows those settings fills in; in a scene where nobody does, a block
// comes back with its template's settings.
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/scene.h"

namespace gw {
class GameObject;
}
class bs_Structure;

class BlockSettingsRecorder : public gw::SceneService {
 public:
  // What was kept of one block, given to the block built again in its place once it is wired.
  class Kept {
   public:
    virtual ~Kept() = default;
    virtual void applyTo(gw::GameObject& object) const = 0;
  };
  using Capture = std::function<std::shared_ptr<const Kept>(const bs_Structure&)>;

  explicit BlockSettingsRecorder(gw::Scene&) {}

  void setCapture(Capture capture) { capture_ = std::move(capture); }
  // Null when nobody records settings in this scene.
  std::shared_ptr<const Kept> capture(const bs_Structure& block) const { return capture_ ? capture_(block) : nullptr; }

 private:
  Capture capture_;
};
