// The free-look builders' scene. Both fly the same view and read the same keys, so one works at a
// time: Tab hands over from the vehicle builder to the template builder and back.
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/platform/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/localization/localization_service.h"
#include "game/prototypes/car.h"
#include "game/prototypes/craft_sys.h"
#include "game/prototypes/craft_system.h"
#include "game/prototypes/prototype_content.h"
#include "game/prototypes/prototype_hud.h"
#include "game/prototypes/prototype_scenes.h"

namespace {

namespace content = prototype_content;
using TypeBlock = PropertiesBlock::TypeBlock;

// Hands the keys and the view from one builder to the other by switching the components, not their
// objects. It sits on the same rig as the vehicle builder, so it keeps updating while that builder
// is disabled. The hand-over assumes that exactly one of the two is enabled at the start, which
// the scene set-up below arranges.
class BuilderSwitch : public gw::Component {
 public:
  static constexpr const char* kTemplatesKey = "proto_craft_templates";

  gw::Ref<CraftSystem> vehicles;
  gw::Ref<CraftSys> templates;

 protected:
  // The vehicle builder writes its kind on the label every frame; the template builder says
  // nothing there, so the label says which builder works.
  void update() override {
    // With either reference missing the key is ignored, because switching only one side could
    // leave no builder working.
    if (!gw::Input::keyDown(gw::KeyCode::Tab) || !vehicles || !templates) return;
    // The direction comes from the vehicle builder's state, read before it changes. If it is
    // enabled, this is true: vehicles go off and templates on. On the next Tab it is false and
    // both flip back.
    const bool toTemplates = vehicles->enabled();
    vehicles->setEnabled(!toTemplates);
    templates->setEnabled(toTemplates);
    const LocalizationService* texts = LocalizationService::Instance();
    // A missing label or text service only skips the text; the hand-over above has already taken
    // place.
    if (toTemplates && vehicles->NameBlock && texts) vehicles->NameBlock->setText(texts->GetTextByKey(kTemplatesKey));
  }
};

// A template builder's block: its shape on the root, described by a BlockINF.
gw::TemplateRef describedBlock(const std::string& name, TypeBlock type, gw::PrimitiveType shape, gw::Vec3 scale,
                               gw::Color color, std::vector<gw::Vec3i> connectors) {
  // Everything is captured by value, because the template runs this function after the arguments
  // of describedBlock have gone out of scope.
  return std::make_shared<gw::Template>(name, [=](gw::GameObject& root) {
    auto* renderer = root.addComponent<gw::MeshRenderer>(gw::primitiveMesh(shape), content::litMaterial(color));
    root.transform().setLocalScale(scale);
    // Each shape gets a box, so the sphere-shaped Disc also collides as a box.
    root.addComponent<gw::BoxCollider>();
    auto* info = root.addComponent<BlockINF>();
    info->NameBlock = name;
    info->TypeBlock_ = type;
    info->Conectors = connectors;
    info->Renders.emplace_back(renderer);
  });
}

// Only the bracket lists a connector: (1, 0, 1) is one step along x and one along z, a diagonal
// cell rather than one of the six face neighbours.
std::vector<gw::TemplateRef> describedBlocks() {
  return {
      describedBlock("Cube", TypeBlock::One, gw::PrimitiveType::Cube, gw::Vec3::one() * 0.5f, {0.75f, 0.7f, 0.6f, 1},
                     {}),
      describedBlock("Disc", TypeBlock::Wheel, gw::PrimitiveType::Sphere, gw::Vec3::one() * 0.5f,
                     {0.2f, 0.2f, 0.22f, 1}, {}),
      describedBlock("Bracket", TypeBlock::Other, gw::PrimitiveType::Cube, {0.5f, 0.25f, 0.5f}, {0.35f, 0.6f, 0.85f, 1},
                     {{1, 0, 1}}),
  };
}

gw::Text& addKindLabel(gw::Canvas& hud) {
  gw::GameObject& label = gw::createWidget("Kind", &hud.transform(), {{0, 0}, {0, 0}, {0, 0}, {24, 24}, {700, 60}});
  auto* text = label.addComponent<gw::Text>();
  text->setFontSize(40);
  text->setColor({1, 0.85f, 0.4f, 1});
  // The label ignores the pointer; otherwise the mouse resting on it could count as being over a
  // widget, and a click there would not reach the world.
  text->setRaycastTarget(false);
  return *text;
}

}  // namespace

gw::SceneDefinition protoCraftScene() {
  return {kProtoCraftScene, [](gw::Scene& scene) {
            // Registered before the CraftSys component is added further down, so the material can
            // already be found under this name by then.
            gw::Resources::registerAsset<gw::Material>(CraftSys::kPreviewMaterial,
                                                       content::translucentMaterial({1, 1, 1, 0.4f}));
            content::addLight(scene);
            content::addGround();
            gw::Canvas& hud = prototype_hud::addHud(
                "proto_craft_title", {"proto_craft_fly", "proto_craft_kind", "proto_craft_build", "proto_launch",
                                      "proto_craft_templates_help", "proto_back"});

            gw::GameObject& rig = *gw::GameObject::create("Craft rig");
            rig.transform().setPositionAndRotation({0, 2.5f, -5}, gw::Quat::euler(20, 0, 0));
            // The look-at point is the rig's position plus its forward direction, so the camera
            // starts with the rig's own view and, as its child, moves with it. The rig's pose
            // therefore has to be set first.
            content::addMainCamera(rig.transform().position(), rig.transform().position() + rig.transform().forward(),
                                   &rig.transform());
            auto* vehicles = rig.addComponent<CraftSystem>();
            vehicles->Block = content::blockTemplate("Block", content::kBlockColor);
            vehicles->BlockWheel = content::wheelTemplate();
            vehicles->Block_Motor = content::motorTemplate();
            gw::GameObject& motors = *gw::GameObject::create("Motors");
            // Lets F drive motor blocks placed below this object. Car::driveWheel still requires
            // the parent of each motor's mount block to carry a rigid body, and leaves the motor a
            // plain block otherwise.
            motors.addComponent<Car>();
            vehicles->car = &motors;
            vehicles->VisualBlock = &content::addMarker("Placement marker");
            vehicles->NameBlock = &addKindLabel(hud);

            auto* templates = gw::GameObject::create("Template builder")->addComponent<CraftSys>();
            templates->BlockList = describedBlocks();
            // The scene opens with the vehicle builder alone, so both do not react to the same
            // keys, and the first Tab enables this one.
            templates->setEnabled(false);

            auto* handover = rig.addComponent<BuilderSwitch>();
            handover->vehicles = vehicles;
            handover->templates = templates;
          }};
}
