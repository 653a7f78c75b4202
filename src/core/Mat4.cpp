/*
 * Builds and combines column-major transforms. The factories start from scaling, which leaves
 * every element off the diagonal at zero, and then overwrite the few elements they need. Products
 * and inverses go into a fresh matrix, so an operand may also be the target of the assignment.
 */
#include "core/Mat4.h"

#include <cmath>

namespace verda {

Mat4 Mat4::identity()
{
    return scaling(1.0f, 1.0f, 1.0f);
}

Mat4 Mat4::chapterProjection(float aspect)
{
    // The aspect must not be 0. With an aspect of 1.5, x = 1.5 lands on the clip edge at 1, while
    // y keeps its range of -1 to 1.
    return scaling(1.0f / aspect, 1.0f, -1.0f);
}

Mat4 Mat4::translation(float x, float y, float z)
{
    Mat4 t = identity();
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

Mat4 Mat4::scaling(float x, float y, float z)
{
    Mat4 s;
    s.m[0] = x;
    s.m[5] = y;
    s.m[10] = z;
    s.m[15] = 1.0f;
    return s;
}

Mat4 Mat4::rotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Mat4 r = identity();
    r.m[0] = c;
    // Index 1 is row 1 of column 0, so a quarter turn takes (1, 0) to (0, 1). Swapping the two
    // signs would turn clockwise.
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

Mat4 Mat4::operator*(const Mat4& other) const
{
    Mat4 product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[static_cast<std::size_t>(k * 4 + row)] * other.m[static_cast<std::size_t>(column * 4 + k)];
            product.m[static_cast<std::size_t>(column * 4 + row)] = sum;
        }
    }
    return product;
}

Mat4 Mat4::affineInverse() const
{
    auto at = [this](int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; };
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float cofactor00 = e * i - f * h;
    const float cofactor01 = f * g - d * i;
    const float cofactor02 = d * h - e * g;
    const float determinant = a * cofactor00 + b * cofactor01 + c * cofactor02;
    // A singular matrix gets the factor 0 instead of a division by zero; its result then maps
    // every point to the origin.
    const float s = determinant != 0.0f ? 1.0f / determinant : 0.0f;

    Mat4 inverse;
    auto set = [&inverse](int row, int column, float value) {
        inverse.m[static_cast<std::size_t>(column * 4 + row)] = value;
    };
    set(0, 0, cofactor00 * s);
    set(0, 1, (c * h - b * i) * s);
    set(0, 2, (b * f - c * e) * s);
    set(1, 0, cofactor01 * s);
    set(1, 1, (a * i - c * g) * s);
    set(1, 2, (c * d - a * f) * s);
    set(2, 0, cofactor02 * s);
    set(2, 1, (b * g - a * h) * s);
    set(2, 2, (a * e - b * d) * s);
    // The inverse translation is the old one sent through the inverted 3x3 and negated, so that
    // part must be filled in first. Scaling by 2 with a shift of 4 gives scaling by 0.5 with a
    // shift of -2.
    const float tx = at(0, 3), ty = at(1, 3), tz = at(2, 3);
    for (int row = 0; row < 3; ++row) {
        const float r0 = inverse.m[static_cast<std::size_t>(row)];
        const float r1 = inverse.m[static_cast<std::size_t>(4 + row)];
        const float r2 = inverse.m[static_cast<std::size_t>(8 + row)];
        set(row, 3, -(r0 * tx + r1 * ty + r2 * tz));
    }
    set(3, 3, 1.0f);
    return inverse;
}

} // namespace verda
