// Breaks coloured text runs into lines and places them inside a box by the label's
// alignment. Measuring is passed in, so the line breaking works (and is tested) apart from
// any font.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "render/RichText.h"
#include "render/TextStyle.h"

namespace render {

// One piece of one line in one colour; position is its top-left relative to the box.
struct TextSegment {
    std::string text;
    Color color;
    glm::vec2 position{0.0f};
    float width = 0.0f;
};

struct TextBlock {
    std::vector<TextSegment> segments;
    glm::vec2 size{0.0f};  // width of the widest line, height of all lines
    int lineCount = 0;
};

class TextLayout {
  public:
    using Measure = std::function<float(std::string_view)>;

    // Lines break at '\n', and with style.wrap also at spaces where the next word would pass
    // boxSize.x. A word wider than the box keeps a line of its own rather than being cut.
    static TextBlock Layout(const std::vector<TextRun>& runs, const TextStyle& style,
                            glm::vec2 boxSize, float lineHeight, const Measure& measure);
};

}  // namespace render
