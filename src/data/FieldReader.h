// Reads the fields of one JSON object of a designer data file, checking kinds and ranges and
// reporting every problem as "<file>: <field path>: <what>". Fields that are never asked for
// are reported as unknown when the reader goes away, which catches misspelt field names.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class FieldReader {
  public:
    using Json = nlohmann::ordered_json;

    // Where problems go: the file's label ("data/monsters.json") and the shared list.
    struct File {
        std::string label;
        std::vector<std::string>* errors = nullptr;

        void Error(const std::string& path, const std::string& message) const;
    };

    enum class Range { ANY, POSITIVE, NON_NEGATIVE };

    // A reader over `value`, which should be an object; anything else is reported once and
    // the reader then answers every read with false, silently. `value` may be null when the
    // object itself was missing (already reported by the parent).
    FieldReader(const File& file, const Json* value, std::string path);
    ~FieldReader();
    FieldReader(FieldReader&& other) noexcept;
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    FieldReader& operator=(FieldReader&&) = delete;

    bool IsObject() const { return value_ != nullptr && value_->is_object(); }
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view key) const;
    const File& GetFile() const { return file_; }

    // Whether an optional field is present; marks it as known.
    bool Has(std::string_view key);
    void Error(const std::string& message) const;
    void Error(std::string_view key, const std::string& message) const;

    // Required fields: report a missing field or a wrong kind and answer false.
    bool Float(std::string_view key, float& out, Range range = Range::ANY);
    bool Int(std::string_view key, int& out, Range range = Range::ANY);
    bool Bool(std::string_view key, bool& out);
    bool String(std::string_view key, std::string& out, bool allowEmpty = false);
    bool Vec3(std::string_view key, glm::vec3& out);
    bool Color(std::string_view key, glm::vec4& out);
    // A required array; nullptr when missing or of another kind.
    const Json* Array(std::string_view key);
    // A required nested object.
    FieldReader Object(std::string_view key);

    template <typename E, size_t N>
    bool Enum(std::string_view key, E& out, std::optional<E> (*parse)(std::string_view),
              const char* typeName, const std::array<E, N>& values, const char* (*name)(E)) {
        std::string text;
        if (!String(key, text, true)) return false;
        if (std::optional<E> parsed = parse(text)) {
            out = *parsed;
            return true;
        }
        std::string expected;
        for (E value : values) {
            if (!expected.empty()) expected += ", ";
            expected += name(value);
        }
        Error(key,
              "unknown " + std::string(typeName) + " \"" + text + "\" (expected " + expected + ")");
        return false;
    }

    // Checks of single values, for array elements and the like.
    static std::string ElementPath(const std::string& arrayPath, size_t index);
    static bool FloatValue(const File& file, const Json& value, const std::string& path, float& out,
                           Range range = Range::ANY);
    static bool IntValue(const File& file, const Json& value, const std::string& path, int& out,
                         Range range = Range::ANY);
    static std::string KindOf(const Json& value);

  private:
    const Json* Field(std::string_view key);  // reports a missing field

    File file_;
    const Json* value_;
    std::string path_;
    std::set<std::string, std::less<>> known_;
    bool reportUnknown_ = true;
};

}  // namespace game
