/*
 * Flies the camera and places or removes free-standing blocks under the mouse, with a preview of
 * the selected template. The start makes one preview per template; blocks_ runs parallel to
 * BlockList, and typeInstantiete indexes both. Each update moves the camera first, casts the ray
 * from the new view, handles clicks and places the preview. The keys are read last, so E and Space
 * affect placement from the next frame on.
 */
#include "game/prototypes/craft_sys.h"

#include <string>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/prototypes/build_aim.h"
#include "game/prototypes/half_grid.h"
#include "game/prototypes/rig_motion.h"

namespace {

using TypeBlock = PropertiesBlock::TypeBlock;

constexpr float kHalf = 0.5f;

const BlockINF* infoOf(const gw::TemplateRef& block) {
  return block ? block->prototype().getComponent<BlockINF>() : nullptr;
}

// Only copies this builder placed go on a right click: the ground and the scene stay.
bool isPlacedBlock(const gw::GameObject& object) { return object.getComponent<BlockINF>() != nullptr; }

}  // namespace

// Each row shifts by half the connector, with one or two of its components halved again; the
// rows are tried in this order and the first that fits wins.
gw::Vec3 CraftSys::GetPosition(gw::Vec3 n, gw::Vec3i connect) {
  const gw::Vec3 c = connect.toVec3();
  if (n.x > kHalf) return gw::Vec3{c.z, c.x, c.y / 2} / 2;
  // For a top face, n = (0, 1, 0), and the connector (1, 0, 1) this gives (0.5, 1, 0) / 2 = (0.25,
  // 0.5, 0).
  if (n.y > kHalf) return gw::Vec3{c.x / 2, c.z, c.y / 2} / 2;
  if (n.z > kHalf) return gw::Vec3{c.x, c.y, c.z} / 2;
  if (n.x < -kHalf) return gw::Vec3{-c.z, c.x / 2, c.y / 2} / 2;
  if (n.y < -kHalf) {
    gw::logInfo("Minus");
    return gw::Vec3{c.x / 2, -c.z, c.y / 2} / 2;
  }
  if (n.z < -kHalf) return gw::Vec3{c.x / 2, c.y / 2, -c.z} / 2;
  // A unit normal has at least one component of size 0.577 or more, so it matches a row above;
  // only a shorter vector, such as zero, gets here.
  return gw::Vec3::zero();
}

void CraftSys::start() {
  readLook(gw::Camera::main() ? gw::Camera::main()->transform() : transform(), yaw, pitch);
  makePreviews();
  showOnly(typeInstantiete);
}

// Before start has filled blocks_ there is nothing to show, which is why start calls showOnly
// itself.
void CraftSys::onEnable() { showOnly(typeInstantiete); }
// No preview has the index -1, so all of them are hidden.
void CraftSys::onDisable() { showOnly(-1); }

// A missing "While" material leaves a preview in its own colours, with a log line.
void CraftSys::makePreviews() {
  gw::GameObject& holder = *gw::GameObject::create("Previews");
  const std::shared_ptr<gw::Material> translucent = gw::Resources::load<gw::Material>(kPreviewMaterial);
  if (!translucent) gw::logWarning(std::string("No material '") + kPreviewMaterial + "' for the block previews");
  for (const gw::TemplateRef& block : BlockList) {
    if (!block) {
      // An empty entry keeps the later previews at the index of their template.
      blocks_.emplace_back();
      continue;
    }
    gw::GameObject* copy = gw::instantiate(*block, {}, gw::Quat::identity(), &holder.transform());
    if (const BlockINF* info = copy->getComponent<BlockINF>())
      for (const auto& renderer : info->Renders) {
        if (!renderer) continue;
        if (translucent) renderer->setSharedMaterial(translucent);
        // With its collider on, the preview would stop the mouse ray and become the target itself.
        if (auto* collider = renderer->gameObject().getComponent<gw::Collider>()) collider->setEnabled(false);
      }
    blocks_.emplace_back(copy);
  }
}

void CraftSys::showOnly(int index) {
  for (int i = 0; i < static_cast<int>(blocks_.size()); ++i)
    if (gw::GameObject* preview = blocks_[i].get()) preview->setActive(i == index);
}

gw::TemplateRef CraftSys::selectedTemplate() const {
  const bool valid = typeInstantiete >= 0 && typeInstantiete < static_cast<int>(BlockList.size());
  return valid ? BlockList[typeInstantiete] : nullptr;
}

const BlockINF* CraftSys::selectedInfo() const { return infoOf(selectedTemplate()); }

gw::GameObject* CraftSys::selectedPreview() const {
  const bool valid = typeInstantiete >= 0 && typeInstantiete < static_cast<int>(blocks_.size());
  return valid ? blocks_[typeInstantiete].get() : nullptr;
}

// Wraps at the end of the list, whatever its length.
void CraftSys::selectNext() {
  if (BlockList.empty()) return;
  typeInstantiete = (typeInstantiete + 1) % static_cast<int>(BlockList.size());
  showOnly(typeInstantiete);
}

void CraftSys::update() {
  gw::Camera* camera = gw::Camera::main();
  if (!camera) return;
  gw::Transform& mover = camera->transform();
  flyStep(mover, gw::Input::axis("Vertical"), gw::Input::axis("Horizontal"));
  mouseLook(mover, yaw, pitch);

  gw::RaycastHit hit;
  gw::Ray ray;
  // Over a widget the preview still follows the mouse, but clicks build and remove nothing.
  const bool overUi = mouseOverUi();
  if (mouseRaycast(kReach, hit, &ray)) {
    if (!overUi) onHit(hit);
    placePreview(hit);
  } else {
    // The ray is filled in on a miss as well, because the camera was checked above. The block then
    // goes to the snapped point at kReach, in the rotation of its template, since there is no face
    // to align with.
    const gw::Vec3 spot = snapTowardZero(ray.getPoint(kReach));
    if (gw::GameObject* preview = selectedPreview()) preview->transform().setPosition(spot);
    const gw::TemplateRef block = selectedTemplate();
    if (block && !overUi && gw::Input::mouseButtonUp(gw::MouseButton::Left))
      gw::instantiate(*block, spot, block->prototype().transform().rotation());
  }
  if (gw::Input::keyDown(gw::KeyCode::E)) rotationConnect = !rotationConnect;
  if (gw::Input::keyDown(gw::KeyCode::Space)) selectNext();
}

void CraftSys::onHit(const gw::RaycastHit& hit) {
  gw::GameObject& target = hit.collider->gameObject();
  if (gw::Input::mouseButtonUp(gw::MouseButton::Left))
    place(hit);
  else if (gw::Input::mouseButtonUp(gw::MouseButton::Right) && isPlacedBlock(target))
    gw::destroy(&target);
}

void CraftSys::place(const gw::RaycastHit& hit) {
  const gw::TemplateRef block = selectedTemplate();
  const BlockINF* info = infoOf(block);
  if (!info) return;
  gw::Vec3 position = hit.collider->gameObject().transform().position();
  // One and Other go half a unit out from the centre of the hit object: (0, 1, 0) hit with normal
  // (1, 0, 0) gives (0.5, 1, 0). Wheel stays at the centre.
  if (info->TypeBlock_ == TypeBlock::One || info->TypeBlock_ == TypeBlock::Other) position = position + hit.normal / 2;
  gw::instantiate(*block, position, gw::Quat::lookRotation(hit.normal));
}

void CraftSys::placePreview(const gw::RaycastHit& hit) {
  gw::logInfo(vectorText(hit.normal));
  const BlockINF* info = selectedInfo();
  gw::GameObject* preview = selectedPreview();
  if (!info || !preview) return;
  gw::Vec3 position = hit.collider->gameObject().transform().position();
  gw::Quat rotation = gw::Quat::lookRotation(hit.normal);
  if (info->TypeBlock_ == TypeBlock::One || info->TypeBlock_ == TypeBlock::Other) position = position + hit.normal / 2;
  // front() needs a non-empty list, so emptiness is tested before it is called; connectors after
  // the first are not read.
  if (info->TypeBlock_ == TypeBlock::Other && rotationConnect && !info->Conectors.empty()) {
    // Added to the half step above: Bracket on a top face ends at the hit object's centre plus
    // (0.25, 1, 0), turned to a fixed direction instead of along the normal.
    position = position + GetPosition(hit.normal, info->Conectors.front());
    rotation = gw::Quat::lookRotation(gw::Vec3::back());
  }
  preview->transform().setPositionAndRotation(position, rotation);
}
