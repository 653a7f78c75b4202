#pragma once

#include "display/RowFilters.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace verda {

// Packed rows of 32-bit pixels, bottom row first (as glReadPixels gives them).
struct PackedPicture {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Brings a frame read back from software rendering to the window's size, filtered as a GPU
// samples a texture bilinearly: each window pixel's centre falls between four frame pixels
// and takes them weighted by how near it lies, and past the frame's edges its outer pixels
// repeat. A frame smaller than the window (the coarse scale steps) is enlarged; the full
// step's scene, larger than the window, is reduced, one bilinear read averaging the pixels
// under each window pixel as the composite did; a frame of the window's size is copied. Pixels
// are 32-bit words whose four bytes are filtered alike, in whatever channel order they come
// (alpha in the fourth byte where a background is laid under the frame).
//
// Done separably on the CPU, each frame row is widened once into a row of the window's width
// and each window row is a blend of two such rows: for a magnified frame far less than the
// same copy costs software rendering, which samples four texels for every pixel
// (docs/performance.md, "Why the frame is built as it is"). A frame whose background was left
// apart gets it on the way: each frame row, before it is widened, has the background's row at
// its height (enlarged the same way to the frame's width) laid under it (layUnder). A large
// window's upper half is done on a helper thread meanwhile, so the frame waits for half of it.
class FrameScaler {
public:
    FrameScaler();
    ~FrameScaler();
    FrameScaler(FrameScaler&&) noexcept;
    FrameScaler& operator=(FrameScaler&&) noexcept;

    // `frame` holds frameHeight rows of frameWidth pixels, packed, bottom row first; `window`
    // gets windowHeight rows of windowWidth pixels, top row first, windowStride bytes apart.
    // A background given (pixels not null) is laid under the frame, enlarged to its size.
    void scale(const std::uint8_t* frame, int frameWidth, int frameHeight, std::uint8_t* window, int windowWidth,
               int windowHeight, std::size_t windowStride, const PackedPicture& background = {});

    // Weights are in 128ths: a weight of 128 - w for pixel `first` and w for the next.
    static constexpr int WeightOne = FilterWeightOne;
    using Tap = FilterTap;
    // Where each of `to` pixels along an axis samples `from` pixels; `first` stays below
    // from - 1 wherever there are two pixels to blend, so `first + 1` is always a pixel.
    static std::vector<Tap> taps(int from, int to);

    // Windows with fewer rows are done on the calling thread alone.
    static constexpr int SplitFromRows = 256;

private:
    class Helper;
    // The two widened rows of a picture that an output row lies between, kept for the next.
    struct RowPair {
        std::vector<std::uint16_t> below;
        std::vector<std::uint16_t> above;
        int belowRow = -1;
        int aboveRow = -1;
    };
    // What one thread keeps while it does its share of the window's rows.
    struct Share {
        RowPair frameRows;
        RowPair backgroundRows;
        // A frame row with the background laid under it, and the background's row on its own.
        std::vector<std::uint8_t> composed;
        std::vector<std::uint8_t> backgroundRow;
    };

    // Frame row `row` as it is to be widened: the frame's own, or composed with the background.
    const std::uint8_t* frameRow(int row, Share& share) const;
    // Window rows [begin, end), counted from the bottom.
    void scaleRows(std::uint8_t* window, std::size_t windowStride, int begin, int end, Share& share) const;

    const std::uint8_t* frame = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    std::vector<Tap> columns;
    std::vector<Tap> rows;
    PackedPicture background;
    // How the background's pixels map onto the frame's.
    std::vector<Tap> backgroundColumns;
    std::vector<Tap> backgroundRows;
    Share lowerHalf;
    Share upperHalf;
    std::unique_ptr<Helper> helper;
};

} // namespace verda
