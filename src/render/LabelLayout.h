// Sets a UI label's styled runs (each with its own colour, size and weight) into lines inside
// its box: breaks at newlines, wraps at spaces when asked, aligns every line and the block,
// and sits pieces of different sizes on a common bottom line. Measuring is passed in, so the
// layout is tested apart from any font.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "render/Color.h"
#include "render/TextStyle.h"

namespace render {

struct LabelRun {
    std::string text;
    Color color;
    float size = 32.0f;  // pixels
    bool bold = false;
};

struct LabelPiece {
    std::string text;
    Color color;
    float size = 32.0f;
    bool bold = false;
    glm::vec2 position{0.0f};  // top-left, relative to the box
    float width = 0.0f;
};

struct LabelBlock {
    std::vector<LabelPiece> pieces;
    glm::vec2 size{0.0f};
    int lineCount = 0;
};

class LabelLayout {
  public:
    using Measure = std::function<float(std::string_view text, float size, bool bold)>;
    using LineHeight = std::function<float(float size, bool bold)>;

    static LabelBlock Layout(const std::vector<LabelRun>& runs, glm::vec2 boxSize,
                             HorizontalAlign horizontal, VerticalAlign vertical, bool wrap,
                             const Measure& measure, const LineHeight& lineHeight);
};

}  // namespace render
