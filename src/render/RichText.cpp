#include "render/RichText.h"

#include <optional>

namespace render {
namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

struct OpenTag {
    Color color;
    std::size_t length;
};

// Reads "<color=VALUE>" at the start of text; VALUE may be quoted.
std::optional<OpenTag> ReadOpenTag(std::string_view text) {
    constexpr std::string_view PREFIX = "<color=";
    if (!StartsWithIgnoreCase(text, PREFIX)) return std::nullopt;
    std::size_t close = text.find('>', PREFIX.size());
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view value = text.substr(PREFIX.size(), close - PREFIX.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    std::optional<Color> color = Color::Parse(value);
    if (!color) return std::nullopt;
    return OpenTag{*color, close + 1};
}

constexpr std::string_view CLOSE_TAG = "</color>";

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), color});
    }
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        if (std::optional<OpenTag> open = ReadOpenTag(rest)) {
            Append(runs, text.substr(plainStart, i - plainStart), stack.back());
            stack.push_back(open->color.WithAlpha(open->color.a * base.a));
            i += open->length;
            plainStart = i;
        } else if (stack.size() > 1 && StartsWithIgnoreCase(rest, CLOSE_TAG)) {
            Append(runs, text.substr(plainStart, i - plainStart), stack.back());
            stack.pop_back();
            i += CLOSE_TAG.size();
            plainStart = i;
        } else {
            ++i;  // not a tag we know: the '<' is an ordinary character
        }
    }
    Append(runs, text.substr(plainStart), stack.back());
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text, Color{})) plain += run.text;
    return plain;
}

}  // namespace render
