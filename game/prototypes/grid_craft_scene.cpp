// The grid builder's scene: the rig with its four blocks, the on-screen Build and Delete buttons
// and a stick for the virtual "Horizontal" and "Vertical" axes, and the cursor marker.
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/prototypes/force.h"
#include "game/prototypes/new_craft.h"
#include "game/prototypes/prototype_content.h"
#include "game/prototypes/prototype_hud.h"
#include "game/prototypes/prototype_scenes.h"

namespace {

namespace content = prototype_content;

constexpr float kStickRange = 80;

// The order is the key order: NewCraft's keys 1 to 4 select indices 0 to 3, and BoxIndex starts at
// 0, the plain block. A fifth entry would have no key, since NewCraft lists only four.
std::vector<BP_player> selectableBlocks() {
  return {
      {content::blockTemplate("Block", content::kBlockColor), {}},
      {content::blockTemplate("Blue block", {0.3f, 0.5f, 0.85f, 1}), {}},
      {content::motorTemplate(), {}},
      {content::wheelTemplate(), {}},
  };
}

// The click calls `action` on `craft`. BuildBlock and DeleteBlock only raise a flag, which
// NewCraft::update takes and clears, so the work happens there with that frame's aim.
void addActionButton(gw::Canvas& hud, const std::string& name, const std::string& labelKey, gw::Vec2 position,
                     void (NewCraft::*action)(), NewCraft& craft) {
  // Everything is measured from the corner (1, 0), so a negative x moves the button into the
  // screen. At 100 high, Delete at y 24 ends at 124 and Build at 150 starts 26 above it.
  gw::GameObject& button = gw::createWidget(name, &hud.transform(), {{1, 0}, {1, 0}, {1, 0}, position, {220, 100}});
  button.addComponent<gw::Image>()->setColor({0.25f, 0.5f, 0.85f, 0.85f});
  button.addComponent<gw::Button>()->onClick().addListener(&craft, action);
  prototype_hud::addLabel(button, "Label", labelKey, gw::RectLayout::stretch(), 36)
      .setAlignment(gw::TextAnchor::MiddleCenter);
}

void addStick(gw::Canvas& hud) {
  gw::GameObject& stick = gw::createWidget("Stick", &hud.transform(), {{0, 0}, {0, 0}, {0, 0}, {60, 60}, {240, 240}});
  stick.addComponent<gw::Image>()->setColor({1, 1, 1, 0.15f});
  // These names must match the virtual axes NewCraft::move reads; it adds them to the keyboard
  // axes of the same names.
  auto* control = stick.addComponent<gw::OnScreenStick>("Horizontal", "Vertical");
  control->setMovementRange(kStickRange);
  gw::GameObject& knob =
      gw::createWidget("Knob", &stick.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
  auto* knobImage = knob.addComponent<gw::Image>();
  knobImage->setColor({1, 1, 1, 0.4f});
  // The knob covers the middle of the stick, so it must let the pointer through to the parent that
  // carries the control.
  knobImage->setRaycastTarget(false);
  control->setKnob(knob.getComponent<gw::RectTransform>());
}

void addCursorMarker() {
  gw::GameObject& marker = *gw::createPrimitive(gw::PrimitiveType::Sphere, "Cursor marker");
  marker.transform().setLocalScale(gw::Vec3::one() * 0.1f);
  marker.getComponent<gw::MeshRenderer>()->setSharedMaterial(content::litMaterial({1, 0.9f, 0.2f, 1}));
  // The component lives on an object of its own and reaches the sphere only through `im`.
  gw::GameObject::create("Cursor")->addComponent<fd>()->im = &marker;
}

}  // namespace

gw::SceneDefinition protoGridCraftScene() {
  return {kProtoGridCraftScene, [](gw::Scene& scene) {
            content::addLight(scene);
            content::addGround();
            gw::GameObject& rig = *gw::GameObject::create("Grid craft rig");
            // The pose has to be set before the camera is added, because the camera's place and
            // look-at point are read from it. Pitched 20 degrees down from 2.5 up, the view meets
            // height 0 about 7.3 units away, within NewCraft's reach of 15.
            rig.transform().setPositionAndRotation({0, 2.5f, -5}, gw::Quat::euler(20, 0, 0));
            content::addMainCamera(rig.transform().position(), rig.transform().position() + rig.transform().forward(),
                                   &rig.transform());
            rig.addComponent<BlockInventory>();
            auto* craft = rig.addComponent<NewCraft>();
            craft->BlockList = selectableBlocks();
            gw::GameObject& marker = content::addMarker("Placement marker");
            marker.addComponent<Rotate>();
            // This is the marker NewCraft passes to its aim and hides when disabled; the cursor
            // sphere made next is separate from it.
            craft->VisualBlock = &marker;
            addCursorMarker();

            gw::Canvas& hud = prototype_hud::addHud(
                "proto_gridcraft_title", {"proto_gridcraft_fly", "proto_gridcraft_look", "proto_gridcraft_build",
                                          "proto_gridcraft_blocks", "proto_launch", "proto_back"});
            // The buttons need `craft` to exist already, as their listeners hold its address.
            addActionButton(hud, "Build", "proto_gridcraft_button_build", {-24, 150}, &NewCraft::BuildBlock, *craft);
            addActionButton(hud, "Delete", "proto_gridcraft_button_delete", {-24, 24}, &NewCraft::DeleteBlock, *craft);
            addStick(hud);
          }};
}
