// The colour-blind palette: every two of its colours stay apart for protanopia, deuteranopia
// and tritanopia (and normal vision), the player's most of all; a level started with it is
// painted in it, its own colours kept otherwise.
#include "WorldChapterFixture.h"

#include "play/RacePalette.h"
#include "world/Race.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace verda {
namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// How a colour looks with each deficiency at full severity (Machado, Oliveira and Fernandes
// 2009): a matrix over linear RGB.
struct Vision {
    const char* name;
    Matrix matrix;
};
constexpr Vision Visions[] = {
    {"normal vision", {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of an sRGB colour seen with a vision.
Rgb seenAsLab(const Color& colour, const Matrix& vision)
{
    const Rgb rgb{linear(colour[0]), linear(colour[1]), linear(colour[2])};
    Rgb seen{};
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0, 1.0);
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// How far apart two colours look: their CIELAB distance with the lightness counted half. A
// tree's light changes along its branches, so races are told apart by their hue more than by
// their lightness.
double difference(const Rgb& a, const Rgb& b)
{
    const double lightness = (a[0] - b[0]) * 0.5;
    return std::sqrt(lightness * lightness + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Every two colours of the palette are this far apart for every vision; the player's and the
// first three rivals', which most levels play with, half as far again.
constexpr double Apart = 18.0;
constexpr double FirstApart = 27.0;
constexpr std::size_t FirstColours = 4;

TEST(RacePalette, EveryTwoColoursStayApartForEachColourVisionDeficiency)
{
    const auto& palette = racePalette::ColourBlind;
    for (const Vision& vision : Visions) {
        SCOPED_TRACE(vision.name);
        for (std::size_t i = 0; i < palette.size(); ++i)
            for (std::size_t j = i + 1; j < palette.size(); ++j) {
                const double apart = difference(seenAsLab(palette[i], vision.matrix), seenAsLab(palette[j], vision.matrix));
                EXPECT_GE(apart, j < FirstColours ? FirstApart : Apart) << "colours " << i << " and " << j;
            }
    }
    // The standard palette's first two races (most levels': green and red) are what the
    // colour-blind one is for: as seen with deuteranopia they differ in lightness alone.
    const Color green{0.3f, 1.0f, 0.45f, 1.0f};
    const Color red{1.0f, 0.28f, 0.22f, 1.0f};
    EXPECT_LT(difference(seenAsLab(green, Visions[2].matrix), seenAsLab(red, Visions[2].matrix)), Apart);
}

TEST(RacePalette, TheMovesColoursStayApartToo)
{
    for (const Palette palette : {Palette::Standard, Palette::ColourBlind}) {
        const MoveColours moves = racePalette::moveColours(palette);
        EXPECT_NE(moves.grow, moves.cut);
    }
    const MoveColours moves = racePalette::moveColours(Palette::ColourBlind);
    for (const Vision& vision : Visions)
        EXPECT_GE(difference(seenAsLab(moves.grow, vision.matrix), seenAsLab(moves.cut, vision.matrix)), FirstApart)
            << vision.name;
}

class RacePaletteWorldTest : public WorldChapterFixture {};

TEST_F(RacePaletteWorldTest, ALevelIsPaintedInThePaletteItStartsWith)
{
    constexpr const char* EightRaces = "{ races: [{ color: [0.3, 1.0, 0.45, 1.0] }, { color: [1.0, 0.28, 0.22, 1.0] },"
                                       " { grow: 1 }, { grow: 1 }, { grow: 1 }, { grow: 1 }, { grow: 1 }, { color: [0.1, 0.2, 0.3, 1.0] }],"
                                       " planets: [{ trees: [{ size: 0.1 }] }] }";
    ASSERT_TRUE(world.loadLevelText(EightRaces));
    EXPECT_EQ(races[0]->color, (Color{0.3f, 1.0f, 0.45f, 1.0f})) << "no options: the level's own colours";
    EXPECT_EQ(races[7]->color, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(world.moveColours().grow, racePalette::moveColours(Palette::Standard).grow);

    Options colourBlind("");
    colourBlind.palette = Palette::ColourBlind;
    world.useOptions(&colourBlind);
    ASSERT_TRUE(world.loadLevelText(EightRaces));
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(races[i]->color, racePalette::ColourBlind[i]) << "race " << i;
    EXPECT_EQ(races[7]->color, racePalette::ColourBlind[1]) << "past the last colour, the rivals' start again";
    EXPECT_EQ(world.moveColours().grow, racePalette::ColourBlind[0]);
}

} // namespace
} // namespace verda
