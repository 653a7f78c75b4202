#include "display/FrameUnderlay.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace verda {

namespace {

// channel * weight / 255, rounded to nearest, for channel and weight in 0..255.
inline unsigned int scaledBy(unsigned int channel, unsigned int weight)
{
    const unsigned int product = channel * weight + 128;
    return (product + (product >> 8)) >> 8;
}

} // namespace

void layUnder(std::uint8_t* frame, const std::uint8_t* underlay, std::size_t pixels)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four pixels a step: each pixel's alpha spread over its four bytes and inverted, the
    // underlay weighted by it in 16-bit lanes, the sum saturated (it cannot pass 255 for a
    // premultiplied frame). Where all four are clear, as over most of a scene, the underlay
    // is added whole; where all four are opaque, the frame stays.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i rounding = _mm_set1_epi16(128);
    const auto weighted = [&](__m128i channels, __m128i weights) {
        const __m128i product = _mm_add_epi16(_mm_mullo_epi16(channels, weights), rounding);
        return _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8);
    };
    for (; i + 4 <= pixels; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(frame + i * 4);
        const __m128i front = _mm_loadu_si128(at);
        const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(underlay + i * 4));
        const __m128i frontAlphas = _mm_and_si128(front, alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(frontAlphas, zero)) == 0xFFFF) {
            _mm_storeu_si128(at, _mm_adds_epu8(front, back));
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(frontAlphas, alphas)) == 0xFFFF)
            continue;
        __m128i alpha = _mm_srli_epi32(front, 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i showing = _mm_xor_si128(alpha, _mm_set1_epi32(-1));
        const __m128i low = weighted(_mm_unpacklo_epi8(back, zero), _mm_unpacklo_epi8(showing, zero));
        const __m128i high = weighted(_mm_unpackhi_epi8(back, zero), _mm_unpackhi_epi8(showing, zero));
        _mm_storeu_si128(at, _mm_adds_epu8(front, _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < pixels; ++i) {
        std::uint8_t* pixel = frame + i * 4;
        const unsigned int showing = 255u - pixel[3];
        for (int c = 0; c < 4; ++c) {
            const unsigned int sum = pixel[c] + scaledBy(underlay[i * 4 + c], showing);
            pixel[c] = static_cast<std::uint8_t>(sum > 255u ? 255u : sum);
        }
    }
}

} // namespace verda
