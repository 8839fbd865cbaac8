// Measures how well a label reads on a drawn frame. The frame drawn with the label and the
// same frame drawn without it tell which pixels are its ink; the pixels in the letters' own
// colour are its letters, and the pixels two steps out from them are what the letters sit on
// (the rim under them, or the background where there is none). The figure is the contrast
// ratio between the two, as accessibility guides define it. Letters in the colour of what is
// behind them, with nothing between, read as 1 : 1.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/Color.h"

namespace render::testing {

struct FrameBytes {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
};

struct LabelReading {
    bool measured = false;  // the label changed the frame
    float ratio = 0.0f;     // the lowest over the label's colours
    Color letters;
    Color surround;
    int letterPixels = 0;
};

namespace detail {

inline float ChannelDistance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The colour of middle luminance among these pixels.
inline Color MedianByLuminance(std::vector<Color> colors) {
    auto middle = colors.begin() + static_cast<std::ptrdiff_t>(colors.size() / 2);
    std::nth_element(colors.begin(), middle, colors.end(), [](Color a, Color b) {
        return a.RelativeLuminance() < b.RelativeLuminance();
    });
    return *middle;
}

// Every pixel within `steps` (8-neighbour steps) of a set pixel.
inline std::vector<std::uint8_t> Grow(const std::vector<std::uint8_t>& mask, int w, int h,
                                      int steps) {
    std::vector<std::uint8_t> out = mask;
    for (int s = 0; s < steps; ++s) {
        std::vector<std::uint8_t> next = out;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!out[static_cast<std::size_t>(y) * w + x]) continue;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                            next[static_cast<std::size_t>(ny) * w + nx] = 1;
                    }
                }
            }
        }
        out.swap(next);
    }
    return out;
}

}  // namespace detail

// `with` and `without`: the same frame drawn with and without the label; `inks`: the colours
// its letters are drawn in (one per rich-text colour).
inline LabelReading MeasureLabel(const FrameBytes& with, const FrameBytes& without,
                                 const std::vector<Color>& inks) {
    LabelReading reading;
    if (with.empty() || with.rgba.size() != without.rgba.size()) return reading;
    // Only the box the label changed is looked at: everything else is the same in both.
    int x0 = with.width, y0 = with.height, x1 = -1, y1 = -1;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            if (detail::ChannelDistance(with.At(x, y), without.At(x, y)) > 0.02f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return reading;
    const int margin = 3;
    x0 = std::max(0, x0 - margin);
    y0 = std::max(0, y0 - margin);
    x1 = std::min(with.width - 1, x1 + margin);
    y1 = std::min(with.height - 1, y1 + margin);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };

    for (const Color& ink : inks) {
        // The letters are as near the ink as anything in the box gets (a faded label never
        // reaches its ink exactly), give or take a little for their soft edges.
        float nearest = 10.0f;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                nearest = std::min(nearest, detail::ChannelDistance(with.At(x0 + x, y0 + y), ink));
            }
        }
        // Ink-coloured pixels that reach the edge of the box through ink-coloured pixels are
        // the background (letters the colour of what is behind them, the soft outer edge of a
        // rim); the letters are the ones enclosed by something else.
        const float limit = nearest + 0.15f;
        std::vector<std::uint8_t> inky(static_cast<std::size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                inky[index(x, y)] = detail::ChannelDistance(with.At(x0 + x, y0 + y), ink) <= limit;
            }
        }
        std::vector<std::uint8_t> outside(static_cast<std::size_t>(w) * h, 0);
        std::vector<std::pair<int, int>> open;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && inky[index(x, y)]) {
                    outside[index(x, y)] = 1;
                    open.push_back({x, y});
                }
            }
        }
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                if (!inky[index(nx, ny)] || outside[index(nx, ny)]) continue;
                outside[index(nx, ny)] = 1;
                open.push_back({nx, ny});
            }
        }
        std::vector<std::uint8_t> core(static_cast<std::size_t>(w) * h, 0);
        std::vector<Color> letters;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (inky[index(x, y)] && !outside[index(x, y)]) {
                    core[index(x, y)] = 1;
                    letters.push_back(with.At(x0 + x, y0 + y));
                }
            }
        }
        // Drawn, yet no letter stands apart from what is around it: as unreadable as it gets.
        if (letters.empty()) {
            reading = {true, 1.0f, ink, ink, 0};
            return reading;
        }
        if (letters.size() < 3) continue;
        // Two steps out: past the letters' soft edge, onto what they are drawn over.
        const std::vector<std::uint8_t> edge = detail::Grow(core, w, h, 1);
        const std::vector<std::uint8_t> around = detail::Grow(core, w, h, 2);
        std::vector<Color> surround;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (around[index(x, y)] && !edge[index(x, y)])
                    surround.push_back(with.At(x0 + x, y0 + y));
            }
        }
        if (surround.empty()) continue;
        const Color l = detail::MedianByLuminance(letters);
        const Color s = detail::MedianByLuminance(surround);
        const float ratio = Color::ContrastRatio(l, s);
        if (!reading.measured || ratio < reading.ratio) {
            reading.measured = true;
            reading.ratio = ratio;
            reading.letters = l;
            reading.surround = s;
            reading.letterPixels = static_cast<int>(letters.size());
        }
    }
    return reading;
}

}  // namespace render::testing
