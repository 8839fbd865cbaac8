/*
 * Turns coloured runs into words, spaces and newlines, packs them greedily into lines, then
 * merges, measures and aligns each line as positioned segments. The measure callback is asked
 * while breaking and again after merging, so final positions come from the merged text. Nothing is
 * kept between calls.
 */
#include "render/TextLayout.h"

#include <algorithm>

namespace render {
namespace {

struct Piece {
    std::string text;
    Color color;
};

// A word is every non-space character between two breaks, whatever colours it spans, so
// "<color=red>40</color>/100" never splits between the 40 and the slash.
struct Token {
    enum Kind { WORD, SPACE, NEWLINE } kind;
    std::vector<Piece> pieces;
};

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        for (char c : run.text) {
            // Only a space and '\n' separate. A tab or a byte of a multi-byte UTF-8 character
            // counts as part of a word, so going byte by byte does not split such a character.
            Token::Kind kind = c == '\n' ? Token::NEWLINE : c == ' ' ? Token::SPACE : Token::WORD;
            if (kind == Token::NEWLINE) {
                // Each newline is a token of its own, so "\n\n" between two words leaves an empty
                // line.
                tokens.push_back({Token::NEWLINE, {}});
                continue;
            }
            if (tokens.empty() || tokens.back().kind != kind) tokens.push_back({kind, {}});
            std::vector<Piece>& pieces = tokens.back().pieces;
            if (pieces.empty() || !(pieces.back().color == run.color)) {
                pieces.push_back({"", run.color});
            }
            pieces.back().text += c;
        }
    }
    return tokens;
}

float TokenWidth(const Token& token, const TextLayout::Measure& measure) {
    float width = 0.0f;
    for (const Piece& piece : token.pieces) width += measure(piece.text);
    return width;
}

using Line = std::vector<Piece>;

void AppendPieces(Line& line, const Token& token) {
    line.insert(line.end(), token.pieces.begin(), token.pieces.end());
}

// Trailing spaces at a wrap point would push right- and centre-aligned lines off true.
void TrimTrailingSpaces(Line& line) {
    while (!line.empty()) {
        std::string& text = line.back().text;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (!text.empty()) return;
        line.pop_back();
    }
}

std::vector<Line> BreakLines(const std::vector<Token>& tokens, bool wrap, float maxWidth,
                             const TextLayout::Measure& measure) {
    std::vector<Line> lines;
    // No text gives no lines at all, while a lone "\n" gives two empty ones.
    if (tokens.empty()) return lines;
    lines.emplace_back();
    float width = 0.0f;
    bool hasWord = false;
    bool wrapped = false;  // the current line began at a wrap point
    for (const Token& token : tokens) {
        switch (token.kind) {
            case Token::NEWLINE:
                lines.emplace_back();
                width = 0.0f;
                // A typed break clears wrapped too, so spaces after '\n' stay as an indent, unlike
                // those after a wrap.
                hasWord = wrapped = false;
                break;
            case Token::SPACE:
                if (wrapped && !hasWord) break;  // a wrapped line does not start with spaces
                AppendPieces(lines.back(), token);
                width += TokenWidth(token, measure);
                break;
            case Token::WORD: {
                float wordWidth = TokenWidth(token, measure);
                // hasWord lets the first word of a line stay however wide it is. With maxWidth
                // 100, a word of 60, a space of 10 and a word of 40 come to 110, so the second
                // word moves down; a sum of exactly 100 would stay.
                if (wrap && hasWord && width + wordWidth > maxWidth) {
                    TrimTrailingSpaces(lines.back());
                    lines.emplace_back();
                    width = 0.0f;
                    wrapped = true;
                }
                AppendPieces(lines.back(), token);
                width += wordWidth;
                hasWord = true;
                break;
            }
        }
    }
    return lines;
}

}  // namespace

TextBlock TextLayout::Layout(const std::vector<TextRun>& runs, const TextStyle& style,
                             glm::vec2 boxSize, float lineHeight, const Measure& measure) {
    TextBlock block;
    // Without a box width nearly every word would wrap onto a line of its own, so wrapping is off.
    bool wrap = style.wrap && boxSize.x > 0.0f;
    std::vector<Line> lines = BreakLines(Tokenize(runs), wrap, boxSize.x, measure);
    if (lines.empty()) return block;

    float advance = lineHeight * style.lineSpacing;
    block.lineCount = static_cast<int>(lines.size());
    // The last line counts its full height rather than an advance: three lines of 20 at spacing
    // 1.5 give 2 * 30 + 20 = 80.
    block.size.y = advance * static_cast<float>(lines.size() - 1) + lineHeight;
    float top = 0.0f;
    // A block taller than its box gets a negative top: 80 in a box of 60 starts at -10 when
    // centred and at -20 when set to the bottom.
    if (style.vertical == VerticalAlign::MIDDLE) top = (boxSize.y - block.size.y) * 0.5f;
    if (style.vertical == VerticalAlign::BOTTOM) top = boxSize.y - block.size.y;

    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Merge neighbouring pieces of one colour: fewer, longer segments to render and cache.
        std::vector<TextSegment> segments;
        for (const Piece& piece : lines[index]) {
            if (!segments.empty() && segments.back().color == piece.color) {
                segments.back().text += piece.text;
            } else {
                segments.push_back({piece.text, piece.color, {}, 0.0f});
            }
        }
        float lineWidth = 0.0f;
        for (TextSegment& segment : segments) {
            // Measured after merging, since kerning can make a joined string's width differ from
            // the sum of its pieces.
            segment.width = measure(segment.text);
            segment.position.x = lineWidth;
            lineWidth += segment.width;
        }
        float left = 0.0f;
        if (style.horizontal == HorizontalAlign::CENTER) left = (boxSize.x - lineWidth) * 0.5f;
        if (style.horizontal == HorizontalAlign::RIGHT) left = boxSize.x - lineWidth;
        float y = top + advance * static_cast<float>(index);
        for (TextSegment& segment : segments) {
            segment.position += glm::vec2(left, y);
            block.segments.push_back(std::move(segment));
        }
        block.size.x = std::max(block.size.x, lineWidth);
    }
    return block;
}

}  // namespace render
