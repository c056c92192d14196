#pragma once
// One ARGB8888 pixel (not premultiplied) over another, with the arithmetic of SDL's blended
// 32-bit blit on x86: each channel of both, alpha included, is scaled by alpha / 256 for the
// new pixel and (255 - alpha) / 256 for the one beneath, each rounded down (so the alpha may end
// a step short of SDL's exact formula, as SDL's own does); a clear pixel changes nothing and an
// opaque one replaces what lies beneath. Over an RGB888 screen (a desktop window's) SDL takes
// the same path, so its colours come out the same and its fourth byte means nothing. blendRow
// does a run of them, four at a time where SSE2 is at hand.

#include <SDL_stdinc.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

inline Uint32 blendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const Uint32 k = 255 - a;
    // Red and blue scaled together in one word.
    const Uint32 rb = (((s & 0xff00ff) * a >> 8) & 0xff00ff) + (((d & 0xff00ff) * k >> 8) & 0xff00ff);
    const Uint32 g = (((s >> 8) & 0xff) * a >> 8) + (((d >> 8) & 0xff) * k >> 8);
    return rb | g << 8 | ((a * 255 >> 8) + ((d >> 24) * k >> 8)) << 24;
}

inline void blendRow(const Uint32* src, Uint32* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
    // Each pixel's factors in 16-bit lanes: alpha for its colours, 255 for its alpha, and
    // 255 - alpha for the pixel beneath.
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    auto half = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflelo_epi16(s, 0xff);
        a = _mm_shufflehi_epi16(a, 0xff); // each pixel's alpha in its four lanes
        const __m128i keep = _mm_sub_epi16(ff, a);
        const __m128i take = _mm_or_si128(a, alphaLane);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, take), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(clear) == 0xffff) continue; // nothing shows
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        // Opaque pixels are copied and clear ones leave the screen alone, as SDL's blit does.
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i)
        dst[i] = blendPixel(src[i], dst[i]);
}

} // namespace engine
