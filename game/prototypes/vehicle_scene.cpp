// The block-list vehicle's scene: the vehicle (F launches it, G shows the motor buttons) and a
// thruster box pushed from the keyboard.
#include "game/prototypes/vehicle_scene.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/prototypes/block_list.h"
#include "game/prototypes/block_spawn.h"
#include "game/prototypes/force.h"
#include "game/prototypes/prototype_content.h"
#include "game/prototypes/prototype_hud.h"
#include "game/prototypes/prototype_scenes.h"
#include "game/prototypes/ui_motor.h"

namespace {

namespace content = prototype_content;
using namespace vehicle_scene;

constexpr float kThrusterForce = 12;
constexpr gw::Vec3 kThrusterPosition{-4, 0.25f, 2};

// Spawns one block at a grid cell of the body and lists it. Cell {1, 0, 2} becomes the local point
// {0.5, 0, 1}, which the body's transform carries into the world.
gw::GameObject& addChassisBlock(gw::GameObject& body, BlockList& list, const gw::TemplateRef& block, gw::Vec3i cell) {
  const gw::Vec3 local = cell.toVec3() * content::kBlockSize;
  gw::GameObject& copy =
      *spawnBlock(block, body.transform().transformPoint(local), body.transform().rotation(), &body, &body);
  // The list receives the same record the copy's BlockInfo holds, so a change made through one is
  // seen through the other. The links back to the object and its BlockInfo are filled in before it
  // is listed.
  GenPtr record = copy.getComponent<BlockInfo>()->BlockInf;
  record->Position = cell;
  record->obj_pos = &copy;
  record->BI = copy.getComponent<BlockInfo>();
  list.BlockCol.push_back(record);
  return copy;
}

// A motor on the outer side face of `mount`, looking out along the side, and its wheel.
void addWheel(gw::GameObject& body, gw::GameObject& mount, float side) {
  // `side` is 1 or -1. The direction is in world axes, so the body must not be turned when wheels
  // are added.
  const gw::Vec3 out{side, 0, 0};
  // The motor's centre lies on the block's side face: for a mount at x = 0.5 that is 0.75. The
  // motor is 0.2 deep along its axle, so half of that depth sits inside the block.
  const gw::Vec3 motorAt = mount.transform().position() + out * (content::kBlockSize / 2);
  gw::GameObject& motor =
      *spawnBlock(content::motorTemplate(), motorAt, gw::Quat::lookRotation(out), &body, &body, VidBlock::Motor);
  // Records the block the motor is mounted on, which its parent does not tell: the parent is the
  // body.
  motor.getComponent<BlockInfo>()->Connecter = &mount;
  // The wheel goes half a unit further out, at x = 1.25 for that mount, and is a child of the
  // motor, so it moves with it. Looking along `out` lays its local z, the axle, sideways.
  spawnBlock(content::wheelTemplate(), motorAt + out / 2, gw::Quat::lookRotation(out), &motor, &motor);
}

void buildVehicle() {
  gw::GameObject& body = spawnVehicleBody("Vehicle", kBodyPosition, true);
  auto& list = *body.addComponent<BlockList>();
  const gw::TemplateRef block = content::blockTemplate("Block", content::kBlockColor);
  // Integer halves: 3 gives x from -1 to 1 and 5 gives z from -2 to 2, 15 blocks in all. Both
  // counts must be odd; a length of 4 would still lay five rows.
  const int halfWidth = kChassisWidth / 2, halfLength = kChassisLength / 2;
  for (int x = -halfWidth; x <= halfWidth; ++x)
    for (int z = -halfLength; z <= halfLength; ++z) {
      gw::GameObject& copy = addChassisBlock(body, list, block, {x, 0, z});
      // True for the four corner cells, in step with kMotorCount. There x / halfWidth is exactly
      // -1 or 1, the side to face; a width of 1 would make the divisor zero.
      if (std::abs(x) == halfWidth && std::abs(z) == halfLength)
        addWheel(body, copy, static_cast<float>(x / halfWidth));
    }
}

// Placed over its motor by UI_Motor; its click reverses that motor.
gw::TemplateRef motorButton() {
  return std::make_shared<gw::Template>("Motor button", [](gw::GameObject& root) {
    // Anchored to the parent's lower-left corner with the pivot in the middle, so a position set
    // on the button is where its centre lands.
    root.addComponent<gw::RectTransform>()->setLayout({{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {96, 48}});
    root.addComponent<gw::Image>()->setColor({0.9f, 0.5f, 0.15f, 0.9f});
    // No listener is attached here, since the template does not know which motor a copy will
    // belong to.
    root.addComponent<gw::Button>();
    prototype_hud::addLabel(root, "Label", "proto_vehicle_reverse", gw::RectLayout::stretch(), 26)
        .setAlignment(gw::TextAnchor::MiddleCenter);
  });
}

void buildThruster() {
  gw::GameObject& box = *gw::createPrimitive(gw::PrimitiveType::Cube, "Thruster");
  // The centre ends at y = 0.5, so a cube one unit high starts with its bottom at 0, a quarter
  // unit clear of the ground.
  box.transform().setPosition(kThrusterPosition + gw::Vec3{0, 0.25f, 0});
  box.getComponent<gw::MeshRenderer>()->setSharedMaterial(content::litMaterial({0.3f, 0.6f, 0.9f, 1}));
  box.addComponent<gw::BoxCollider>();
  box.addComponent<gw::Rigidbody>();
  auto* thruster = box.addComponent<Force>();
  thruster->force = {0, kThrusterForce, 0};
  // The points are children of the box and move with it. They lie off its centre on both sides:
  // equal upward pushes cancel each other's turn, while a push at one alone also tips the box.
  for (const float side : {-0.4f, 0.4f}) {
    gw::GameObject& point = *gw::GameObject::create("Thrust point", &box.transform());
    point.transform().setLocalPosition({side, 0, 0});
    thruster->forcePosition.emplace_back(&point);
  }
}

}  // namespace

gw::SceneDefinition protoVehicleScene() {
  // Nothing is built at this point; the definition carries the function that fills a scene.
  return {kProtoVehicleScene, [](gw::Scene& scene) {
            content::addLight(scene);
            content::addMainCamera(kCameraPosition, kBodyPosition);
            content::addGround();
            buildVehicle();
            buildThruster();
            gw::Canvas& hud = prototype_hud::addHud(
                "proto_vehicle_title",
                {"proto_vehicle_launch", "proto_vehicle_buttons", "proto_vehicle_thruster", "proto_back"});
            // The component sits on the HUD canvas and the buttons are parented to that canvas, as
            // widgets need one to be drawn. The template and the parent are set here, before G can
            // ask for buttons.
            auto* buttons = hud.gameObject().addComponent<UI_Motor>();
            buttons->Template_ui = motorButton();
            buttons->parent_ui = &hud.transform();
          }};
}
