/*
 * Provides two-float vector arithmetic by value; length and lengthSquared are both built on dot.
 */
#pragma once

#include <cmath>

namespace verda {

// A point or direction in view or world space.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, without a tolerance, so results reached by different roundings may differ;
    // a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
inline constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Enough for comparing distances without a square root, provided the limit is squared too: (3, 4)
// gives 25 here and 5 from length.
inline constexpr float lengthSquared(Vec2 v) { return dot(v, v); }
inline float length(Vec2 v) { return std::sqrt(lengthSquared(v)); }
// The vector turned a quarter turn counter-clockwise.
inline constexpr Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }

} // namespace verda
