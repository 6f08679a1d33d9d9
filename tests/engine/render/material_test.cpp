// Shaders by name and per-renderer material instances.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/template.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

TEST(ShaderTest, BuiltInShadersAreFoundByNameAndUnknownNamesWarn) {
  const Shader* transparent = Shader::find("Legacy Shaders/Transparent/Diffuse");
  ASSERT_NE(transparent, nullptr);
  EXPECT_TRUE(transparent->isTransparent());
  EXPECT_TRUE(transparent->isLit());
  EXPECT_FALSE(Shader::find("Legacy Shaders/Diffuse")->isTransparent());
  EXPECT_FALSE(Shader::find("Unlit/Color")->isLit());
  // The capture opens after the successful lookups, so the message found must come from the failed
  // one. It has to contain the requested name.
  LogCapture log;
  EXPECT_EQ(Shader::find("Legacy Shaders/Made Up"), nullptr);
  EXPECT_TRUE(log.contains("Legacy Shaders/Made Up"));
}

// Shader::find() returns null for an unknown name, so its result can go straight into setShader():
// null leaves the material as it was, and shader() can still return a reference.
TEST(MaterialTest, UnknownShaderKeepsTheCurrentOne) {
  Material material(Shader::find("Unlit/Color"));
  material.setShader(nullptr);
  EXPECT_EQ(material.shader().name(), "Unlit/Color");
}

// Gives each test a new world and cubes whose shared material the test chooses. material() makes a
// renderer's own copy on first use, while drawnMaterial() shows what is drawn without making one.
class MaterialInstanceTest : public ::testing::Test {
 protected:
  MeshRenderer& spawnRenderer(std::shared_ptr<Material> material) {
    GameObject* object = createPrimitive(PrimitiveType::Cube, "Block");
    auto* renderer = object->getComponent<MeshRenderer>();
    renderer->setSharedMaterial(std::move(material));
    return *renderer;
  }
  // createPrimitive() and instantiate() take no world argument. This member keeps one alive for
  // the whole test body.
  TestWorld t_;
};

TEST_F(MaterialInstanceTest, TintingAnInstanceLeavesTheSharedMaterialAndOtherRenderersAlone) {
  auto shared = std::make_shared<Material>(Shader::standard(), "Materials/bdefault");
  MeshRenderer& a = spawnRenderer(shared);
  MeshRenderer& b = spawnRenderer(shared);
  // The first material() call is the moment of copying: from here on, a draws with its own
  // instance while b still draws with the shared object.
  Material* instance = a.material();
  instance->setShader(Shader::find("Legacy Shaders/Transparent/Diffuse"));
  instance->setColor({0, 1, 0.5f, 0.5f});
  EXPECT_EQ(a.material(), instance);  // the same copy on later calls
  EXPECT_EQ(shared->color(), Color::white());
  EXPECT_EQ(&shared->shader(), Shader::standard());
  // Compares addresses, because an equal colour would not show whether b had been given a copy of
  // its own.
  EXPECT_EQ(&b.drawnMaterial(), shared.get());
  EXPECT_EQ(a.drawnMaterial().color(), (Color{0, 1, 0.5f, 0.5f}));
  EXPECT_EQ(instance->name(), "Materials/bdefault (Instance)");
}

TEST_F(MaterialInstanceTest, AssigningASharedMaterialAgainMakesTheNextInstanceFromIt) {
  auto first = std::make_shared<Material>();
  auto second = std::make_shared<Material>();
  // The two scales act as markers: (-1, 1) can only have come from second, (2, 2) only from the
  // edited instance of first.
  second->setMainTextureScale({-1, 1});
  MeshRenderer& r = spawnRenderer(first);
  r.material()->setMainTextureScale({2, 2});  // an edit of the first instance
  r.setSharedMaterial(second);
  // A new instance made from the second material, not the edited first one (whose memory the
  // new one may reuse, so addresses prove nothing).
  Material* fromSecond = r.material();
  EXPECT_EQ(fromSecond->mainTextureScale(), (Vec2{-1, 1}));
  // The copy must be independent in this direction too, so writing to it leaves second at (-1, 1).
  fromSecond->setMainTextureScale({1, 1});
  EXPECT_EQ(second->mainTextureScale(), (Vec2{-1, 1}));
}

// The renderer may hold the last reference to its shared material when it makes its copy.
TEST_F(MaterialInstanceTest, AnInstanceOfAMaterialOnlyTheRendererHoldsIsMadeSafely) {
  MeshRenderer& r = spawnRenderer(std::make_shared<Material>(Shader::standard(), "solo"));
  EXPECT_EQ(r.material()->name(), "solo (Instance)");
}

// With a null shared material the renderer draws with the default one itself. The default is
// shared by everyone who asks for it, so a tint written into it would show up elsewhere;
// material() therefore has to copy it first.
TEST_F(MaterialInstanceTest, RendererWithoutMaterialGetsItsOwnCopyOfTheDefault) {
  MeshRenderer& r = spawnRenderer(nullptr);
  EXPECT_EQ(&r.drawnMaterial(), Material::defaultMaterial().get());
  r.material()->setColor(Color::red());
  EXPECT_EQ(Material::defaultMaterial()->color(), Color::white());
}

TEST_F(MaterialInstanceTest, TintingACopyOfATemplateLeavesTheTemplateAlone) {
  auto shared = std::make_shared<Material>();
  // The builder captures the pointer by value, so what it builds refers to the same material
  // object as this test.
  const Template block("Block", [shared](GameObject& root) {
    root.addComponent<MeshRenderer>(primitiveMesh(PrimitiveType::Cube), shared);
  });
  GameObject* preview = instantiate(block);
  preview->getComponent<MeshRenderer>()->material()->setColor(Color::red());
  // The prototype's renderer must still draw white: the copy made for the preview belongs to the
  // preview's renderer alone.
  EXPECT_EQ(block.prototype().getComponent<MeshRenderer>()->drawnMaterial().color(), Color::white());
  EXPECT_EQ(shared->color(), Color::white());
}

}  // namespace
}  // namespace gw::test
