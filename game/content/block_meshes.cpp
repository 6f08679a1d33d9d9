/*
 * Builds the wedge mesh and the arrow texture in code. Each is made on the first call and held in
 * a function-local static, so later calls return the same shared object. The const pointers keep
 * callers from changing what the others use.
 */
#include "game/content/block_meshes.h"

#include <vector>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"

namespace {

using gw::Vec2;
using gw::Vec3;

// A flat polygon (3 or 4 corners, in order around it) facing along `normal`.
void face(gw::MeshBuilder& b, std::initializer_list<Vec3> corners, Vec3 normal) {
  static const Vec2 kUv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<std::uint32_t> ids;
  // ids.size() is read before the push, so it is the index of the current corner. kUv has four
  // entries, hence the limit of four corners.
  for (Vec3 c : corners) ids.push_back(b.vertex(c, normal, kUv[ids.size()]));
  // A fan from the first corner: four corners give triangles 0 1 2 and 0 2 3, three give just one.
  for (std::size_t k = 1; k + 1 < ids.size(); ++k) b.triangle(ids[0], ids[k], ids[k + 1]);
}

}  // namespace

std::shared_ptr<const gw::Mesh> wedgeMesh() {
  static const std::shared_ptr<const gw::Mesh> mesh = [] {
    constexpr float h = 0.5f;
    gw::MeshBuilder w;
    face(w, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    face(w, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    // Height and depth are equal here, so the slope is at 45 degrees and its normal leans equally
    // to +y and -z.
    face(w, {{-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}}, Vec3{0, 1, -1}.normalized());
    face(w, {{h, -h, -h}, {h, -h, h}, {h, h, h}}, {1, 0, 0});
    face(w, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {-1, 0, 0});
    return w.finish("wedge");
  }();
  return mesh;
}

std::shared_ptr<const gw::Texture> arrowTexture() {
  static const std::shared_ptr<const gw::Texture> texture = [] {
    constexpr int kSize = 32;
    auto t = std::make_shared<gw::Texture>(kSize, kSize, gw::Color{0.85f, 0.87f, 0.9f, 1});
    const gw::Color arrow{0.15f, 0.35f, 0.8f, 1};
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const bool shaft = x >= 6 && x < 20 && y >= 13 && y < 19;
        // The head narrows by one pixel a side per column: at x = 20 it covers y 9 to 23, at x =
        // 27 only y 16, which is the tip.
        const bool head = x >= 20 && x < 28 && std::abs(y - 16) < 28 - x;
        if (shaft || head) t->setPixel(x, y, arrow);
      }
    }
    return t;
  }();
  return texture;
}
