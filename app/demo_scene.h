// The demo scene shown until the game's own scenes exist: a lit ground, coloured cubes, a
// translucent cube, a wire, a plain and a mirrored arrow sign, a spinning cube and a sound. Its
// layout is public so the end-to-end tests can tell where each thing must appear on screen.
#pragma once

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace gw::app::demo {

inline constexpr Vec3 kCameraPosition{0, 2.5f, -7};
inline constexpr Vec3 kCameraTarget{0, 0.6f, 0};
inline constexpr Vec3 kLightEuler{50, 30, 0};
inline constexpr Color kLightColor{1, 0.96f, 0.9f, 1};
inline constexpr Color kAmbient{0.36f, 0.38f, 0.44f, 1};

inline constexpr Color kGroundColor{0.45f, 0.58f, 0.36f, 1};
inline constexpr Vec3 kRedCubePosition{-1.5f, 0.5f, 0};
inline constexpr Color kRedCubeColor{0.85f, 0.12f, 0.1f, 1};
inline constexpr Vec3 kTranslucentCubePosition{-0.9f, 0.5f, -1.8f};
inline constexpr Color kTranslucentColor{0, 1, 0.5f, 0.5f};  // the build preview's tint
inline constexpr Vec3 kBlueCubePosition{1.6f, 0.5f, 0.3f};
inline constexpr Vec3 kSpinningCubePosition{0.3f, 0.5f, 2.2f};
// Signs are quads of 2 x 1 facing the camera; the arrow points to +x on the plain one.
inline constexpr Vec3 kPlainSignPosition{-1.3f, 2.7f, 2.5f};
inline constexpr Vec3 kMirroredSignPosition{1.3f, 2.7f, 2.5f};
inline constexpr Vec3 kSignScale{2, 1, 1};
// The panel, on the 1920 x 1080 reference canvas: top left, a title and a button.
inline constexpr RectLayout kPanelLayout{{0, 1}, {0, 1}, {0, 1}, {24, -24}, {460, 230}};
inline constexpr RectLayout kButtonLayout{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 28}, {300, 90}};
inline constexpr const char* kButtonPressedLine = "Demo button pressed";

SceneDefinition scene();

}  // namespace gw::app::demo
