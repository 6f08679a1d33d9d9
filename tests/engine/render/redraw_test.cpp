// What the frame draws follows the scene from one frame to the next: the opaque blocks are kept
// between frames, so each way a block can change must reach the next picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/detail/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/world.h"
#include "tests/engine/render/offscreen_render.h"

namespace gw::test {
namespace {

// A block is 0.8 wide, so at kLeft it spans x -1.9 to -1.1 and at kAbove -0.4 to 0.4. The three
// places never overlap, and a colour read at one cannot come from a block at another.
constexpr Vec3 kLeft{-1.5f, 0, 0}, kRight{1.5f, 0, 0}, kAbove{0, 1.2f, 0};
constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kSkyPixel{51, 51, 51, 255};

// `group` is the parent of `left` alone, while both blocks start with the `shared` material. A
// change can reach `left` through its parent, its renderer or its material, and `right` shows
// whether it spread further than it should.
struct Blocks {
  GameObject& group;
  MeshRenderer& left;
  MeshRenderer& right;
  std::shared_ptr<Material> shared;
  // Lets a change draw a frame halfway through, so the state between two edits is itself kept
  // before the next edit comes.
  std::function<void()> drawFrame;
};

struct Seen {
  Vec3 at;
  Rgba8 colour;
};

struct RedrawCase {
  std::string name;
  std::function<void(Blocks&)> change;
  std::vector<Seen> seen;
};

// Switches a renderer off and on again as it goes: a renderer destroyed in the same frame is
// then deleted while it is switched on.
class SwitchesOnAsItGoes : public Component {
 public:
  Renderer* renderer = nullptr;

 protected:
  // `renderer` must be set before this runs and must still be alive then, so the renderer and this
  // component have to go in the same frame.
  void onDestroy() override {
    renderer->setEnabled(false);
    renderer->setEnabled(true);
  }
};

class RedrawTest : public OffscreenRenderTest {
 protected:
  // The parent is set before the position, and the position is in world space, so the block stands
  // at `position` whether or not it has a parent.
  MeshRenderer& block(Vec3 position, const std::shared_ptr<Material>& material, GameObject* parent = nullptr) {
    GameObject* object = createPrimitive(PrimitiveType::Cube, "Block");
    if (parent) object->transform().setParent(&parent->transform());
    object->transform().setPosition(position);
    object->transform().setLocalScale(Vec3::one() * 0.8f);
    auto* renderer = object->getComponent<MeshRenderer>();
    renderer->setSharedMaterial(material);
    return *renderer;
  }
  // Faces towards the camera, which looks along +z.
  Rgba8 seenAt(const PixelImage& image, Vec3 centre) const { return pixelAt(image, centre - Vec3{0, 0, 0.4f}); }
};

// Each case builds the same two red blocks, draws them once so that they are kept, applies its
// change and compares the later picture with the colours it lists.
TEST_F(RedrawTest, EachChangeToAKeptBlockShowsInTheNextFrame) {
  const std::vector<RedrawCase> cases = {
      {"moved", [](Blocks& b) { b.left.transform().setPosition(kAbove); }, {{kLeft, kSkyPixel}, {kAbove, kRed}}},
      {"moved with its parent",
       [](Blocks& b) { b.group.transform().setPosition(kAbove - kLeft); },
       {{kLeft, kSkyPixel}, {kAbove, kRed}, {kRight, kRed}}},
      {"painted", [](Blocks& b) { b.left.material()->setColor(Color::green()); }, {{kLeft, kGreen}, {kRight, kRed}}},
      {"painted again a frame later",
       [](Blocks& b) {
         b.left.material()->setColor(Color::green());
         // This frame keeps the green block, so the blue that follows has to replace a colour
         // already painted once.
         b.drawFrame();
         b.left.material()->setColor(Color::blue());
       },
       {{kLeft, kBlue}, {kRight, kRed}}},
      {"its shared material recoloured",
       [](Blocks& b) { b.shared->setColor(Color::blue()); },
       {{kLeft, kBlue}, {kRight, kBlue}}},
      {"given another material",
       [](Blocks& b) {
         auto green = std::make_shared<Material>(Shader::find("Unlit/Color"));
         green->setColor(Color::green());
         b.left.setSharedMaterial(green);
       },
       {{kLeft, kGreen}, {kRight, kRed}}},
      {"its material assigned over",
       [](Blocks& b) {
         // The assignment overwrites the material in place: the renderer still points to the same
         // object, so a comparison of pointers would not notice the change.
         Material blue(Shader::find("Unlit/Color"));
         blue.setColor(Color::blue());
         *b.left.material() = blue;
       },
       {{kLeft, kBlue}, {kRight, kRed}}},
      {"made see-through",
       [](Blocks& b) {
         // Half of the block's colour over half of the sky's: red is 0.5 * 255 + 0.5 * 51 = 153,
         // green and blue are 0.5 * 51 = 25.5, hence the 25 expected below.
         b.left.material()->setShader(Shader::find("Unlit/Transparent"));
         b.left.material()->setColor({1, 0, 0, 0.5f});
       },
       {{kLeft, {153, 25, 25, 255}}, {kRight, kRed}}},
      {"its renderer switched off", [](Blocks& b) { b.left.setEnabled(false); }, {{kLeft, kSkyPixel}, {kRight, kRed}}},
      {"its object switched off",
       [](Blocks& b) { b.left.gameObject().setActive(false); },
       {{kLeft, kSkyPixel}, {kRight, kRed}}},
      {"its group switched off", [](Blocks& b) { b.group.setActive(false); }, {{kLeft, kSkyPixel}, {kRight, kRed}}},
      {"switched off and on again",
       [](Blocks& b) {
         b.left.setEnabled(false);
         // The move happens while the renderer is off, so switching it on must take up the present
         // position and not the one last drawn.
         b.left.transform().setPosition(kAbove);
         b.left.setEnabled(true);
       },
       {{kLeft, kSkyPixel}, {kAbove, kRed}}},
      {"destroyed",
       [](Blocks& b) { World::current().destroy(b.left.gameObject()); },
       {{kLeft, kSkyPixel}, {kRight, kRed}}},
      {"its mesh taken away", [](Blocks& b) { b.left.setMesh(nullptr); }, {{kLeft, kSkyPixel}, {kRight, kRed}}},
      {"moved after its first renderer was destroyed while switched on",
       [](Blocks& b) {
         GameObject& object = b.left.gameObject();
         object.addComponent<MeshRenderer>(b.left.mesh(), unlit(Color::green()));
         // Both renderers of the object are drawn once here, so both are kept before the red one
         // is destroyed.
         b.drawFrame();
         auto* goer = object.addComponent<SwitchesOnAsItGoes>();
         goer->renderer = &b.left;
         World::current().destroy(b.left);
         World::current().destroy(*goer);
         b.drawFrame();
         // The object now has the green renderer alone. Green at kAbove shows that it still
         // follows the transform, and sky at kLeft that nothing of the red one stayed behind.
         object.transform().setPosition(kAbove);
       },
       {{kLeft, kSkyPixel}, {kAbove, kGreen}}},
  };
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto shared = unlit(Color::red());
    GameObject& group = t_.spawn("Group");
    Blocks blocks{group, block(kLeft, shared, &group), block(kRight, shared), shared, [this] { drawFrame(); }};
    const PixelImage before = drawFrame();
    // The starting picture is checked first; otherwise a block left over from the previous case
    // could pass for the result of this one.
    ASSERT_TRUE(near(seenAt(before, kLeft), kRed));
    ASSERT_TRUE(near(seenAt(before, kAbove), kSkyPixel));

    c.change(blocks);
    drawFrame();  // a destroyed object goes at the end of the frame it was destroyed in
    const PixelImage after = drawFrame();
    for (const Seen& s : c.seen) EXPECT_TRUE(near(seenAt(after, s.at), s.colour)) << "at " << s.at.x << ", " << s.at.y;

    // Destroying the group takes `left` with it, but `right` has no parent and must go separately.
    // The frame drawn next removes them before another case puts blocks in the same places.
    World::current().destroy(group);
    World::current().destroy(blocks.right.gameObject());
    drawFrame();
  }
}

// Renderers come and go in any order; the kept list hands their places on without drawing a
// block twice or leaving one out.
TEST_F(RedrawTest, BlocksThatComeAndGoAreEachDrawnOnce) {
  auto shared = unlit(Color::white());
  std::vector<MeshRenderer*> live;
  for (int i = 0; i < 6; ++i) live.push_back(&block({static_cast<float>(i), 0, 0}, shared));
  drawFrame();
  // Blocks go from the middle and the front, out of order, leaving x = 1, 3 and 5. The entries 0,
  // 2 and 4 of `live` must not be used after the next frame.
  for (int i : {4, 0, 2}) World::current().destroy(live[static_cast<std::size_t>(i)]->gameObject());
  live[1]->material()->setColor(Color::green());
  live.push_back(&block({10, 0, 0}, shared));
  live.push_back(&block({11, 0, 0}, shared));
  drawFrame();

  detail::FrameBuilder builder;
  const detail::FrameData& frame = builder.build();
  // The green block shares one draw with the white ones: a colour of its own does not split blocks
  // of the same mesh.
  ASSERT_EQ(frame.opaqueMeshes.size(), 1u);
  const detail::MeshDraw& draw = frame.opaqueMeshes.front();
  std::vector<float> drawnX;
  for (std::uint32_t i = draw.firstInstance; i < draw.firstInstance + draw.instanceCount; ++i)
    drawnX.push_back(frame.instance(i).model[12]);
  // The order of instances is not part of the check, so the positions are sorted. A block drawn
  // twice would appear as a repeated x, a forgotten one as a gap.
  std::sort(drawnX.begin(), drawnX.end());
  EXPECT_EQ(drawnX, (std::vector<float>{1, 3, 5, 10, 11}));
  // 6 made, 3 destroyed and 2 added leave 5, so no instance exists outside the one draw.
  EXPECT_EQ(frame.instanceCount(), 5u);
}

}  // namespace
}  // namespace gw::test
