#include "render/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace render {

WindowSize WindowSize::Fit(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return {};
    // Whole multiples of 9 x 16, so the window is exactly 9:16 and the canvas is not stretched.
    const int byWidth = static_cast<int>(std::floor(usableWidth * kScreenShare / 9.0));
    const int byHeight = static_cast<int>(std::floor(usableHeight * kScreenShare / 16.0));
    const int unit = std::max(1, std::min(byWidth, byHeight));
    return {9 * unit, 16 * unit};
}

}  // namespace render
