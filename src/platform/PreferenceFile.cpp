#include "platform/PreferenceFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

using nlohmann::json;

bool IsUtf8(std::string_view text) { return FirstBadUtf8Byte(text) == std::string_view::npos; }

// A key for a message: bytes that are not printable ASCII as \xNN.
std::string Printable(std::string_view raw) {
    std::string out;
    for (unsigned char c : raw) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// `text` (UTF-8) as a JSON string, escaped as the JSON library writes it.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Cuts JSON text into tokens without judging them: a string, a bracketed value or a bare word
// is found by its ends alone, and each piece is then read on its own, so a bad piece stays
// a bad piece. Only the punctuation between pieces has to be right.
class Pieces {
  public:
    explicit Pieces(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    // The members of an object, `{"key": value, ...}`, as raw key and value texts; nothing
    // when the object's frame is broken.
    std::optional<std::vector<std::pair<std::string_view, std::string_view>>> Members() {
        std::vector<std::pair<std::string_view, std::string_view>> members;
        SkipSpace();
        if (!Eat('{')) return std::nullopt;
        SkipSpace();
        if (Eat('}')) return members;
        for (;;) {
            SkipSpace();
            std::string_view key, value;
            if (!String(key)) return std::nullopt;
            SkipSpace();
            if (!Eat(':')) return std::nullopt;
            SkipSpace();
            if (!Value(value)) return std::nullopt;
            members.emplace_back(key, value);
            SkipSpace();
            if (Eat(',')) continue;
            if (Eat('}')) return members;
            return std::nullopt;
        }
    }

    bool AtEnd() {
        SkipSpace();
        return pos_ == text_.size();
    }

  private:
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool Eat(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool String(std::string_view& out) {
        const std::size_t start = pos_;
        if (!Eat('"')) return false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '\\') {
                ++pos_;
            } else if (c == '"') {
                out = text_.substr(start, pos_ - start);
                return true;
            }
        }
        return false;
    }
    bool Value(std::string_view& out) {
        const std::size_t start = pos_;
        if (pos_ >= text_.size()) return false;
        if (text_[pos_] == '"') return String(out);
        if (text_[pos_] == '{' || text_[pos_] == '[') {
            int depth = 0;
            while (pos_ < text_.size()) {
                const char c = text_[pos_];
                if (c == '"') {
                    std::string_view skipped;
                    if (!String(skipped)) return false;
                    continue;
                }
                ++pos_;
                if (c == '{' || c == '[') ++depth;
                if ((c == '}' || c == ']') && --depth == 0) {
                    out = text_.substr(start, pos_ - start);
                    return true;
                }
            }
            return false;
        }
        while (pos_ < text_.size() &&
               std::string_view(",}] \t\r\n").find(text_[pos_]) == std::string_view::npos)
            ++pos_;
        out = text_.substr(start, pos_ - start);
        return !out.empty();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// One piece of `file` as JSON; `why` says what is wrong with it otherwise. An entry's key and
// value sit inside the file's object and its "entries".
std::optional<json> ReadPiece(std::string_view file, std::string_view piece, std::string& why) {
    if (!IsUtf8(piece)) {
        why = "holds text that is not UTF-8";
        return std::nullopt;
    }
    constexpr int kEnclosing = 2;
    JsonText::Result<json> parsed = JsonText::Parse<json>(piece, nullptr, kEnclosing);
    switch (parsed.failure) {
        case JsonText::Failure::NONE:
            return std::move(parsed.value);
        case JsonText::Failure::NUMBER_OUT_OF_RANGE:
            why = "holds a number out of range";
            break;
        case JsonText::Failure::TOO_DEEP: {
            // The line in the file, not in the piece.
            const auto before = std::count(file.data(), piece.data(), '\n');
            why = "is " + parsed.reason + " at line " +
                  std::to_string(parsed.line + static_cast<std::size_t>(before));
            break;
        }
        case JsonText::Failure::SYNTAX:
            why = "does not read as JSON";
            break;
    }
    return std::nullopt;
}

// The entry's value, or why it cannot be one.
std::optional<PreferenceFile::Entry> ReadEntry(json& value, std::string& why) {
    if (!value.is_object() || value.size() != 1) {
        why = "is not one kind and value";
        return std::nullopt;
    }
    if (auto i = value.find("int"); i != value.end()) {
        if (i->is_number_integer() && *i >= std::numeric_limits<std::int32_t>::min() &&
            *i <= std::numeric_limits<std::int32_t>::max())
            return PreferenceFile::Entry(i->get<std::int32_t>());
        why = "int value is not a 32-bit integer";
    } else if (auto f = value.find("float"); f != value.end()) {
        if (f->is_number() && std::isfinite(static_cast<float>(f->get<double>())))
            return PreferenceFile::Entry(static_cast<float>(f->get<double>()));
        why = "float value is not a finite 32-bit number";
    } else if (auto s = value.find("string"); s != value.end()) {
        // Moved, not copied: the collection record can be large.
        if (s->is_string()) return PreferenceFile::Entry(std::move(s->get_ref<std::string&>()));
        why = "string value is not a string";
    } else {
        why = "is of an unknown kind";
    }
    return std::nullopt;
}

}  // namespace

PreferenceFile::Contents PreferenceFile::Read(std::string_view text) {
    Contents contents;
    Pieces top(text);
    auto members = top.Members();
    if (!members || !top.AtEnd()) return contents;
    std::optional<std::string_view> version, body;
    for (const auto& [rawKey, rawValue] : *members) {
        // Later members win, as in any JSON reader.
        if (rawKey == "\"version\"") version = rawValue;
        if (rawKey == "\"entries\"") body = rawValue;
    }
    if (!version || *version != "1" || !body) return contents;
    Pieces inner(*body);
    auto entries = inner.Members();
    if (!entries || !inner.AtEnd()) return contents;
    contents.readable = true;

    for (const auto& [rawKey, rawValue] : *entries) {
        std::string why;
        auto key = ReadPiece(text, rawKey, why);
        if (!key || !key->is_string()) {
            const std::string_view inside = rawKey.substr(1, rawKey.size() - 2);
            contents.problems.push_back({Printable(inside), "its key " + why});
            continue;
        }
        const std::string name = key->get<std::string>();
        std::optional<Entry> entry;
        if (auto value = ReadPiece(text, rawValue, why)) entry = ReadEntry(*value, why);
        if (entry) {
            contents.entries[name] = std::move(*entry);
        } else {
            contents.entries.erase(name);
            contents.problems.push_back({name, why});
        }
    }
    return contents;
}

double PreferenceFile::FloatValue(float value) {
    // The shortest text that reads back as the same float keeps the file readable (37.5,
    // 0.1). Read back through a double, a handful of such texts land on a midpoint between
    // two floats and round the wrong way; those are written as the float's exact value.
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    auto read = std::from_chars(text, written.ptr, shortest);
    if (written.ec == std::errc() && read.ec == std::errc() &&
        static_cast<float>(shortest) == value && std::signbit(shortest) == std::signbit(value)) {
        return shortest;
    }
    return static_cast<double>(value);
}

std::string PreferenceFile::Write(const Entries& entries, std::vector<Problem>& skipped) {
    // Entry by entry into one string, as the JSON writer would put them: a store holding one
    // huge string costs that string once more, not three times.
    std::string out = "{\"version\":1,\"entries\":{";
    for (const auto& [key, entry] : entries) {
        const float* f = std::get_if<float>(&entry);
        const std::string* text = std::get_if<std::string>(&entry);
        // JSON has no infinities or NaN; writing null would only be dropped at the next load.
        const char* problem = !IsUtf8(key)              ? "has a key that is not UTF-8"
                              : f && !std::isfinite(*f) ? "holds a non-finite float"
                              : text && !IsUtf8(*text)  ? "holds text that is not UTF-8"
                                                        : nullptr;
        if (problem) {
            skipped.push_back({Printable(key), problem});
            continue;
        }
        if (out.back() != '{') out += ',';
        AppendQuoted(out, key);
        if (f) {
            out += ":{\"float\":" + json(FloatValue(*f)).dump() + "}";
        } else if (text) {
            out += ":{\"string\":";
            AppendQuoted(out, *text);
            out += '}';
        } else {
            out += ":{\"int\":" + json(std::get<std::int32_t>(entry)).dump() + "}";
        }
    }
    out += "}}";
    return out;
}

}  // namespace platform
