/*
 * Turns presses and holds of "Use" into wiring between two connections. The press itself picks, so
 * a long press first acts as a pick, and its release then cancels that pick and opens a
 * configuration window. tmpFirstConSel holds the first pick and tmpPreviewConnectLine the wire
 * drawn from it; pick and longPress keep the two in step, and fixedUpdate redraws the wire while
 * both exist. Aiming goes through the build manager's ray, on the connections layer for nodes and
 * on the build layer for blocks.
 */
#include "game/mechanisms/connect_tool.h"

#include "engine/audio/audio_source.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/build_manager.h"
#include "game/core/global_constants.h"
#include "game/mechanisms/bs_drive.h"

namespace {

constexpr float kVolume = 0.4f;

// The build manager's camera ray; false without a manager or without a hit.
bool lookRay(std::int32_t mask, gw::RaycastHit& hit) {
  const BuildManager* manager = BuildManager::instance().get();
  // The collider is tested here because onAimedBlock dereferences it without a check.
  return manager && manager->RCC(hit, mask) && hit.collider;
}

// What a hit collider belongs to: the block (or bearing) that is its parent object.
template <class T>
T* onAimedBlock(const gw::RaycastHit& hit) {
  const gw::Transform* parent = hit.collider->transform().parent();
  // A collider on a root object has no parent and so belongs to no block.
  return parent ? parent->gameObject().getComponent<T>() : nullptr;
}

}  // namespace

void ConnectTool::onEnable() {
  if (!_as) _as = gameObject().addComponent<gw::AudioSource>();
  _as->setVolume(kVolume);
  _as->setPlayOnAwake(false);
}

void ConnectTool::update() {
  if (gw::VirtualInput::buttonDown("SwitchRotation")) switchRotation();
  if (gw::VirtualInput::buttonDown("Use")) {
    pick();
    usePressTime = 0;
  } else if (gw::VirtualInput::button("Use")) {
    // Counting starts with the first frame after the press: at 0.2 s a frame, one held frame gives
    // 0.2 and stays a short press, while two give 0.4 and pass kLongPress.
    usePressTime += gw::Time::deltaTime();
  } else if (gw::VirtualInput::buttonUp("Use") && usePressTime > kLongPress) {
    longPress();
  }
}

void ConnectTool::switchRotation() {
  gw::RaycastHit hit;
  if (!lookRay(GlobalConstants::ConnectionsLayer, hit)) return;
  if (bs_Bearing* bearing = onAimedBlock<bs_Bearing>(hit)) bearing->SwitchInverse();
}

void ConnectTool::pick() {
  // A collider on the connections layer that belongs to no connection leaves the pick alone;
  // only a miss drops it.
  if (gw::RaycastHit hit; lookRay(GlobalConstants::ConnectionsLayer, hit)) {
    bs_Connection* picked = onAimedBlock<bs_Connection>(hit);
    if (!picked) return;
    if (!tmpFirstConSel) {
      tmpFirstConSel = picked;
      createPreviewWire();
      return;
    }
    // Picking the first node again tries no connection; like a miss or a finished attempt, it goes
    // on to the clearing below.
    if (picked != tmpFirstConSel.get())
      gw::logInfo(tmpFirstConSel->TryConnect(*picked) ? "connect ok" : "connect fail");
  }
  tmpFirstConSel = nullptr;
  removePreviewWire();
}

void ConnectTool::longPress() {
  tmpFirstConSel = nullptr;
  usePressTime = 0;
  removePreviewWire();
  // A null drive fails both casts, so a long press aimed at anything else opens no window, though
  // the pick has already ended.
  bs_Drive* drive = aimedDrive();
  if (auto* rotator = dynamic_cast<bs_Rotator*>(drive); rotator && openRotatorConfig) openRotatorConfig(*rotator);
  if (auto* motor = dynamic_cast<bs_Motor*>(drive); motor && openMotorConfig) openMotorConfig(*motor);
}

bs_Drive* ConnectTool::aimedDrive() {
  gw::RaycastHit hit;
  if (!lookRay(GlobalConstants::buildLayer, hit)) return nullptr;
  const bs_Connection* connection = onAimedBlock<bs_Connection>(hit);
  if (!connection) return nullptr;
  // The connection's type decides which component is looked up on the same parent object; if that
  // component is absent the result is null as well.
  if (connection->type == ConnectTypes::Rotator) return onAimedBlock<bs_Rotator>(hit);
  if (connection->type == ConnectTypes::Motor) return onAimedBlock<bs_Motor>(hit);
  return nullptr;
}

void ConnectTool::createPreviewWire() {
  if (!tmpPreviewConnectLine) {
    gw::GameObject* preview = gw::GameObject::create("cc_prev");
    preview->setLayer(GlobalConstants::ConnectionsLayerIndex);
    tmpPreviewConnectLine = &bs_Connection::AddWireLine(*preview);
  }
  play(s_sel);
}

void ConnectTool::removePreviewWire() {
  if (gw::LineRenderer* line = tmpPreviewConnectLine.get()) {
    line->setEnabled(false);  // its object goes at the end of the frame; hide it now
    gw::destroy(&line->gameObject());
  }
  tmpPreviewConnectLine = nullptr;
  play(s_ath);
}

// From the first pick's node to a point one unit in front of the camera.
void ConnectTool::fixedUpdate() {
  gw::LineRenderer* line = tmpPreviewConnectLine.get();
  const gw::GameObject* node = tmpFirstConSel ? tmpFirstConSel->node.get() : nullptr;
  const gw::Camera* camera = gw::Camera::main();
  // With any of the three gone, the wire keeps the positions it had.
  if (!line || !node || !camera) return;
  const gw::Transform& view = camera->transform();
  line->setPositions({node->transform().position(), view.position() + view.forward()});
}

void ConnectTool::play(const std::shared_ptr<const gw::AudioClip>& clip) {
  if (gw::AudioSource* source = _as.get(); source && clip) source->playOneShot(clip);
}
