/*
 * Geometry enters through setGeometry, which brings the per-vertex arrays to one length and
 * filters the index list, so later code can index vertices without checks. Both mutators end in
 * changed(), the one place that raises the version and recomputes the bounds. A new mutator has to
 * call it too, or both go stale.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/detail/next_id.h"

namespace gw {

Mesh::Mesh(std::string name) : id_(detail::nextResourceId()), name_(std::move(name)) {}

// The version is not copied and starts again at 1; the new id already sets the copy apart.
Mesh::Mesh(const Mesh& other)
    : id_(detail::nextResourceId()),
      name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      triangles_(other.triangles_),
      bounds_(other.bounds_) {}

void Mesh::setGeometry(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uvs,
                       std::vector<std::uint32_t> triangles) {
  vertices_ = std::move(vertices);
  normals_ = std::move(normals);
  uvs_ = std::move(uvs);
  normals_.resize(vertices_.size(), Vec3::up());
  uvs_.resize(vertices_.size(), Vec2::zero());

  // Cuts a trailing partial triangle without a warning (8 indices become 6), so the loop can read
  // three at a time.
  triangles.resize(triangles.size() / 3 * 3);
  std::vector<std::uint32_t> kept;
  kept.reserve(triangles.size());
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    const bool valid = std::all_of(triangles.begin() + static_cast<std::ptrdiff_t>(i),
                                   triangles.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                   [&](std::uint32_t v) { return v < vertices_.size(); });
    if (valid)
      kept.insert(kept.end(), triangles.begin() + static_cast<std::ptrdiff_t>(i),
                  triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  if (kept.size() != triangles.size())
    logWarning("Mesh '" + name_ + "': dropped " + std::to_string((triangles.size() - kept.size()) / 3) +
               " triangles that name missing vertices");
  triangles_ = std::move(kept);
  changed();
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> sums(vertices_.size());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    const Vec3 faceNormal = cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);  // length = 2 x area
    for (std::uint32_t v : {a, b, c}) sums[v] += faceNormal;
  }
  for (std::size_t v = 0; v < sums.size(); ++v) {
    const Vec3 n = sums[v].normalized();
    // A vertex in no triangle, or one whose face normals cancel out, sums to zero and gets the
    // same default as in setGeometry.
    normals_[v] = n == Vec3::zero() ? Vec3::up() : n;
  }
  changed();
}

void Mesh::changed() {
  ++version_;
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo = vertices_.front(), hi = vertices_.front();
  for (Vec3 v : vertices_) {
    lo = min(lo, v);
    hi = max(hi, v);
  }
  // Corners (-1, 0, 0) and (3, 2, 0) give center (1, 1, 0) and extents (2, 1, 0).
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace gw
