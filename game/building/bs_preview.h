#pragma once
// The translucent stand-in of the held block or lift: tints its own copies of its renderers'
// materials and tests its cells for overlap with the world. It lives on the preview object the
// build manager makes and destroys; until it has started (the frame after it was added, and
// only while shown) it neither tints nor reports obstacles.
#include <memory>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Material;
class Renderer;
}  // namespace gw
class bs_Structure;

class bs_preview : public gw::Component {
 public:
  bool obstacleDetected = false;
  gw::Ref<bs_Structure> targetstr;  // none for the lift

  void obsStatus(bool obsD);
  // Tests a box of edge 0.4 on every cell (one box at the pivot for the lift): a tenth short of
  // a cell, so neighbours that only touch face to face do not count; and where the held block
  // stands beyond its cells (a wheel's tread), a box grown by as much against other blocks.
  bool CheckObstacles();

 protected:
  void start() override;

 private:
  void tint(bool obstructed);

  std::vector<std::shared_ptr<gw::Material>> materials;
  gw::Vec3 cellProbe;  // against other blocks: from the held block's colliders when it starts
  bool init = false;
};

// While one lives, the preview shown in the scene and mirror building's plane and ghost are not
// drawn: a picture of the scene shows what is built, not what is about to be. For a drawing made at once, within the
// frame.
class PreviewLeftOut {
 public:
  PreviewLeftOut();
  ~PreviewLeftOut();
  PreviewLeftOut(const PreviewLeftOut&) = delete;
  PreviewLeftOut& operator=(const PreviewLeftOut&) = delete;

 private:
  std::vector<gw::Ref<gw::Renderer>> hidden_;
};
