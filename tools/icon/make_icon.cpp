// Draws the game's icon: a glowing green tree of light growing from a small dark planet, on a
// round patch of night sky. Every size is drawn on its own, with strokes never thinner than a
// pixel and fewer branches at small sizes, so the tree still reads at 16 pixels.
//
//   verda-icon OUTPUT_FOLDER
//
// writes verda-16.png, verda-32.png, verda-48.png, verda-256.png and GameIcon.cpp (the pixels
// as 0xAARRGGBB for the window icon).

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A default Colour is fully transparent. Premultiplied channels let over() blend with one
// multiplication each; drawIcon divides by alpha again at the end, because PNG stores straight
// colour.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0; // premultiplied
};

// Paints src over dst; both premultiplied.
Colour over(Colour dst, Colour src)
{
    // The share of dst that shows through: a src with alpha 0.25 leaves 75 % of it, in the colour
    // channels and in alpha alike.
    const float k = 1.0f - src.a;
    return {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
}

// Takes a straight colour and premultiplies it by its coverage: (0.8, 1.0, 0.82) at 0.5 becomes
// (0.4, 0.5, 0.41, 0.5). At coverage 0 the result is all zero and over() leaves dst unchanged.
Colour solid(float r, float g, float b, float coverage)
{
    return {r * coverage, g * coverage, b * coverage, coverage};
}

// A stroke with round ends, in units of the icon's width. A branch tip is a Segment whose two ends
// coincide, which makes it a disc.
struct Segment {
    float x0, y0, x1, y1;
    float halfWidth;
    float minX, minY, maxX, maxY; // bounds grown by the glow's reach
};

float distanceToSegment(const Segment& s, float x, float y)
{
    const float dx = s.x1 - s.x0;
    const float dy = s.y1 - s.y0;
    const float lengthSquared = dx * dx + dy * dy;
    // Finds how far along the stroke the nearest point lies, 0 at the start and 1 at the end. Tips
    // have no length, and without the test they would divide zero by zero.
    float t = lengthSquared > 0 ? ((x - s.x0) * dx + (y - s.y0) * dy) / lengthSquared : 0.0f;
    // Clamping makes points beyond an end measure to that end, which is what rounds the strokes.
    t = std::clamp(t, 0.0f, 1.0f);
    const float px = s.x0 + t * dx - x;
    const float py = s.y0 + t * dy - y;
    return std::sqrt(px * px + py * py);
}

// The tree in unit coordinates (y down), branch by branch, for one icon size.
class Tree {
public:
    Tree(int size, float glowReach) : pixel(1.0f / static_cast<float>(size)), reach(glowReach)
    {
        // Depth is the level at which branches stop forking. At 16 pixels it is 2, giving 1 + 2 +
        // 4 = 7 branches and 4 tips.
        depth = size <= 16 ? 2 : size <= 32 ? 3 : size <= 48 ? 4 : 6;
        // The pixel floor decides at 16 and 32 pixels (0.053 and 0.0266); from 48 pixels up the
        // trunk keeps 0.026.
        const float trunkHalfWidth = std::max(0.026f, 0.85f * pixel);
        // The whole tree stands about half the icon high, however many times it forks.
        float reachOfForks = 0.0f;
        // Adds up the lengths along a path from root to tip, relative to the trunk, with 0.72 as
        // the mean of the two main fork ratios. For depth 2 the sum is 2.238, so the trunk is 0.56
        // / 2.238 = 0.25 long.
        for (int level = 0; level <= depth; ++level)
            reachOfForks += std::pow(0.72f, static_cast<float>(level));
        // With y pointing down, an angle of -1.5708 is straight up. The foot at 0.70 lies 0.04
        // below the planet's top edge in drawIcon (1.02 - 0.36 = 0.66), so no gap shows between
        // them; moving either means checking the other.
        grow(0.5f, 0.70f, -1.5708f, 0.56f / reachOfForks, trunkHalfWidth, 0);
    }

    const std::vector<Segment>& segments() const { return parts; }
    const std::vector<Segment>& tips() const { return ends; }

private:
    // Adds one branch to parts, then calls itself for the branches that fork from its end, until
    // level equals depth, where it adds a tip to ends instead.
    void grow(float x, float y, float angle, float length, float halfWidth, int level)
    {
        const float x1 = x + std::cos(angle) * length;
        const float y1 = y + std::sin(angle) * length;
        add(parts, x, y, x1, y1, halfWidth);
        if (level == depth) {
            add(ends, x1, y1, x1, y1, std::max(halfWidth * 1.9f, 0.9f * pixel));
            return;
        }
        // Slightly uneven forks make the tree look grown rather than drawn.
        const float spread = 0.50f - 0.03f * static_cast<float>(level);
        // The lean changes sign from level to level, so the unevenness doesn't bend the whole tree
        // to one side.
        const float lean = (level % 2 == 0 ? 0.06f : -0.05f);
        // Half a pixel of half width keeps a stroke one pixel wide: at size 16 the widths go
        // 0.053, 0.038, then stop at 0.031.
        const float thinner = std::max(halfWidth * 0.72f, 0.5f * pixel);
        grow(x1, y1, angle - spread + lean, length * 0.74f, thinner, level + 1);
        grow(x1, y1, angle + spread + lean, length * 0.70f, thinner, level + 1);
        // The middle branch skips a level and so ends sooner. Because grow() stops only on
        // equality, a jump must never pass depth; from level 0 it lands on 2, which is below any
        // depth allowed here.
        if (level == 0 && depth >= 3)
            grow(x1, y1, angle + lean * 0.5f, length * 0.62f, thinner, level + 2);
    }

    void add(std::vector<Segment>& list, float x0, float y0, float x1, float y1, float halfWidth)
    {
        // The box must hold the glow as well as the stroke, since drawIcon skips every pixel
        // outside it.
        const float grow = halfWidth + reach;
        list.push_back({x0, y0, x1, y1, halfWidth, std::min(x0, x1) - grow, std::min(y0, y1) - grow,
                        std::max(x0, x1) + grow, std::max(y0, y1) + grow});
    }

    float pixel;
    float reach;
    int depth = 0;
    std::vector<Segment> parts;
    std::vector<Segment> ends;
};

// Coverage of a shape edge at signed distance d (negative inside), one pixel of soft edge.
float edge(float d, float pixel)
{
    // Gives 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside.
    return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

// Colours each pixel from back to front: sky, stars, planet, glow, bright core. Every layer's
// coverage is multiplied by the sky's, so nothing shows outside the round patch. The result is row
// by row from the top, as 0xAARRGGBB with straight alpha.
std::vector<uint32_t> drawIcon(int size)
{
    const float pixel = 1.0f / static_cast<float>(size);
    const float glowWidth = std::max(0.035f, 1.6f * pixel);
    // Three glow widths out, a branch's glow has fallen to exp(-9), about 0.0001, so cutting it
    // off there leaves no visible edge.
    const Tree tree(size, glowWidth * 3.0f);
    const float skyRadius = 0.48f;
    // The centre lies below the icon's bottom edge, so just the planet's upper cap appears.
    const float planetX = 0.5f, planetY = 1.02f, planetRadius = 0.36f;

    std::vector<uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Samples the middle of the pixel; at size 16 the first one is at 0.03125.
            const float x = (static_cast<float>(px) + 0.5f) * pixel;
            const float y = (static_cast<float>(py) + 0.5f) * pixel;

            // Night sky: a dark disc, a little lighter towards the middle.
            const float fromCentre = std::hypot(x - 0.5f, y - 0.5f);
            const float sky = edge(fromCentre - skyRadius, pixel);
            const float deep = std::clamp(fromCentre / skyRadius, 0.0f, 1.0f);
            Colour colour = solid(0.05f + 0.04f * (1 - deep), 0.07f + 0.05f * (1 - deep),
                                  0.16f + 0.08f * (1 - deep), sky);

            // A few faint stars where there is room for them.
            if (size >= 48) {
                static const float stars[][2] = {{0.22f, 0.30f}, {0.80f, 0.26f}, {0.14f, 0.55f},
                                                 {0.86f, 0.60f}, {0.34f, 0.12f}, {0.70f, 0.10f}};
                for (const auto& star : stars) {
                    const float d = std::hypot(x - star[0], y - star[1]);
                    colour = over(colour, solid(0.85f, 0.90f, 1.0f,
                                                0.8f * sky * std::exp(-std::pow(d / std::max(0.008f, 0.6f * pixel), 2.0f))));
                }
            }

            // The planet, cut by the sky's rim, with a pale green dawn along its top.
            const float fromPlanet = std::hypot(x - planetX, y - planetY) - planetRadius;
            const float planet = edge(fromPlanet, pixel) * sky;
            // Brightest 0.02 inside the planet's edge and fading both ways, over at least a pixel
            // so that small icons keep it.
            const float rim = std::exp(-std::pow((fromPlanet + 0.02f) / std::max(0.018f, pixel), 2.0f));
            colour = over(colour, solid(0.09f + 0.20f * rim, 0.12f + 0.45f * rim, 0.16f + 0.22f * rim, planet));

            // The tree: a bright core inside a green glow, brightest at the branch tips.
            float core = 0.0f;
            // Taking the strongest value instead of a sum keeps forks, where many strokes overlap,
            // from turning into bright blots.
            float glow = 0.0f;
            for (const Segment& s : tree.segments()) {
                if (x < s.minX || x > s.maxX || y < s.minY || y > s.maxY)
                    continue;
                const float d = distanceToSegment(s, x, y);
                core = std::max(core, edge(d - s.halfWidth, pixel));
                glow = std::max(glow, std::exp(-std::pow(d / glowWidth, 2.0f)));
            }
            for (const Segment& s : tree.tips()) {
                if (x < s.minX || x > s.maxX || y < s.minY || y > s.maxY)
                    continue;
                const float d = distanceToSegment(s, x, y);
                core = std::max(core, edge(d - s.halfWidth, pixel));
                // The factor 1.2 together with the cap below gives each tip a flat, fully bright
                // middle, out to about 0.64 of glowWidth, before the glow fades.
                glow = std::max(glow, 1.2f * std::exp(-std::pow(d / (glowWidth * 1.5f), 2.0f)));
            }
            glow = std::min(glow, 1.0f) * sky;
            colour = over(colour, solid(0.20f, 0.95f, 0.40f, 0.75f * glow));
            colour = over(colour, solid(0.80f, 1.0f, 0.82f, core * sky));

            const float a = std::clamp(colour.a, 0.0f, 1.0f);
            const auto channel = [a](float premultiplied) {
                // Undoes the premultiplication: 0.4 at alpha 0.5 becomes 0.8 and is stored as 204.
                // A fully transparent pixel has no colour to recover.
                const float straight = a > 0 ? premultiplied / a : 0.0f;
                return static_cast<uint32_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            };
            const uint32_t alpha = static_cast<uint32_t>(std::lround(a * 255.0f));
            // Pixels whose alpha rounds to 0 are stored as plain 0, with no leftover colour.
            pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)] =
                alpha == 0 ? 0u
                           : (alpha << 24) | (channel(colour.r) << 16) | (channel(colour.g) << 8)
                                 | channel(colour.b);
        }
    }
    return pixels;
}

bool writePng(const std::string& path, int size, const std::vector<uint32_t>& argb)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Created before setjmp, so a jump back from a libpng error skips no destructor.
    std::vector<unsigned char> row(static_cast<std::size_t>(size) * 4);
    bool written = false;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero and leads
    // straight to the cleanup. written is set only after the last write, so it is still false
    // then.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const uint32_t p = argb[static_cast<std::size_t>(y * size + x)];
                unsigned char* out = &row[static_cast<std::size_t>(x) * 4];
                // PNG wants the bytes as red, green, blue, alpha: 0x80FF4020 becomes FF 40 20 80,
                // whatever the machine's byte order.
                out[0] = static_cast<unsigned char>(p >> 16);
                out[1] = static_cast<unsigned char>(p >> 8);
                out[2] = static_cast<unsigned char>(p);
                out[3] = static_cast<unsigned char>(p >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even after a failure; it also reports data
    // that could not be flushed.
    return std::fclose(file) == 0 && written;
}

// sizes and images run in parallel, images[i] holding the pixels for sizes[i]. The size becomes
// part of each array's name (icon16), so no size may appear twice.
bool writeSource(const std::string& path, const std::vector<int>& sizes,
                 const std::vector<std::vector<uint32_t>>& images)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "// Generated at build time by verda-icon (tools/icon/make_icon.cpp).\n"
                       "#include \"display/GameIcon.h\"\n\nnamespace verda {\n\nnamespace {\n");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::fprintf(file, "const uint32_t icon%d[] = {", sizes[i]);
        for (std::size_t p = 0; p < images[i].size(); ++p)
            std::fprintf(file, "%s0x%08x,", p % 8 == 0 ? "\n    " : " ", images[i][p]);
        std::fprintf(file, "\n};\n");
    }
    std::fprintf(file, "} // namespace\n\nconst GameIconImage gameIconImages[] = {\n");
    for (int size : sizes)
        std::fprintf(file, "    {%d, icon%d},\n", size, size);
    std::fprintf(file, "};\nconst int gameIconImageCount = %zu;\n\n} // namespace verda\n", sizes.size());
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: verda-icon OUTPUT_FOLDER\n");
        return 2;
    }
    // The folder has to exist already, since fopen creates no directories.
    const std::string folder = argv[1];
    const std::vector<int> sizes = {16, 32, 48, 256};
    std::vector<std::vector<uint32_t>> images;
    for (int size : sizes) {
        // The pixels are kept after the PNG is written, so that GameIcon.cpp holds the same
        // images.
        images.push_back(drawIcon(size));
        const std::string png = folder + "/verda-" + std::to_string(size) + ".png";
        if (!writePng(png, size, images.back())) {
            std::fprintf(stderr, "verda-icon: cannot write %s\n", png.c_str());
            return 1;
        }
    }
    if (!writeSource(folder + "/GameIcon.cpp", sizes, images)) {
        std::fprintf(stderr, "verda-icon: cannot write %s/GameIcon.cpp\n", folder.c_str());
        return 1;
    }
    return 0;
}
