#pragma once

#include <cstddef>
#include <cstdint>

namespace verda {

// The two row operations of a separable bilinear resize, on 32-bit pixels whose four
// bytes are filtered alike. Widened rows hold each channel as a 16-bit value in 128ths of a
// byte. Vectorised with SSE2 everywhere, with AVX2 where the processor has it.

// Weights are in 128ths: a weight of 128 - w for pixel `first` and w for the next.
constexpr int FilterWeightOne = 128;
struct FilterTap {
    int first = 0;
    int weight = 0;
};

// Widens a row of `fromWidth` pixels into `toWidth` pixels of four 16-bit channels, pixel x
// taking the two pixels columns[x] names (one pixel alone where the row has only one).
void widenRow(const std::uint8_t* pixels, int fromWidth, const FilterTap* columns, int toWidth, std::uint16_t* out);

// One output row of `channels` bytes from two widened rows: lower * (128 - w) + upper * w,
// rounded to a byte. A weight of 0 or 128 takes one row alone.
void blendRows(const std::uint16_t* lower, const std::uint16_t* upper, int weight, std::uint8_t* out, int channels);

// Which vector bodies run: the best the processor has (the default), or SSE2 alone, as on a
// processor without AVX2 (for tests).
enum class RowFilterBodies { Best, Sse2Only };
void useRowFilterBodies(RowFilterBodies bodies);

} // namespace verda
