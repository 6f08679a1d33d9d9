/*
 * Turns a catalogue entry into a template that fills a root object with a tool's meshes, sounds
 * and components. makeToolTemplate picks a builder by the entry's type. The builder hangs its
 * visible pieces under the root through part(), then adds the component that does the work and
 * hands it the clips, callbacks or objects it needs. Object names, layers, tags and the order of
 * children are part of the result, because animation clips and scene queries find the pieces by
 * them.
 */
#include "game/content/tool_templates.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/resources.h"
#include "engine/render/animation.h"
#include "engine/render/animation_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/game_object.h"
#include "game/building/construction_container.h"
#include "game/content/block_templates.h"
#include "game/core/global_constants.h"
#include "game/mechanisms/bs_lift.h"
#include "game/mechanisms/connect_tool.h"
#include "game/player/ui_manager.h"
#include "game/tools/hammer.h"
#include "game/tools/paint_tool.h"

namespace {

using gw::GameObject;
using gw::Quat;
using gw::Vec3;

// Makes one visible piece as a child of `parent`, placed and scaled in the parent's space. It gets
// a renderer but no collider. The new object is returned so that the caller can go on to rotate
// it, set its layer or add a collider.
GameObject& part(GameObject& parent, std::string name, gw::PrimitiveType shape, Vec3 position, Vec3 scale,
                 std::shared_ptr<gw::Material> material) {
  GameObject* object = GameObject::create(std::move(name), &parent.transform());
  object->transform().setLocalPosition(position);
  object->transform().setLocalScale(scale);
  object->addComponent<gw::MeshRenderer>(gw::primitiveMesh(shape), std::move(material));
  return *object;
}

// The connect tool's two sounds: a rising blip when a first node is picked, a short falling
// click when a pick ends.
std::shared_ptr<const gw::AudioClip> connectPickSound() {
  // Synthesised on the first call and then shared by every connect tool. The pitch climbs one
  // octave, from 660 to 1320, within 0.12 s.
  static const auto clip = gw::synthesize("connect_pick", {.waveform = gw::Waveform::Triangle,
                                                           .startFrequency = 660,
                                                           .endFrequency = 1320,
                                                           .duration = 0.12f,
                                                           .decay = 14,
                                                           .volume = 0.7f});
  return clip;
}

std::shared_ptr<const gw::AudioClip> connectEndSound() {
  // Also made once and shared. It drops an octave, from 520 to 260, and is shorter and decays
  // faster than the pick sound, which keeps the two apart by ear.
  static const auto clip = gw::synthesize("connect_end", {.waveform = gw::Waveform::Square,
                                                          .startFrequency = 520,
                                                          .endFrequency = 260,
                                                          .duration = 0.09f,
                                                          .decay = 30,
                                                          .volume = 0.45f});
  return clip;
}

// Held in the right hand: a probe with a glowing tip.
void buildConnectTool(GameObject& root, const CatalogueToolEntry& e) {
  auto* tool = root.addComponent<ConnectTool>();
  tool->s_sel = connectPickSound();
  tool->s_ath = connectEndSound();
  // The interface manager is looked up when the callback runs, not when the tool is built, so the
  // tool holds no pointer that could outlive a scene. Without a manager the request is dropped.
  tool->openRotatorConfig = [](bs_Rotator& rotator) {
    if (UIManager* ui = UIManager::instance().get()) ui->OpenRotatorConfig(rotator);
  };
  tool->openMotorConfig = [](bs_Motor& motor) {
    if (UIManager* ui = UIManager::instance().get()) ui->OpenMotorConfig(motor);
  };
  // The scale applies before the rotation: the 0.15 along the cylinder's y axis becomes its length
  // along z once it is turned 90 degrees about x. That lays the probe along the root's z axis,
  // with the tip beyond its centre at z 0.32.
  part(root, "Probe", gw::PrimitiveType::Cylinder, {0, 0, 0.15f}, {0.04f, 0.15f, 0.04f},
       colouredMaterial("#3a3a3a", "probe"))
      .transform()
      .setLocalRotation(Quat::euler(90, 0, 0));
  part(root, "Tip", gw::PrimitiveType::Sphere, {0, 0, 0.32f}, Vec3::one() * 0.06f, colouredMaterial(e.color, "tip"));
}

// Draws the pivot to -35 degrees by 0.12 s, whips it through 105 degrees to +70 by 0.22 s, then
// eases back by 0.45 s. The last key has to be the rest pose, because the idle clip has no
// rotation keys that would straighten the hammer afterwards. The keys find their target by the
// name "Pivot", which must match the child made in buildHammer.
std::shared_ptr<const gw::AnimationClip> hammerAttack() {
  auto clip = std::make_shared<gw::AnimationClip>("hammer_attack", gw::WrapMode::Once);
  clip->addRotationKey("Pivot", 0.0f, Quat::identity());
  clip->addRotationKey("Pivot", 0.12f, Quat::euler(-35, 0, 0));
  clip->addRotationKey("Pivot", 0.22f, Quat::euler(70, 0, 0));
  clip->addRotationKey("Pivot", 0.45f, Quat::identity());
  return clip;
}

// A slow bob: up 0.015 in the first second and down again in the next. The first and last keys are
// equal, so the loop restarts without a jump.
std::shared_ptr<const gw::AnimationClip> hammerIdle() {
  auto clip = std::make_shared<gw::AnimationClip>("hammer_idle", gw::WrapMode::Loop);
  clip->addPositionKey("Pivot", 0.0f, {0, 0, 0});
  clip->addPositionKey("Pivot", 1.0f, {0, 0.015f, 0});
  clip->addPositionKey("Pivot", 2.0f, {0, 0, 0});
  return clip;
}

// The swing turns "Pivot" about its x axis; its sounds are the resources "Sounds/hammer_swing"
// and "Sounds/hammer_hit".
void buildHammer(GameObject& root, const CatalogueToolEntry& e) {
  // Handle and head both hang from the pivot, so one animated object moves the whole hammer while
  // the root keeps the place its holder gives it.
  GameObject* pivot = GameObject::create("Pivot", &root.transform());
  part(*pivot, "Handle", gw::PrimitiveType::Cylinder, {0, 0.15f, 0}, {0.05f, 0.18f, 0.05f},
       colouredMaterial(e.color, "handle"));
  part(*pivot, "Head", gw::PrimitiveType::Cube, {0, 0.36f, 0}, {0.22f, 0.1f, 0.1f},
       colouredMaterial("#9aa0a8", "head"));
  auto* animation = root.addComponent<gw::Animation>();
  animation->addClip(hammerAttack());
  animation->addClip(hammerIdle());
  animation->setDefaultClip("hammer_idle");
  auto* audio = root.addComponent<gw::AudioSource>();
  // Nothing should sound merely because the hammer appears; its two clips go to the Hammer
  // component below.
  audio->setPlayOnAwake(false);
  auto* hammer = root.addComponent<Hammer>();
  hammer->s_hit = gw::Resources::load<const gw::AudioClip>("Sounds/hammer_hit");
  // The field says miss and the resource says swing; they are the same sound.
  hammer->s_miss = gw::Resources::load<const gw::AudioClip>("Sounds/hammer_swing");
}

// Held like the connect tool's probe: a wooden handle, a metal ferrule and bristles that show the
// brush's colour.
void buildPaintTool(GameObject& root, const CatalogueToolEntry& e) {
  auto* tool = root.addComponent<PaintTool>();
  // The same quarter turn as the connect tool's probe: it lays the cylinder's length along z. The
  // ferrule and bristles are cubes sized directly in the root's axes, so they need no rotation.
  const Quat along = Quat::euler(90, 0, 0);
  part(root, "Handle", gw::PrimitiveType::Cylinder, {0, 0, 0.1f}, {0.035f, 0.12f, 0.035f},
       colouredMaterial("#8a6a4a", "handle"))
      .transform()
      .setLocalRotation(along);
  part(root, "Ferrule", gw::PrimitiveType::Cube, {0, 0, 0.25f}, {0.07f, 0.04f, 0.06f},
       colouredMaterial("#9aa0a8", "ferrule"));
  GameObject& bristles = part(root, "Bristles", gw::PrimitiveType::Cube, {0, 0, 0.31f}, {0.065f, 0.03f, 0.08f},
                              colouredMaterial(e.color, "bristles"));
  // The tool is given the bristles' renderer alone, so handle and ferrule are not reached through
  // `tip`. Until it is changed, the bristles show the entry's colour.
  tool->tip = bristles.getComponent<gw::MeshRenderer>();
}

// The lift: the mover (child 0) carries the platform (its child 0) with the construction
// container and a deck tagged "lift" on the build layer; the column (child 1) stands from the
// ground to the mover and is what the player's lift ray (layer 12) looks for. The deck's top is
// a hair above the platform's origin, so a block built on it stands on the origin and clears
// the deck in the overlap test.
void buildLift(GameObject& root, const CatalogueToolEntry& e) {
  // Used for both the mover's height and the column's size, so the two stay joined: the column is
  // centred at 0.375 and 0.75 tall, reaching from 0 up to the mover.
  constexpr float kStartHeight = 0.75f;
  constexpr float kDeckThickness = 0.08f;
  // Children are numbered in the order they are created, so the mover must come before the column
  // to be child 0.
  GameObject* mover = GameObject::create("Mover", &root.transform());
  mover->transform().setLocalPosition({0, kStartHeight, 0});
  GameObject* platform = GameObject::create("Platform", &mover->transform());
  platform->addComponent<ConstructionContainer>();
  GameObject* deck = GameObject::create("Deck", &platform->transform());
  deck->setLayer(GlobalConstants::buildLayerIndex);
  deck->setTag("lift");
  // The collider sits on the deck object itself, so what a query hits carries the tag and the
  // build layer. The deck is left unscaled and the size is given here; the "Look" child repeats it
  // for the mesh.
  deck->addComponent<gw::BoxCollider>(gw::BoxColliderDef{.size = {3, kDeckThickness, 3}});
  part(*deck, "Look", gw::PrimitiveType::Cube, {}, {3, kDeckThickness, 3}, colouredMaterial(e.color, "deck"))
      .setLayer(GlobalConstants::buildLayerIndex);

  GameObject& column = part(root, "Column", gw::PrimitiveType::Cube, {0, kStartHeight / 2, 0},
                            {0.5f, kStartHeight, 0.5f}, colouredMaterial("#505860", "column"));
  // The column has a layer of its own: a query with the build mask (512) passes it by, and the
  // lift ray's mask (4096) passes the deck by. Both carry the tag "lift".
  column.setLayer(GlobalConstants::liftSensorLayerIndex);
  column.setTag("lift");
  // No size is given, unlike for the deck, because the column's own transform already carries its
  // scale.
  column.addComponent<gw::BoxCollider>();

  auto* lift = root.addComponent<bs_Lift>();
  lift->mover = mover;
  lift->mountvis = &column;
}

}  // namespace

// Types are compared exactly, including case, and an unknown one gives null just as the empty tool
// does, so callers must check the result. Each lambda captures the entry by value, so the template
// stays usable after the caller's entry is gone.
gw::TemplateRef makeToolTemplate(const CatalogueToolEntry& entry) {
  if (entry.type == "ConnectTool")
    return std::make_shared<const gw::Template>(entry.name,
                                                [entry](GameObject& root) { buildConnectTool(root, entry); });
  if (entry.type == "Hammer")
    return std::make_shared<const gw::Template>(entry.name, [entry](GameObject& root) { buildHammer(root, entry); });
  if (entry.type == "Paint")
    return std::make_shared<const gw::Template>(entry.name, [entry](GameObject& root) { buildPaintTool(root, entry); });
  if (entry.type == "Lift")
    return std::make_shared<const gw::Template>(entry.name, [entry](GameObject& root) { buildLift(root, entry); });
  return nullptr;
}
