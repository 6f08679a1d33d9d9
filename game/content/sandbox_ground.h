#pragma once
// The sandbox's ground: a wide static slab on the build layer whose top is y = 0, drawn with a
// grid whose lines fall on the cell borders, so a player sees where blocks will snap.
namespace gw {
class GameObject;
}

inline constexpr float kSandboxGroundSize = 200;  // world units on each side

gw::GameObject& buildSandboxGround();
