/*
 * Looks a width up under one reused string key, such as "32b:Play" for bold text at 32 pixels, and
 * calls measure only on a miss.
 */
#include "render/TextWidths.h"

namespace render {

void TextWidths::MakeKey(int pixelSize, bool bold, std::string_view text, std::string& key) {
    key.clear();
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += ':';
    key += text;
}

float TextWidths::Width(int pixelSize, bool bold, std::string_view text, const Measure& measure) {
    MakeKey(pixelSize, bold, text, key_);
    if (auto found = widths_.find(std::string_view(key_)); found != widths_.end()) {
        return found->second;
    }
    const float width = measure(text);
    // Emptied before the insert, so the new width stays.
    if (widths_.size() >= capacity_) widths_.clear();
    widths_.emplace(key_, width);
    return width;
}

}  // namespace render
