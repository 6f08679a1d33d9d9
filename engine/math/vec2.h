// Two-component float vector (screen and UI coordinates, stick values). A plain aggregate;
// operations on two values are free functions found by argument-dependent lookup.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"

namespace gw {

struct Vec2 {
  float x = 0, y = 0;

  static constexpr Vec2 zero() { return {0, 0}; }
  static constexpr Vec2 one() { return {1, 1}; }

  constexpr float sqrLength() const { return x * x + y * y; }
  float length() const { return std::sqrt(sqrLength()); }
  // Unit vector in the same direction; shorter than kEpsilon gives zero.
  Vec2 normalized() const;

  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 v) { return {-v.x, -v.y}; }
constexpr Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr Vec2 operator/(Vec2 v, float s) { return {v.x / s, v.y / s}; }

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

inline Vec2 Vec2::normalized() const {
  const float len = length();
  return len > kEpsilon ? *this / len : zero();
}

}  // namespace gw
