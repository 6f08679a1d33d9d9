#include "game/content/block_meshes.h"

#include <vector>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace {

using gw::Vec2;
using gw::Vec3;

struct WedgeBuilder {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> triangles;

  // A flat polygon (3 or 4 corners, in order around it) facing along `normal`.
  void face(std::initializer_list<Vec3> corners, Vec3 normal) {
    static const Vec2 kUv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto first = static_cast<std::uint32_t>(positions.size());
    int i = 0;
    for (Vec3 c : corners) {
      positions.push_back(c);
      normals.push_back(normal);
      uvs.push_back(kUv[i++]);
    }
    for (std::uint32_t k = 1; k + 1 < corners.size(); ++k) {
      std::uint32_t a = first, b = first + k, c = first + k + 1;
      if (dot(cross(positions[b] - positions[a], positions[c] - positions[a]), normal) < 0) std::swap(b, c);
      triangles.insert(triangles.end(), {a, b, c});
    }
  }
};

}  // namespace

std::shared_ptr<const gw::Mesh> wedgeMesh() {
  static const std::shared_ptr<const gw::Mesh> mesh = [] {
    constexpr float h = 0.5f;
    WedgeBuilder w;
    w.face({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    w.face({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    w.face({{-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}}, Vec3{0, 1, -1}.normalized());
    w.face({{h, -h, -h}, {h, -h, h}, {h, h, h}}, {1, 0, 0});
    w.face({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {-1, 0, 0});
    auto m = std::make_shared<gw::Mesh>("wedge");
    m->setGeometry(std::move(w.positions), std::move(w.normals), std::move(w.uvs), std::move(w.triangles));
    return m;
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
        const bool head = x >= 20 && x < 28 && std::abs(y - 16) < 28 - x;
        if (shaft || head) t->setPixel(x, y, arrow);
      }
    }
    return t;
  }();
  return texture;
}
