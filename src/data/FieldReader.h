// Reads the fields of one JSON object of a designer data file, checking kinds and ranges and
// reporting every problem as "<file>: <field path>: <what>". Fields that are never asked for
// are reported as unknown when the reader goes away, which catches misspelt field names.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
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

    // How the numbers of a table by level (prices, stat amounts) must run. An order fault
    // reads "<value><orderFault><previous> <why>"; it is only judged while every earlier
    // entry was read cleanly.
    struct ListRule {
        Range range = Range::ANY;
        bool allowEmpty = true;
        bool strictlyRising = false;  // otherwise an entry may equal the previous one
        const char* orderFault = "";
        const char* why = "";
    };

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
    // A required array of numbers that runs as `rule` says; answers whether every entry was
    // read cleanly. The entries that could be read are kept in `out`, in order.
    bool FloatList(std::string_view key, std::vector<float>& out, const ListRule& rule);
    // A required nested object.
    FieldReader Object(std::string_view key);
    // A reader over entry `index` of `list`, the array read from field `key`.
    FieldReader Element(std::string_view key, const Json& list, size_t index) const;
    // Reads each entry of `list`, the array read from field `key`, into one record of `out`
    // with `read(entryReader, record)`; an entry that is no object leaves a default record.
    template <typename Record, typename Read>
    void ReadEach(std::string_view key, const Json& list, std::vector<Record>& out,
                  Read read) const {
        for (size_t i = 0; i < list.size(); ++i) {
            FieldReader entry = Element(key, list, i);
            Record record;
            if (entry.IsObject()) read(entry, record);
            out.push_back(std::move(record));
        }
    }

    template <typename E, size_t N>
    bool Enum(std::string_view key, E& out, std::optional<E> (*parse)(std::string_view),
              const char* typeName, const std::array<E, N>& values, const char* (*name)(E)) {
        std::string text;
        if (!String(key, text, true)) return false;
        if (std::optional<E> parsed = parse(text)) {
            out = *parsed;
            return true;
        }
        Error(key, Unknown(typeName, Quote(text), values, name));
        return false;
    }

    // Checks of single values, for array elements and the like.
    static std::string ElementPath(const std::string& arrayPath, size_t index);
    static bool FloatValue(const File& file, const Json& value, const std::string& path, float& out,
                           Range range = Range::ANY);
    static bool IntValue(const File& file, const Json& value, const std::string& path, int& out,
                         Range range = Range::ANY);
    static std::string KindOf(const Json& value);

    // Pieces of messages.
    static std::string Quote(std::string_view text);
    static std::string Number(double value);
    // "a, b, c": the names a field may take.
    template <typename Names>
    static std::string Listed(const Names& names) {
        return Listed(names, [](std::string_view name) { return name; });
    }
    // The same of a table's entries, each named by `name` (a function of the entry, or a
    // pointer to its name member).
    template <typename Items, typename Name>
    static std::string Listed(const Items& items, Name name) {
        std::string out;
        for (const auto& item : items) {
            if (!out.empty()) out += ", ";
            out += std::invoke(name, item);
        }
        return out;
    }
    // "unknown <what> <found> (expected a, b, c)"; `found` is written as it should appear.
    template <typename Names>
    static std::string Unknown(std::string_view what, const std::string& found,
                               const Names& names) {
        return Unknown(what, found, names, [](std::string_view name) { return name; });
    }
    template <typename Items, typename Name>
    static std::string Unknown(std::string_view what, const std::string& found, const Items& items,
                               Name name) {
        return "unknown " + std::string(what) + " " + found + " (expected " + Listed(items, name) +
               ")";
    }

  private:
    const Json* Field(std::string_view key);  // reports a missing field

    File file_;
    const Json* value_;
    std::string path_;
    std::set<std::string, std::less<>> known_;
    bool reportUnknown_ = true;
};

}  // namespace game
