#include "data/JsonFileParser.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/JsonText.h"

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
    // Every kind of JSON error, not only syntax: a number too large for a double ("1e999")
    // is an out-of-range error of the parser, and it names no place by itself.
    platform::JsonText::Result<Json> parsed = platform::JsonText::Parse<Json>(
        text, [this](Json::parse_event_t event, const Json& value) { OnEvent(event, value); });
    if (parsed.ok()) return std::move(parsed.value);
    // The path into a value nested too deep would run to hundreds of "[0]".
    constexpr std::size_t kShownPath = 120;
    file_.Error(platform::JsonText::Cut(ErrorPath(), kShownPath), parsed.Described());
    return std::nullopt;
}

void JsonFileParser::OnEvent(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start: {
            BeginValue();
            Frame frame;
            frame.isArray = event == Json::parse_event_t::array_start;
            stack_.push_back(std::move(frame));
            break;
        }
        case Json::parse_event_t::key:
            OnKey(parsed.get<std::string>());
            break;
        case Json::parse_event_t::value:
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
        file_.Error(Join(OpenPath(), top.key),
                    "duplicate field (the later one would silently win)");
    }
}

void JsonFileParser::BeginValue() {
    if (stack_.empty()) return;
    Frame& top = stack_.back();
    if (top.isArray) {
        ++top.index;
    } else {
        top.awaitingValue = false;
    }
}

std::string JsonFileParser::OpenPath() const {
    std::string path;
    // Each frame but the innermost holds the place of the one inside it: an open element
    // is the last one its array began.
    for (size_t i = 0; i + 1 < stack_.size(); ++i) {
        const Frame& outer = stack_[i];
        path =
            outer.isArray ? FieldReader::ElementPath(path, outer.index - 1) : Join(path, outer.key);
    }
    return path;
}

std::string JsonFileParser::ErrorPath() const {
    if (stack_.empty()) return "";
    const Frame& top = stack_.back();
    const std::string path = OpenPath();
    if (top.isArray) return FieldReader::ElementPath(path, top.index);
    return top.awaitingValue ? Join(path, top.key) : path;
}

std::string JsonFileParser::Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

}  // namespace game
