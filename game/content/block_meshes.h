#pragma once
// Meshes and textures that only blocks use, made once and shared.
#include <memory>

namespace gw {
class Mesh;
class Texture;
}  // namespace gw

// A unit wedge (-0.5..0.5): full faces at the bottom and at +z, the slope toward -z.
std::shared_ptr<const gw::Mesh> wedgeMesh();
// A white arrow pointing along +u on a clear field, for the bearing's drive direction.
std::shared_ptr<const gw::Texture> arrowTexture();
