#include "render/RichText.h"

#include "platform/Text.h"

namespace render {

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
    // One reading of the tags for the whole game: the label's own.
    const glm::vec4 baseColor(base.r, base.g, base.b, base.a);
    std::vector<TextRun> runs;
    for (const platform::Text::Run& run : platform::Text::ParseRuns(text, baseColor, 0.0f, false)) {
        Color c{run.color.x, run.color.y, run.color.z, run.color.w};
        // A tagged colour keeps its own alpha under the base alpha, so a fading label fades
        // its coloured words too.
        if (run.color != baseColor) c.a *= base.a;
        if (!runs.empty() && runs.back().color == c) {
            runs.back().text += run.text;
        } else {
            runs.push_back({run.text, c});
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    for (const platform::Text::Run& run : platform::Text::ParseRuns(text, {}, 0.0f, false)) {
        plain += run.text;
    }
    return plain;
}

}  // namespace render
