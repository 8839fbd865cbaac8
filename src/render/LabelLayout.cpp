/*
 * Lays text out in two passes. The first cuts the runs into word and space tokens, measures them
 * and gathers them into lines with a width and a height. The second needs those finished totals:
 * it places the block and each line by alignment, then joins neighbouring tokens into pieces. A
 * token keeps the index of its run, through which its piece finds colour, size and weight.
 */
#include "render/LabelLayout.h"

#include <algorithm>

namespace render {
namespace {

struct Token {
    std::string text;
    std::size_t run = 0;
    bool space = false;
    float width = 0.0f;
};

struct Line {
    std::vector<Token> tokens;
    float width = 0.0f;
    float height = 0.0f;
    bool wrapped = false;  // begun by wrapping rather than by a newline
};

// Spaces at a line's end must leave its width too, or centred and right-aligned text would sit too
// far left.
void TrimTrailingSpaces(Line& line) {
    while (!line.tokens.empty() && line.tokens.back().space) {
        line.width -= line.tokens.back().width;
        line.tokens.pop_back();
    }
}

}  // namespace

LabelBlock LabelLayout::Layout(const std::vector<LabelRun>& runs, glm::vec2 boxSize,
                               HorizontalAlign horizontal, VerticalAlign vertical, bool wrap,
                               const Measure& measure, const LineHeight& lineHeight) {
    std::vector<Line> lines(1);
    float baseHeight = runs.empty() ? 0.0f : lineHeight(runs.front().size, runs.front().bold);
    auto newLine = [&] {
        TrimTrailingSpaces(lines.back());
        lines.emplace_back();
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const LabelRun& run = runs[r];
        float height = lineHeight(run.size, run.bold);
        std::size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                lines.back().height = std::max(lines.back().height, height);
                newLine();
                ++i;
                continue;
            }
            bool space = s[i] == ' ';
            // A token is a stretch of only spaces or only other characters, so "a  bc" gives
            // three: "a", two spaces, "bc".
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            Token token{s.substr(i, j - i), r, space, 0.0f};
            token.width = measure(token.text, run.size, run.bold);
            i = j;
            Line* line = &lines.back();
            bool hasWords = std::any_of(line->tokens.begin(), line->tokens.end(),
                                        [](const Token& t) { return !t.space; });
            // With a box 100 wide and a line at 80, a word of 30 wraps. A word wider than the box
            // stays whole on its line, since a line without words never breaks.
            if (!space && wrap && boxSize.x > 0.0f && hasWords &&
                line->width + token.width > boxSize.x) {
                newLine();
                line = &lines.back();
                line->wrapped = true;
            }
            // A wrapped line does not start with the spaces it broke at.
            if (space && line->wrapped && line->tokens.empty()) continue;
            line->width += token.width;
            line->height = std::max(line->height, height);
            line->tokens.push_back(std::move(token));
        }
    }
    TrimTrailingSpaces(lines.back());

    LabelBlock block;
    block.lineCount = static_cast<int>(lines.size());
    for (Line& line : lines) {
        // Only a line that received neither token nor newline has no height yet, such as the one
        // after a final newline; it takes the first run's height.
        if (line.height <= 0.0f) line.height = baseHeight;
        block.size.x = std::max(block.size.x, line.width);
        block.size.y += line.height;
    }
    auto factor = [](auto align, auto start, auto middle) {
        return align == start ? 0.0f : align == middle ? 0.5f : 1.0f;
    };
    // The spare height is shared out by the factor: a box of 100 and a block of 60 start at 0, 20
    // or 40. A block taller than its box gives a negative start when centred or at the bottom.
    float y =
        (boxSize.y - block.size.y) * factor(vertical, VerticalAlign::TOP, VerticalAlign::MIDDLE);
    for (const Line& line : lines) {
        float x = (boxSize.x - line.width) *
                  factor(horizontal, HorizontalAlign::LEFT, HorizontalAlign::CENTER);
        // Neighbouring tokens of one run become one piece: fewer textures, true kerning.
        std::size_t t = 0;
        while (t < line.tokens.size()) {
            std::size_t run = line.tokens[t].run;
            std::string text;
            float width = 0.0f;
            while (t < line.tokens.size() && line.tokens[t].run == run) {
                text += line.tokens[t].text;
                width += line.tokens[t].width;
                ++t;
            }
            const LabelRun& source = runs[run];
            float height = lineHeight(source.size, source.bold);
            if (text.find_first_not_of(' ') != std::string::npos) {
                block.pieces.push_back({text,
                                        source.color,
                                        source.size,
                                        source.bold,
                                        {x, y + line.height - height},
                                        width});
            }
            x += width;
        }
        y += line.height;
    }
    return block;
}

}  // namespace render
