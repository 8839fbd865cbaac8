// Parses one designer data file into JSON, reporting against the file what keeps it from
// being read. A key written twice in one object is reported too: the parser would keep the
// later value without a word, which hides copy-and-paste slips.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/FieldReader.h"

namespace game {

class JsonFileParser {
  public:
    using Json = FieldReader::Json;

    // The parsed file; nullopt when it could not be opened, read or parsed.
    static std::optional<Json> Parse(const FieldReader::File& file,
                                     const std::filesystem::path& path);

  private:
    // One object or array the parser is inside of. A frame holds only its own place (the
    // key or the element it reads); the path of a value is put together from the frames when
    // a message needs it, so deep nesting costs memory in step with the text.
    struct Frame {
        bool isArray = false;
        size_t index = 0;  // of an array: the elements begun so far
        std::string key;
        bool awaitingValue = false;  // a key has been read, its value not yet
        std::set<std::string> keys;
    };

    explicit JsonFileParser(const FieldReader::File& file) : file_(file) {}

    std::optional<Json> ParseText(const std::string& text);
    void OnEvent(Json::parse_event_t event, const Json& parsed);
    void OnKey(const std::string& key);
    // Counts the value that starts next as read into its container.
    void BeginValue();
    // The path of the innermost open object or array.
    std::string OpenPath() const;
    // Where the parser stood when it gave up: the value it was reading.
    std::string ErrorPath() const;
    static std::string Join(const std::string& path, const std::string& key);

    const FieldReader::File& file_;
    std::vector<Frame> stack_;
};

}  // namespace game
