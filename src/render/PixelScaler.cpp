#include "render/PixelScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {
namespace {

// The two 8-bit lanes of each half mixed at once: a channel times at most 256 stays within its
// 16 bits, and the weights add up to 256.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t low =
        (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const std::uint32_t high =
        (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return low | high;
}

}  // namespace

PixelScaler::PixelScaler(glm::ivec2 from, glm::ivec2 to)
    : from_(glm::max(from, glm::ivec2(1))),
      to_(glm::max(to, glm::ivec2(1))),
      columns_(Taps(from_.x, to_.x)),
      rows_(Taps(from_.y, to_.y)) {}

std::vector<PixelScaler::Tap> PixelScaler::Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // Pixel centres line up: output centre i + 0.5 falls on input (i + 0.5) * step.
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
        int first = static_cast<int>(std::floor(at));
        int weight = static_cast<int>(std::lround((at - first) * 256.0));
        if (weight >= 256) {
            ++first;
            weight = 0;
        }
        first = std::min(first, from - 1);
        taps[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1),
                                             static_cast<std::uint32_t>(weight)};
    }
    return taps;
}

void PixelScaler::Scale(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch,
                        SDL_Rect area) {
    const int x0 = std::max(area.x, 0);
    const int y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, to_.x);
    const int y1 = std::min(area.y + area.h, to_.y);
    if (x1 <= x0 || y1 <= y0) return;
    // The input columns this area reads, mixed row by row into row_ first: each is read by
    // one or two output columns, so mixing the rows before the columns does less work.
    const int first = columns_[static_cast<std::size_t>(x0)].first;
    const int last = columns_[static_cast<std::size_t>(x1 - 1)].second;
    row_.resize(static_cast<std::size_t>(last - first + 1));
    for (int y = y0; y < y1; ++y) {
        const Tap& tap = rows_[static_cast<std::size_t>(y)];
        const auto* upper = reinterpret_cast<const std::uint32_t*>(from + tap.first * fromPitch);
        const auto* lower = reinterpret_cast<const std::uint32_t*>(from + tap.second * fromPitch);
        if (tap.weight == 0) {
            std::memcpy(row_.data(), upper + first, row_.size() * sizeof(std::uint32_t));
        } else {
            // Apart from each other, so the compiler mixes several pixels an instruction.
            std::uint32_t* __restrict mixed = row_.data();
            const std::uint32_t* __restrict above = upper + first;
            const std::uint32_t* __restrict below = lower + first;
            const std::uint32_t weight = tap.weight;
            const int count = last - first + 1;
            for (int i = 0; i < count; ++i) mixed[i] = Mix(above[i], below[i], weight);
        }
        auto* out = reinterpret_cast<std::uint32_t*>(to + y * toPitch);
        int x = x0;
#if defined(__SSE2__)
        // Two output pixels at a time, each channel in a 16-bit lane: the same sums and the
        // same shift as Mix, so the bytes are the same.
        const __m128i zero = _mm_setzero_si128();
        const std::uint32_t* mixed = row_.data();
        for (; x + 1 < x1; x += 2) {
            const Tap& c0 = columns_[static_cast<std::size_t>(x)];
            const Tap& c1 = columns_[static_cast<std::size_t>(x + 1)];
            const __m128i a = _mm_unpacklo_epi8(
                _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(mixed[c0.first - first])),
                                   _mm_cvtsi32_si128(static_cast<int>(mixed[c1.first - first]))),
                zero);
            const __m128i b = _mm_unpacklo_epi8(
                _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(mixed[c0.second - first])),
                                   _mm_cvtsi32_si128(static_cast<int>(mixed[c1.second - first]))),
                zero);
            const __m128i weight =
                _mm_set_epi16(static_cast<short>(c1.weight), static_cast<short>(c1.weight),
                              static_cast<short>(c1.weight), static_cast<short>(c1.weight),
                              static_cast<short>(c0.weight), static_cast<short>(c0.weight),
                              static_cast<short>(c0.weight), static_cast<short>(c0.weight));
            const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weight);
            const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, weight));
            const __m128i packed = _mm_packus_epi16(_mm_srli_epi16(sum, 8), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), packed);
        }
#endif
        for (; x < x1; ++x) {
            const Tap& column = columns_[static_cast<std::size_t>(x)];
            out[x] = Mix(row_[static_cast<std::size_t>(column.first - first)],
                         row_[static_cast<std::size_t>(column.second - first)], column.weight);
        }
    }
}

SDL_Point PixelScaler::Span(const std::vector<Tap>& taps, int begin, int end) {
    // The taps only move forward, so the outputs reading [begin, end) are one run.
    auto low = std::partition_point(taps.begin(), taps.end(),
                                    [begin](const Tap& t) { return t.second < begin; });
    auto high =
        std::partition_point(low, taps.end(), [end](const Tap& t) { return t.first < end; });
    return {static_cast<int>(low - taps.begin()), static_cast<int>(high - taps.begin()) - 1};
}

SDL_Rect PixelScaler::Reach(SDL_Rect changed) const {
    const int cx0 = std::max(changed.x, 0);
    const int cy0 = std::max(changed.y, 0);
    const int cx1 = std::min(changed.x + changed.w, from_.x);
    const int cy1 = std::min(changed.y + changed.h, from_.y);
    if (cx1 <= cx0 || cy1 <= cy0) return {0, 0, 0, 0};
    const SDL_Point across = Span(columns_, cx0, cx1);
    const SDL_Point down = Span(rows_, cy0, cy1);
    if (across.y < across.x || down.y < down.x) return {0, 0, 0, 0};
    return {across.x, down.x, across.y - across.x + 1, down.y - down.x + 1};
}

}  // namespace render
