#include "display/RowFilters.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VERDA_ROW_FILTERS_AVX2 1
#endif

namespace verda {

namespace {

// A widened channel holds a byte in 128ths.
constexpr int WidenedShift = 7;
constexpr int WidenedRounding = 1 << (WidenedShift - 1);

// The rows' tails, past what the vector bodies did, from pixel or channel `from` on.
void widenTail(const std::uint8_t* pixels, const FilterTap* columns, int from, int toWidth, std::uint16_t* out)
{
    for (int x = from; x < toWidth; ++x) {
        const FilterTap& tap = columns[x];
        const std::uint8_t* first = pixels + tap.first * 4;
        for (int c = 0; c < 4; ++c)
            out[x * 4 + c] =
                static_cast<std::uint16_t>(first[c] * (FilterWeightOne - tap.weight) + first[4 + c] * tap.weight);
    }
}

void blendTail(const std::uint16_t* lower, const std::uint16_t* upper, int weight, std::uint8_t* out, int from,
               int channels)
{
    const int other = FilterWeightOne - weight;
    for (int i = from; i < channels; ++i) {
        const int sum = ((lower[i] * other) >> WidenedShift) + ((upper[i] * weight) >> WidenedShift);
        out[i] = static_cast<std::uint8_t>((sum + WidenedRounding) >> WidenedShift);
    }
}

#if defined(__SSE2__)
// Two pixels a step: each tap's two neighbouring pixels widened to 16-bit channels,
// interleaved (first, next) per channel, and multiplied by the weight pair.
int widenSse2(const std::uint8_t* pixels, const FilterTap* columns, int x, int toWidth, std::uint16_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const auto channelsOf = [&](const FilterTap& tap) {
        const __m128i pair =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + tap.first * 4)), zero);
        return _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
    };
    const auto weightsOf = [](const FilterTap& tap) {
        return _mm_set1_epi32((FilterWeightOne - tap.weight) | (tap.weight << 16));
    };
    for (; x + 2 <= toWidth; x += 2) {
        const FilterTap& left = columns[x];
        const FilterTap& right = columns[x + 1];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4),
                         _mm_packs_epi32(_mm_madd_epi16(channelsOf(left), weightsOf(left)),
                                         _mm_madd_epi16(channelsOf(right), weightsOf(right))));
    }
    return x;
}

// Sixteen channels a step, in 16-bit lanes: a weight w as w << 9 makes the high half of the
// product the channel times w / 128.
int blendSse2(const std::uint16_t* lower, const std::uint16_t* upper, int weight, std::uint8_t* out, int i,
              int channels)
{
    const int other = FilterWeightOne - weight;
    const __m128i rounding = _mm_set1_epi16(WidenedRounding);
    const auto load = [](const std::uint16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const auto store = [out, rounding](int at, __m128i low, __m128i high) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_packus_epi16(_mm_srli_epi16(_mm_add_epi16(low, rounding), WidenedShift),
                                          _mm_srli_epi16(_mm_add_epi16(high, rounding), WidenedShift)));
    };
    if (weight == 0 || other == 0) {
        const std::uint16_t* row = weight == 0 ? lower : upper;
        for (; i + 16 <= channels; i += 16)
            store(i, load(row + i), load(row + i + 8));
        return i;
    }
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(other << (16 - WidenedShift)));
    const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(weight << (16 - WidenedShift)));
    const auto blend = [&](int at) {
        return _mm_add_epi16(_mm_mulhi_epu16(load(lower + at), lowerWeight),
                             _mm_mulhi_epu16(load(upper + at), upperWeight));
    };
    for (; i + 16 <= channels; i += 16)
        store(i, blend(i), blend(i + 8));
    return i;
}
#endif

#if defined(VERDA_ROW_FILTERS_AVX2)
#define VERDA_AVX2 __attribute__((target("avx2")))

// The (first, next) pixels of taps a and b, widened to 16-bit channels, in a register's two
// halves, each channel's two values side by side (16-bit elements 0 4 1 5 2 6 3 7).
VERDA_AVX2 inline __m256i tapPixels(const std::uint8_t* pixels, const FilterTap& a, const FilterTap& b)
{
    const __m256i interleave = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2,
                                                3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + a.first * 4));
    const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + b.first * 4));
    return _mm256_shuffle_epi8(_mm256_cvtepu8_epi16(_mm_unpacklo_epi64(low, high)), interleave);
}

// Four pixels a step: the weight pairs of four taps made at once from the taps themselves,
// pixels 0 and 2 in one register's two halves and 1 and 3 in another's, so the pack leaves
// the four in order.
VERDA_AVX2 int widenAvx2(const std::uint8_t* pixels, const FilterTap* columns, int x, int toWidth,
                         std::uint16_t* out)
{
    static_assert(sizeof(FilterTap) == 8, "taps are loaded four at a time as (first, weight) pairs");
    const __m256i one = _mm256_set1_epi32(FilterWeightOne);
    for (; x + 4 <= toWidth; x += 4) {
        // Taps as 32-bit elements (first, weight, first, weight | ...): each weight becomes
        // (128 - w) | w << 16, then spread over its pixel's half.
        const __m256i taps = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + x));
        const __m256i weights = _mm256_or_si256(_mm256_sub_epi32(one, taps), _mm256_slli_epi32(taps, 16));
        const __m256i even = _mm256_madd_epi16(tapPixels(pixels, columns[x], columns[x + 2]),
                                               _mm256_shuffle_epi32(weights, 0x55));
        const __m256i odd = _mm256_madd_epi16(tapPixels(pixels, columns[x + 1], columns[x + 3]),
                                              _mm256_shuffle_epi32(weights, 0xFF));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x * 4), _mm256_packs_epi32(even, odd));
    }
    return x;
}

VERDA_AVX2 inline __m256i load16(const std::uint16_t* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Thirty-two channels of 128ths rounded to bytes and stored; the pack works within halves, so
// the halves are put back in order after it.
VERDA_AVX2 inline void storeRounded(std::uint8_t* out, __m256i low, __m256i high)
{
    const __m256i rounding = _mm256_set1_epi16(WidenedRounding);
    const __m256i bytes = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, rounding), WidenedShift),
                                              _mm256_srli_epi16(_mm256_add_epi16(high, rounding), WidenedShift));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute4x64_epi64(bytes, 0xD8));
}

// Thirty-two channels a step, as blendSse2.
VERDA_AVX2 int blendAvx2(const std::uint16_t* lower, const std::uint16_t* upper, int weight, std::uint8_t* out, int i,
                         int channels)
{
    const int other = FilterWeightOne - weight;
    if (weight == 0 || other == 0) {
        const std::uint16_t* row = weight == 0 ? lower : upper;
        for (; i + 32 <= channels; i += 32)
            storeRounded(out + i, load16(row + i), load16(row + i + 16));
        return i;
    }
    const __m256i lowerWeight = _mm256_set1_epi16(static_cast<short>(other << (16 - WidenedShift)));
    const __m256i upperWeight = _mm256_set1_epi16(static_cast<short>(weight << (16 - WidenedShift)));
    const auto blend = [&](int at) VERDA_AVX2 {
        return _mm256_add_epi16(_mm256_mulhi_epu16(load16(lower + at), lowerWeight),
                                _mm256_mulhi_epu16(load16(upper + at), upperWeight));
    };
    for (; i + 32 <= channels; i += 32)
        storeRounded(out + i, blend(i), blend(i + 16));
    return i;
}

#endif

std::atomic<RowFilterBodies> chosenBodies{RowFilterBodies::Best};

bool hasAvx2()
{
#if defined(VERDA_ROW_FILTERS_AVX2)
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has && chosenBodies.load(std::memory_order_relaxed) == RowFilterBodies::Best;
#else
    return false;
#endif
}

} // namespace

void useRowFilterBodies(RowFilterBodies bodies)
{
    chosenBodies.store(bodies, std::memory_order_relaxed);
}

void widenRow(const std::uint8_t* pixels, int fromWidth, const FilterTap* columns, int toWidth, std::uint16_t* out)
{
    if (fromWidth < 2) {
        for (int x = 0; x < toWidth; ++x)
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = static_cast<std::uint16_t>(pixels[c] * FilterWeightOne);
        return;
    }
    int x = 0;
#if defined(VERDA_ROW_FILTERS_AVX2)
    if (hasAvx2())
        x = widenAvx2(pixels, columns, x, toWidth, out);
#endif
#if defined(__SSE2__)
    x = widenSse2(pixels, columns, x, toWidth, out);
#endif
    widenTail(pixels, columns, x, toWidth, out);
}

void blendRows(const std::uint16_t* lower, const std::uint16_t* upper, int weight, std::uint8_t* out, int channels)
{
    int i = 0;
#if defined(VERDA_ROW_FILTERS_AVX2)
    if (hasAvx2())
        i = blendAvx2(lower, upper, weight, out, i, channels);
#endif
#if defined(__SSE2__)
    i = blendSse2(lower, upper, weight, out, i, channels);
#endif
    blendTail(lower, upper, weight, out, i, channels);
}

} // namespace verda
