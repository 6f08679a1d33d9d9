/*
 * Runs the hammer's swing as a coroutine: update starts it on a press, the hit test follows after
 * a short delay, and the result picks the sound. The flag `ready` links the two, since it is false
 * for the whole swing and so blocks a second one.
 */
#include "game/tools/hammer.h"

#include "engine/audio/audio_source.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animation.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/core/global_constants.h"

void Hammer::start() {
  gw::AudioSource* source = gameObject().getComponent<gw::AudioSource>();
  // A hammer object without an audio source gets one here, so playSound has something to play
  // through.
  if (!source) source = gameObject().addComponent<gw::AudioSource>();
  source->setPlayOnAwake(false);
  _as = source;
  anim = gameObject().getComponent<gw::Animation>();
}

void Hammer::update() {
  if (ready && gw::VirtualInput::buttonDown("Use")) startCoroutine(swing());
}

gw::Coroutine Hammer::swing() {
  // Cleared before the first wait, so a press on a later frame of the swing starts nothing.
  ready = false;
  playClip("hammer_attack");
  co_await gw::seconds(kHitDelay);
  playSound(strike() ? s_hit : s_miss);
  co_await gw::seconds(kRecovery);
  ready = true;
  playClip("hammer_idle");
}

bool Hammer::strike() const {
  const gw::Camera* camera = gw::Camera::main();
  if (!camera) return false;
  const gw::Vec3 origin = camera->transform().position();
  const gw::Vec3 direction = camera->transform().forward();
  gw::RaycastHit hit;
  // Only colliders on the build layer count, up to kReach from the camera.
  if (!gw::Physics::sphereCast(origin, kHitRadius, direction, hit, kReach,
                               static_cast<gw::LayerMask>(GlobalConstants::buildLayer)))
    return false;
  // A force, not an impulse: it acts during the next physics step only.
  if (gw::Rigidbody* body = hit.rigidbody.get()) body->addForceAtPosition(direction * force, hit.point);
  // A collider without a rigidbody is not pushed but still counts as a hit, so s_hit plays.
  return true;
}

void Hammer::playClip(const char* name) const {
  if (gw::Animation* animation = anim.get()) animation->play(name);
}

void Hammer::playSound(const std::shared_ptr<const gw::AudioClip>& clip) const {
  if (gw::AudioSource* source = _as.get(); source && clip) source->playOneShot(clip);
}
