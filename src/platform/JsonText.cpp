#include "platform/JsonText.h"

#include <utility>

namespace platform {

namespace {

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string Untagged(const char* what) {
    std::string text = what;
    const std::size_t tag = text.find("] ");
    return tag == std::string::npos ? text : text.substr(tag + 2);
}

// A message quotes the token it failed on, which can be the whole of a long line.
constexpr std::size_t kReasonBytes = 200;

}  // namespace

std::string JsonText::Problem::Described() const {
    if (failure == Failure::TOO_DEEP) return reason + " at line " + std::to_string(line);
    return reason;
}

JsonText::Problem JsonText::Failed(std::string_view text, int enclosing) {
    Problem problem;
    try {
        throw;
    } catch (const TooDeep&) {
        problem.failure = Failure::TOO_DEEP;
        problem.reason = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        problem.line = LineOfTooDeep(text, enclosing);
    } catch (const nlohmann::json::parse_error& error) {
        problem.failure = Failure::SYNTAX;
        problem.reason = Cut(Untagged(error.what()), kReasonBytes);
        problem.line = LineOfOffset(text, error.byte == 0 ? 0 : error.byte - 1);
    } catch (const nlohmann::json::out_of_range& error) {
        problem.failure = Failure::NUMBER_OUT_OF_RANGE;
        problem.reason = Cut(Untagged(error.what()), kReasonBytes);
    } catch (const nlohmann::json::exception& error) {
        problem.failure = Failure::SYNTAX;
        problem.reason = Cut(Untagged(error.what()), kReasonBytes);
    }
    return problem;
}

std::size_t JsonText::LineOfTooDeep(std::string_view text, int enclosing) {
    // The parser read every byte up to this bracket, so the text before it is sound JSON and
    // brackets outside strings count its depth exactly.
    int depth = enclosing;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return LineOfOffset(text, i);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return LineOfOffset(text, text.size());
}

std::size_t JsonText::LineOfOffset(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
    }
    return line;
}

std::string JsonText::Quote(const nlohmann::json& value) {
    std::string text;
    AppendQuoted(text, value, 0);
    return Cut(std::move(text), kQuotedBytes);
}

void JsonText::AppendQuoted(std::string& out, const nlohmann::json& value, int depth) {
    // One byte past the bound is enough to know that the quote is cut.
    if (out.size() > kQuotedBytes) return;
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        if (value.empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        if (depth >= kQuotedDepth) {
            out += object ? "{...}" : "[...]";
            return;
        }
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kQuotedBytes; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) {
                AppendQuoted(out, nlohmann::json(it.key()), depth + 1);
                out += ':';
            }
            AppendQuoted(out, *it, depth + 1);
        }
        out += object ? '}' : ']';
        return;
    }
    if (value.is_string()) {
        // Only as much of a long string as can show.
        const std::string& s = value.get_ref<const std::string&>();
        if (s.size() > kQuotedBytes) {
            out += nlohmann::json(Cut(s, kQuotedBytes))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    }
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonText::Cut(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t cut = bytes;
    // Back to the first byte of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "...";
}

}  // namespace platform
