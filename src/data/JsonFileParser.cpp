/*
 * Loads a file as text and parses it while following the parser's events with a stack of frames,
 * one for each object or array still open. The frames supply what the parser does not give: the
 * keys already seen in each object, for finding duplicates, and the field path at which parsing
 * stopped. Errors go to the shared list; a duplicate key is reported but does not stop the parse.
 */
#include "data/JsonFileParser.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace game {

std::optional<FieldReader::Json> JsonFileParser::Parse(const FieldReader::File& file,
                                                       const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.Error("", "cannot open file");
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        file.Error("", "cannot read file");
        return std::nullopt;
    }
    return JsonFileParser(file).ParseText(text);
}

std::optional<FieldReader::Json> JsonFileParser::ParseText(const std::string& text) {
    auto callback = [this](int, Json::parse_event_t event, Json& parsed) {
        OnEvent(event, parsed);
        // Returning false would make the parser drop the value from the result.
        return true;
    };
    // Every kind of JSON error, not only syntax: a number too large for a double
    // ("1e999") is an out-of-range error of the parser, and it names no place by itself.
    try {
        return Json::parse(text, callback);
    } catch (const Json::exception& error) {
        // The library's messages open with a bracketed tag such as
        // "[json.exception.parse_error.101] "; only the text after it is kept.
        std::string what = error.what();
        const size_t tag = what.find("] ");
        if (tag != std::string::npos) what = what.substr(tag + 2);
        file_.Error(ErrorPath(), what);
        return std::nullopt;
    }
}

void JsonFileParser::OnEvent(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start: {
            Frame frame;
            frame.isArray = event == Json::parse_event_t::array_start;
            // Must come before the push, since NextPath works on the parent, which is still on top
            // of the stack.
            frame.path = NextPath();
            stack_.push_back(std::move(frame));
            break;
        }
        case Json::parse_event_t::key:
            OnKey(parsed.get<std::string>());
            break;
        case Json::parse_event_t::value:
            // Only scalars arrive as value events. Nested objects and arrays are counted by
            // NextPath when they start, so each element moves the index on exactly once.
            if (!stack_.empty() && stack_.back().isArray) ++stack_.back().index;
            if (!stack_.empty()) stack_.back().awaitingValue = false;
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            stack_.pop_back();
            break;
    }
}

void JsonFileParser::OnKey(const std::string& key) {
    Frame& top = stack_.back();
    top.key = key;
    top.awaitingValue = true;
    if (!top.keys.insert(top.key).second) {
        file_.Error(Join(top.path, top.key), "duplicate field (the later one would silently win)");
    }
}

std::string JsonFileParser::NextPath() {
    if (stack_.empty()) return "";
    Frame& top = stack_.back();
    if (top.isArray) return FieldReader::ElementPath(top.path, top.index++);
    top.awaitingValue = false;
    return Join(top.path, top.key);
}

// For {"a": [1, 1e999]} the array's frame has path "a" and index 1 after the first element, which
// gives "a[1]". Between two fields no value is awaited, so the object itself is named.
std::string JsonFileParser::ErrorPath() const {
    if (stack_.empty()) return "";
    const Frame& top = stack_.back();
    if (top.isArray) return FieldReader::ElementPath(top.path, top.index);
    return top.awaitingValue ? Join(top.path, top.key) : top.path;
}

std::string JsonFileParser::Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

}  // namespace game
