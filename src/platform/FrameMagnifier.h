#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace verda {

// Enlarges a frame read back from software rendering to the window's size, filtered as a GPU
// samples a texture bilinearly: each window pixel's centre falls between four frame pixels
// and takes them weighted by how near it lies, and past the frame's edges its outer pixels
// repeat. Pixels are 32-bit words whose four bytes are filtered alike, in whatever channel
// order they come.
//
// Done separably on the CPU, each frame row is widened once into a row of the window's width
// and each window row is a blend of two such rows: for a frame magnified 1.5 or 2 times, a
// quarter to a third of what the same copy costs software rendering, which samples four
// texels for every pixel. A large window's upper half is done on a helper thread meanwhile,
// so the frame waits for half of it.
class FrameMagnifier {
public:
    FrameMagnifier();
    ~FrameMagnifier();
    FrameMagnifier(FrameMagnifier&&) noexcept;
    FrameMagnifier& operator=(FrameMagnifier&&) noexcept;

    // `frame` holds frameHeight rows of frameWidth pixels, packed, bottom row first (as
    // glReadPixels gives them); `window` gets windowHeight rows of windowWidth pixels, top
    // row first, windowStride bytes apart.
    void magnify(const std::uint8_t* frame, int frameWidth, int frameHeight, std::uint8_t* window,
                 int windowWidth, int windowHeight, std::size_t windowStride);

    // Weights are in 128ths: a weight of 128 - w for pixel `first` and w for the next.
    static constexpr int WeightOne = 128;
    struct Tap {
        int first = 0;
        int weight = 0;
    };
    // Where each of `to` pixels along an axis samples `from` pixels; `first` stays below
    // from - 1 wherever there are two pixels to blend, so `first + 1` is always a pixel.
    static std::vector<Tap> taps(int from, int to);

    // Windows with fewer rows are done on the calling thread alone.
    static constexpr int SplitFromRows = 256;

private:
    class Helper;
    // The two widened frame rows a window row lies between, kept for the next row.
    struct RowPair {
        std::vector<std::uint16_t> below;
        std::vector<std::uint16_t> above;
        int belowRow = -1;
        int aboveRow = -1;
    };

    // Widens frame row `row` into `out`: windowWidth pixels of four 16-bit channels.
    void widenRow(const std::uint8_t* frame, int row, std::vector<std::uint16_t>& out) const;
    // Window rows [begin, end), counted from the bottom.
    void magnifyRows(const std::uint8_t* frame, std::uint8_t* window, std::size_t windowStride, int begin, int end,
                     RowPair& pair) const;

    int frameWidth = 0;
    int frameHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    std::vector<Tap> columns;
    std::vector<Tap> rows;
    RowPair lowerHalf;
    RowPair upperHalf;
    std::unique_ptr<Helper> helper;
};

} // namespace verda
