#pragma once

#include <array>

namespace verda {

// A 4x4 float matrix in column-major order: element (row r, column c) is m[c * 4 + r],
// exactly the layout glUniformMatrix4fv takes without transposing.
struct Mat4 {
    std::array<float, 16> m{};

    static Mat4 identity();
    // Orthographic projection of every chapter: x scaled by 1/aspect, y by 1, z by -1.
    static Mat4 chapterProjection(float aspect);
    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scaling(float x, float y, float z = 1.0f);
    // Turns the x-y plane counter-clockwise by the angle in radians.
    static Mat4 rotationZ(float angle);

    float& operator[](int i) { return m[static_cast<std::size_t>(i)]; }
    float operator[](int i) const { return m[static_cast<std::size_t>(i)]; }
    const float* data() const { return m.data(); }

    // this x other: applies other first, then this.
    Mat4 operator*(const Mat4& other) const;
    // Inverse of an affine transform: inverted upper 3x3 and translation, bottom row 0, 0, 0, 1.
    Mat4 affineInverse() const;
    bool operator==(const Mat4& other) const { return m == other.m; }
};

} // namespace verda
