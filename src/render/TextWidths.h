// The widths of strings as a font sets them, kept per pixel size and weight: a label is laid
// out again every frame it is drawn, and shaping its text each time cost more than the rest of
// its drawing. Bounded: when full it starts again empty.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace render {

class TextWidths {
  public:
    using Measure = std::function<float(std::string_view)>;

    explicit TextWidths(std::size_t capacity = 4096) : capacity_(capacity) {}

    // The kept width of `text` in this face, or `measure`'s answer, kept from now on.
    float Width(int pixelSize, bool bold, std::string_view text, const Measure& measure);
    // Forget every width (the typeface changed).
    void Clear() { widths_.clear(); }
    std::size_t size() const { return widths_.size(); }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    // The key is the face (size and weight) in front of the text, so one map serves all.
    static void MakeKey(int pixelSize, bool bold, std::string_view text, std::string& key);

    std::size_t capacity_;
    std::unordered_map<std::string, float, Hash, std::equal_to<>> widths_;
    std::string key_;
};

}  // namespace render
