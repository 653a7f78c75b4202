/*
 * Computes the glow texture's bytes in two passes over one RGBA buffer. The first writes red,
 * green and blue for one quadrant and mirrors them into the other three; the second writes alpha
 * for the whole square. The order matters, because alpha is scaled by the blue already stored.
 */
#include "render/GlowTexture.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

constexpr double Pi = 3.14159265358979323846;

std::uint8_t truncateByte(double value)
{
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

void setPixel(std::vector<std::uint8_t>& pixels, int x, int y, std::uint8_t r, std::uint8_t g,
              std::uint8_t b)
{
    std::uint8_t* pixel = &pixels[static_cast<std::size_t>(4 * (GlowTextureSize * y + x))];
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
}

// R, G and B by quadrant symmetry about the centre, which lies between pixels 31 and 32.
void fillOffsetAndRim(std::vector<std::uint8_t>& pixels)
{
    constexpr int Half = GlowTextureSize / 2;
    for (int i = 0; i < Half; ++i) {
        for (int j = 0; j < Half; ++j) {
            // The distance leaves out the half pixel, so the innermost pixel has exactly 0, while
            // the corners exceed 1 and are clamped on the next line.
            const double r = std::sqrt(static_cast<double>(i * i + j * j)) / Half;
            const double g = std::min(r, 1.0);
            double fx = (j + 0.5) / GlowTextureSize;
            double fy = (i + 0.5) / GlowTextureSize;
            // Skipping 0 avoids a division by zero, and at 1 the factor would be 1 anyway. At g =
            // 0.5, k is about 0.586.
            if (g > 0.0 && g < 1.0) {
                const double k = (1.0 - std::cos(g * Pi / 2.0)) / g;
                fx *= k;
                fy *= k;
            }
            const std::uint8_t right = truncateByte(255.0 * (0.5 + fx));
            const std::uint8_t left = truncateByte(255.0 * (0.5 - fx));
            const std::uint8_t lower = truncateByte(255.0 * (0.5 + fy));
            const std::uint8_t upper = truncateByte(255.0 * (0.5 - fy));
            const std::uint8_t blue = truncateByte(255.0 * std::pow(g, 5.0));
            // For j = 0 the mirrored columns are 32 and 31, with red 129 and 125 in the innermost
            // rows.
            setPixel(pixels, Half + j, Half + i, right, lower, blue);
            setPixel(pixels, Half - 1 - j, Half + i, left, lower, blue);
            setPixel(pixels, Half + j, Half - 1 - i, right, upper, blue);
            setPixel(pixels, Half - 1 - j, Half - 1 - i, left, upper, blue);
        }
    }
}

// A: a spiral whose arms follow 1/rho + theta / 2pi = const, vanishing at the centre and rim.
void fillSpiral(std::vector<std::uint8_t>& pixels)
{
    for (int y = 0; y < GlowTextureSize; ++y) {
        for (int x = 0; x < GlowTextureSize; ++x) {
            const double ny = 2.0 * y / (GlowTextureSize - 1) - 1.0;
            const double nx = 2.0 * x / (GlowTextureSize - 1) - 1.0;
            const double rho = std::sqrt(nx * nx + ny * ny);
            const double theta = std::atan2(ny, nx);
            // Where atan2 jumps by a full turn, q jumps by 1, a whole period of the cosine below,
            // so the arms show no seam.
            const double q = (rho > 0.0 ? 1.0 / rho : 0.0) + theta / (2.0 * Pi);
            const double m = 0.5 + 0.5 * std::cos(2.0 * Pi * q);
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>(4 * (GlowTextureSize * y + x))];
            // Blue is 255 from the rim outwards, which makes alpha 0 there. With blue 7, m = 1 and
            // rho = 0.5 the result is 248 * 0.25 = 62.
            pixel[3] = truncateByte((255 - pixel[2]) * m * m * rho * rho);
        }
    }
}

} // namespace

std::vector<std::uint8_t> makeGlowPixels()
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(4 * GlowTextureSize * GlowTextureSize), 0);
    fillOffsetAndRim(pixels);
    fillSpiral(pixels);
    return pixels;
}

} // namespace verda
