/*
 * Turns a marked-up string into styled runs in a single pass. ParseRuns collects characters in a
 * pending buffer and hands the inside of each angle-bracket pair to ReadTag, which classifies it
 * and uses ParseColor for colour values. Colours and sizes are kept on stacks and bold and italic
 * as depth counts, so a closing tag restores the style that was in force before its opening tag.
 * PlainText joins the same runs, so it agrees with the styled output about what counts as a tag.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {

namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x00008b}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// Returns 0 to 15, or -1 for a character that is not a hex digit, which callers must check before
// doing arithmetic with it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of matching quotes. The size check keeps a lone quote character from being taken
// as both the opening and the closing one. The result is a view into the caller's string and must
// not outlive it.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind {
    NONE,
    COLOR_OPEN,
    COLOR_CLOSE,
    BOLD_OPEN,
    BOLD_CLOSE,
    ITALIC_OPEN,
    ITALIC_CLOSE,
    SIZE_OPEN,
    SIZE_CLOSE
};

struct Tag {
    TagKind kind = TagKind::NONE;
    glm::vec4 color{1.0f};
    float size = 0.0f;
};

// Reads the tag between '<' and '>'; anything unrecognised is not a tag and stays as text.
Tag ReadTag(std::string_view body) {
    Tag t;
    std::string lower = Lower(body);
    static constexpr std::pair<const char*, TagKind> kBareTags[] = {
        {"/color", TagKind::COLOR_CLOSE}, {"b", TagKind::BOLD_OPEN},
        {"/b", TagKind::BOLD_CLOSE},      {"i", TagKind::ITALIC_OPEN},
        {"/i", TagKind::ITALIC_CLOSE},    {"/size", TagKind::SIZE_CLOSE},
    };
    // Bare tags must match in full after lowering, so "B" is a tag but "b " with a trailing space
    // stays text.
    for (const auto& [name, kind] : kBareTags) {
        if (lower == name) {
            t.kind = kind;
            return t;
        }
    }
    if (lower.rfind("color=", 0) == 0) {
        // A value that ParseColor rejects leaves the kind at NONE, so the caller prints the whole
        // tag as typed.
        if (Text::ParseColor(std::string(Unquote(body.substr(6))), t.color))
            t.kind = TagKind::COLOR_OPEN;
    } else if (lower.rfind("size=", 0) == 0) {
        // strtof needs a terminated string, which a view into the middle of the text is not, hence
        // the copy.
        std::string v(Unquote(body.substr(5)));
        char* end = nullptr;
        float size = std::strtof(v.c_str(), &end);
        // The number must use up the whole value and be positive: "24" is accepted, while "24px",
        // "0" and an empty value are not.
        if (!v.empty() && end == v.c_str() + v.size() && size > 0.0f) {
            t.kind = TagKind::SIZE_OPEN;
            t.size = size;
        }
    }
    return t;
}

}  // namespace

// Returns false without touching out when the value is not a colour. Named colours match in any
// letter case and are opaque.
bool Text::ParseColor(const std::string& value, glm::vec4& out) {
    if (!value.empty() && value[0] == '#') {
        const std::size_t n = value.size() - 1;
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        // Three or four digits mean one digit per channel, six or eight mean two. With three or
        // six digits only three channels are read and alpha keeps its starting value of 1.
        const bool shortForm = n <= 4;
        const std::size_t channels = shortForm ? n : n / 2;
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < channels; ++i) {
            int v;
            if (shortForm) {
                int d = HexDigit(value[1 + i]);
                if (d < 0) return false;
                // Multiplying by 17 repeats the digit, so 8 becomes 136 (0x88) and f becomes 255,
                // and "#f80" equals "#ff8800".
                v = d * 17;
            } else {
                int hi = HexDigit(value[1 + 2 * i]), lo = HexDigit(value[2 + 2 * i]);
                if (hi < 0 || lo < 0) return false;
                v = hi * 16 + lo;
            }
            c[i] = static_cast<float>(v) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    const std::string lower = Lower(value);
    for (const NamedColor& nc : kNamedColors) {
        if (lower == nc.name) {
            out = {((nc.rgb >> 16) & 0xff) / 255.0f, ((nc.rgb >> 8) & 0xff) / 255.0f,
                   (nc.rgb & 0xff) / 255.0f, 1.0f};
            return true;
        }
    }
    return false;
}

std::vector<Text::Run> Text::Runs() const {
    if (!richText) {
        std::vector<Run> runs;
        // Empty text gives no runs at all rather than one empty run, the same as ParseRuns does.
        if (!text.empty()) runs.push_back({text, color, fontSize, bold, false});
        return runs;
    }
    return ParseRuns(text, color, fontSize, bold);
}

std::vector<Text::Run> Text::ParseRuns(std::string_view text, glm::vec4 color, float fontSize,
                                       bool bold) {
    std::vector<Run> runs;
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
    int boldDepth = 0, italicDepth = 0;
    std::string pending;
    // Emits the pending text in the style in force now, so it has to run before a tag changes the
    // stacks or depths. The innermost colour and size win, and base bold cannot be switched off by
    // a tag.
    auto flush = [&] {
        if (pending.empty()) return;
        Run r{pending, colors.empty() ? color : colors.back(),
              sizes.empty() ? fontSize : sizes.back(), bold || boldDepth > 0, italicDepth > 0};
        // Neighbours with equal style are joined, so "a<b></b>b" yields the single run "ab"
        // instead of two plain runs.
        if (!runs.empty() && runs.back().color == r.color && runs.back().fontSize == r.fontSize &&
            runs.back().bold == r.bold && runs.back().italic == r.italic) {
            runs.back().text += r.text;
        } else {
            runs.push_back(std::move(r));
        }
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                Tag tag = ReadTag(text.substr(i + 1, close - i - 1));
                // A closing tag with nothing open is ordinary text.
                bool consumed = true;
                // Each kind closes only its own style, so tags need not nest properly: in
                // "<b><i>x</b>y</i>" x is bold and italic, and y is italic only.
                switch (tag.kind) {
                    case TagKind::NONE:
                        consumed = false;
                        break;
                    case TagKind::COLOR_OPEN:
                        flush();
                        colors.push_back(tag.color);
                        break;
                    case TagKind::COLOR_CLOSE:
                        if (colors.empty()) {
                            consumed = false;
                        } else {
                            flush();
                            colors.pop_back();
                        }
                        break;
                    case TagKind::BOLD_OPEN:
                        flush();
                        ++boldDepth;
                        break;
                    case TagKind::BOLD_CLOSE:
                        if (boldDepth == 0) {
                            consumed = false;
                        } else {
                            flush();
                            --boldDepth;
                        }
                        break;
                    case TagKind::ITALIC_OPEN:
                        flush();
                        ++italicDepth;
                        break;
                    case TagKind::ITALIC_CLOSE:
                        if (italicDepth == 0) {
                            consumed = false;
                        } else {
                            flush();
                            --italicDepth;
                        }
                        break;
                    case TagKind::SIZE_OPEN:
                        flush();
                        sizes.push_back(tag.size);
                        break;
                    case TagKind::SIZE_CLOSE:
                        if (sizes.empty()) {
                            consumed = false;
                        } else {
                            flush();
                            sizes.pop_back();
                        }
                        break;
                }
                if (consumed) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a rejected tag only the '<' is taken as text and scanning goes on right after it. In
        // "a<3<b>c" the first candidate is "3<b", which is no tag, yet the real bold tag inside it
        // is still found.
        pending += text[i++];
    }
    flush();
    return runs;
}

std::string Text::PlainText() const {
    if (!richText) return text;
    std::string out;
    for (const Run& r : Runs()) out += r.text;
    return out;
}

}  // namespace platform
