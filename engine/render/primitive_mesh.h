// Procedural meshes of the usual primitive shapes, built once and shared, in the sizes a game
// engine's primitives have: cube of edge 1; sphere of diameter 1; capsule and cylinder of
// diameter 1 and height 2 along y; plane of 10 x 10 facing up; quad of 1 x 1 facing -z (towards
// a camera that looks along +z). All are centred on the origin, with uvs from 0 to 1 per face.
#pragma once

#include <memory>
#include <string>

#include "engine/render/mesh.h"

namespace gw {

class GameObject;
class Transform;

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// The same mesh for every call with the same type.
std::shared_ptr<const Mesh> primitiveMesh(PrimitiveType type);

// A new object under `parent` (or a root of the active scene) with a MeshRenderer drawing the
// primitive with the default material. It has no collider: physics adds its own.
GameObject* createPrimitive(PrimitiveType type, std::string name, Transform* parent = nullptr);

}  // namespace gw
