#pragma once
// Mirror building: a plane through one cell of a group, across the group's x or z axis. While it
// is on, every block or bearing the player places against (or removes from) that group, or the
// groups hinged on it, gets its mirror image placed (or removed) as well: blocks keep their
// shape by orientation, bearings turn the other way, and what lies on the plane is built once.
// A mirror image that does not fit is left out, and the ghost at its place turns red.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/scene/object.h"

namespace gw {
class GameObject;
class Material;
}  // namespace gw
class BuildManager;
class bs_Group;
class bs_Structure;

class MirrorBuilding {
 public:
  enum class Axis { Off, X, Z };

  explicit MirrorBuilding(BuildManager& owner) : owner_(owner) {}

  struct Face {
    bs_Structure* block = nullptr;
    int part = -1;
    gw::Vec3i dir;
  };

  Axis axis() const { return planeGroup_ ? axis_ : Axis::Off; }
  bs_Group* planeGroup() const { return planeGroup_.get(); }
  // The cell the plane runs through, in the group's grid.
  gw::Vec3i planeKey() const { return planeKey_; }
  const gw::GameObject* ghostObject() const { return ghost_.get(); }
  // What it shows in the scene while building (the plane, the image's ghost).
  std::vector<gw::GameObject*> guides() const;
  // Whether the mirror image of the preview would fit (true when there is none to place).
  bool ghostFits() const { return ghostFits_; }

  // "Mirror" pressed this frame: off, then across x through the aimed block's cell, then
  // across z, then off.
  void handleInput();
  void toggle(bs_Structure* aimed, int partID);
  void turnOff();

  // Right after the player built `placed` against `S`'s part `partID`, face `dir` (S's axes),
  // or mounted a bearing there.
  void mirrorPlacement(const bs_Structure& S, int partID, gw::Vec3i dir, const bs_Structure& placed);
  void mirrorBearingPlacement(const bs_Structure& S, int partID, gw::Vec3i dir);
  // Removal: the image is found before the player's block or bearing goes, and removed after.
  bs_Structure* mirroredBlock(const bs_Structure& block) const;
  void removeMirrored(bs_Structure& image);
  std::optional<Face> mirroredBearing(const bs_Structure& S, int partID, gw::Vec3i dir) const;
  void removeMirrored(const Face& bearing);

  // After each preview update: the ghost of the mirror image, green where it fits, red where not.
  void followPreview();
  void hideGhost();

  gw::Vec3 mirrorPoint(gw::Vec3 world) const;
  gw::Vec3 mirrorDirection(gw::Vec3 world) const;
  // The rotation of the mirror image of a block turned by `world`: the reflected rotation, turned
  // half a turn about the block's up where the plane is across z, so that a block symmetric about
  // its own x axis (a slope, a seat) comes out as its mirror image.
  gw::Quat mirrorRotation(gw::Quat world) const;

 private:
  struct Image {
    gw::Vec3 position;
    gw::Quat rotation;
  };

  // The face the mirror image of S's face (part, dir) is: on the block found at the mirrored cell.
  std::optional<Face> mirrorFace(const bs_Structure& S, int partID, gw::Vec3i dir) const;
  Image imageOf(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation) const;
  bool onPlane(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation, const Image& image) const;
  bool fits(const bs_Structure& shape, const Image& image, const Face& face) const;
  bool covers(const bs_Structure& block) const;
  void showPlane();
  void showGhost(const bs_Structure& S, int partID, gw::Vec3i dir, const bs_Structure& held, gw::Vec3 position,
                 gw::Quat rotation);
  gw::GameObject& ghost();

  BuildManager& owner_;
  Axis axis_ = Axis::Off;
  gw::Ref<bs_Group> planeGroup_;
  gw::Vec3i planeKey_;
  std::size_t plannedBlocks_ = 0;  // the group's size when the plane was last laid out
  gw::Ref<gw::GameObject> plane_;
  gw::Ref<gw::GameObject> ghost_;
  std::shared_ptr<gw::Material> fitsTint_;
  std::shared_ptr<gw::Material> collidesTint_;
  bool ghostFits_ = true;
  bool mirroring_ = false;  // the mirror image's own placement is not mirrored again
};
