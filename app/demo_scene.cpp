/*
 * Builds a small demonstration scene entirely in code. scene() returns a name and a function; the
 * objects are made only when that function runs, sets the ambient light and calls the helpers one
 * after another. The helpers pass nothing to each other: shared layout constants from the header
 * tie them together, so the wire, for one, follows the cubes when these move.
 */
#include "app/demo_scene.h"

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/platform/log.h"
#include "engine/render/animation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/localization/ui_localization.h"

namespace gw::app::demo {
namespace {

std::shared_ptr<Material> litMaterial(Color color, const char* shader = "Legacy Shaders/Diffuse") {
  auto material = std::make_shared<Material>(Shader::find(shader));
  material->setColor(color);
  return material;
}

// Returns the object so that the caller can go on to scale or turn it. The type must be one that
// createPrimitive gives a MeshRenderer.
GameObject& place(PrimitiveType type, const char* name, Vec3 position, std::shared_ptr<Material> material) {
  GameObject* object = createPrimitive(type, name);
  object->transform().setPosition(position);
  object->getComponent<MeshRenderer>()->setSharedMaterial(std::move(material));
  return *object;
}

// A light arrow on a dark board, pointing to +u: the shaft from u = 0.2, the head up to 0.95.
std::shared_ptr<Texture> arrowTexture() {
  constexpr int kWidth = 64, kHeight = 32;
  auto texture = std::make_shared<Texture>(kWidth, kHeight, Color{0.15f, 0.15f, 0.2f, 1});
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Pixel centres, so the arrow is even about the middle: rows 15 and 16 both lie 1/64 from v
      // = 0.5.
      const float u = (static_cast<float>(x) + 0.5f) / kWidth, v = (static_cast<float>(y) + 0.5f) / kHeight;
      const float fromMiddle = std::abs(v - 0.5f);
      const bool shaft = u >= 0.2f && u < 0.65f && fromMiddle < 0.12f;
      // A triangle: half its height is 0.3 * 1.4 = 0.42 where it meets the shaft at u = 0.65,
      // shrinking to nothing at u = 0.95.
      const bool head = u >= 0.65f && u < 0.95f && fromMiddle < (0.95f - u) * 1.4f;
      if (shaft || head) texture->setPixel(x, y, {0.95f, 0.95f, 0.9f, 1});
    }
  return texture;
}

void addCameraAndLight() {
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->transform().setPositionAndRotation(kCameraPosition, Quat::lookRotation(kCameraTarget - kCameraPosition));
  camera->addComponent<Camera>();

  GameObject* sun = GameObject::create("Sun");
  sun->transform().setEulerAngles(kLightEuler);
  sun->addComponent<Light>()->setColor(kLightColor);
}

void addBlocks() {
  place(PrimitiveType::Plane, "Ground", Vec3::zero(), litMaterial(kGroundColor)).transform().setLocalScale({10, 1, 10});
  place(PrimitiveType::Cube, "Red cube", kRedCubePosition, litMaterial(kRedCubeColor));
  // Turning about the vertical axis leaves the middle of the top face where it was, so the wire
  // still ends on it.
  place(PrimitiveType::Cube, "Blue cube", kBlueCubePosition, litMaterial({0.2f, 0.35f, 0.85f, 1}))
      .transform()
      .setEulerAngles({0, 25, 0});
  // Needs the transparent shader for its alpha of 0.5. It stands nearer the camera than the red
  // cube and partly in front of it.
  place(PrimitiveType::Cube, "Translucent cube", kTranslucentCubePosition,
        litMaterial(kTranslucentColor, "Legacy Shaders/Transparent/Diffuse"));

  GameObject& spinning =
      place(PrimitiveType::Cube, "Spinning cube", kSpinningCubePosition, litMaterial({0.95f, 0.8f, 0.2f, 1}));
  auto spin = std::make_shared<AnimationClip>("spin", WrapMode::Loop);
  // A key every quarter turn, at times 0 to 4. Rotations of 0 and 360 degrees are the same, so
  // those two keys alone would show no turn; for the same reason the loop closes without a jump.
  for (int quarter = 0; quarter <= 4; ++quarter)
    spin->addRotationKey("", static_cast<float>(quarter), Quat::euler(0, 90.0f * static_cast<float>(quarter), 0));
  auto* animation = spinning.addComponent<Animation>();
  animation->addClip(spin);
  animation->setDefaultClip("spin");
}

void addWire() {
  GameObject* wire = GameObject::create("Wire");
  auto* line = wire->addComponent<LineRenderer>();
  // Half a unit above a cube's centre is its top face: the wire runs from (-1.5, 1, 0) over a
  // raised middle point to (1.6, 1, 0.3).
  line->setPositions({kRedCubePosition + Vec3{0, 0.5f, 0}, {0, 1.6f, 0.2f}, kBlueCubePosition + Vec3{0, 0.5f, 0}});
  line->setStartWidth(0.1f);
  line->setEndWidth(0.1f);
  auto material = std::make_shared<Material>(Shader::find("Unlit/Color"), "Materials/line");
  material->setColor({1, 0.55f, 0.1f, 1});
  line->setSharedMaterial(material);
}

void addSigns() {
  auto material = litMaterial(Color::white());
  material->setMainTexture(arrowTexture());
  place(PrimitiveType::Quad, "Sign", kPlainSignPosition, material).transform().setLocalScale(kSignScale);
  GameObject& mirrored = place(PrimitiveType::Quad, "Mirrored sign", kMirroredSignPosition, material);
  mirrored.transform().setLocalScale(kSignScale);
  // The negative scale runs the texture backwards, so this arrow points to -x. It is set through
  // material() and not on the material given to both signs, as the plain sign must keep its
  // direction.
  mirrored.getComponent<MeshRenderer>()->material()->setMainTextureScale({-1, 1});
}

void addSound() {
  // Nothing here calls play: unlike the button's source, this one keeps the component's own
  // play-on-awake setting.
  auto* source = GameObject::create("Welcome sound")->addComponent<AudioSource>();
  source->setClip(synthesize("swish", tones::swish()));
  source->setVolume(0.4f);
}

// A panel in the top-left corner: a title and a button that clicks, in the chosen language.
void addPanel() {
  Canvas& canvas = createCanvas("Demo canvas");
  GameObject& panel = createWidget("Panel", &canvas.transform(), kPanelLayout);
  panel.addComponent<Image>()->setColor({0.1f, 0.12f, 0.16f, 0.8f});
  // Stretched along the panel's top edge: 460 - 32 = 428 wide, 60 high, 16 below the edge.
  GameObject& title = createWidget("Title", &panel.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 60}});
  auto* titleText = title.addComponent<Text>();
  title.addComponent<UILocalization>()->Key = "demo_title";
  titleText->setFontSize(36);
  titleText->setAlignment(TextAnchor::MiddleCenter);

  GameObject& button = createWidget("Button", &panel.transform(), kButtonLayout);
  button.addComponent<Image>()->setColor({0.25f, 0.5f, 0.85f, 1});
  auto* clicks = button.addComponent<AudioSource>();
  clicks->setPlayOnAwake(false);
  auto click = synthesize("click", tones::click());
  // The clip is made once and kept by the listener, so a press only has to play it. The source is
  // held by plain pointer and sits on the button's own object.
  button.addComponent<Button>()->onClick().addListener([clicks, click] {
    clicks->playOneShot(click);
    logInfo(kButtonPressedLine);
  });
  GameObject& label = createWidget("Label", &button.transform(), RectLayout::stretch());
  auto* labelText = label.addComponent<Text>();
  label.addComponent<UILocalization>()->Key = "demo_button";
  labelText->setFontSize(34);
  labelText->setAlignment(TextAnchor::MiddleCenter);
}

}  // namespace

SceneDefinition scene() {
  return {"Demo", [](Scene& scene) {
            RenderSettings& settings = scene.service<RenderSettings>();
            settings.setAmbientLight(kAmbient);
            addCameraAndLight();
            addBlocks();
            addWire();
            addSigns();
            addSound();
            addPanel();
          }};
}

}  // namespace gw::app::demo
