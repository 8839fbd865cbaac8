/*
 * Walks one JSON object field by field and collects problems as text instead of throwing, so a
 * single pass can report many of them. The typed getters go through Field, which records the key
 * as asked for and hands out a pointer into the JSON; they then check kind and range, and a getter
 * for a single value writes its output just when the value passes. Nested objects and array
 * entries get readers of their own, carrying a longer path and the same error list. The destructor
 * compares recorded keys with those present, so the JSON must outlive its readers.
 */
#include "data/FieldReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <sstream>

namespace game {

void FieldReader::File::Error(const std::string& path, const std::string& message) const {
    // Without a list the message is dropped, so the checks can also run just for their true or
    // false answer.
    if (errors == nullptr) return;
    errors->push_back(label + ": " + (path.empty() ? "" : path + ": ") + message);
}

FieldReader::FieldReader(const File& file, const Json* value, std::string path)
    : file_(file), value_(value), path_(std::move(path)) {
    // A null value stays silent here because the parent's Field call has already reported the
    // missing object.
    if (value_ != nullptr && !value_->is_object()) {
        file_.Error(path_, "expected an object, found " + KindOf(*value_));
    }
}

// The unknown-field check moves along with the recorded keys. The source must be switched off,
// since its key set has been moved from and its destructor would otherwise report fields that were
// in fact read.
FieldReader::FieldReader(FieldReader&& other) noexcept
    : file_(std::move(other.file_)),
      value_(other.value_),
      path_(std::move(other.path_)),
      known_(std::move(other.known_)),
      reportUnknown_(other.reportUnknown_) {
    other.reportUnknown_ = false;
}

FieldReader::~FieldReader() {
    // A value that is no object was reported by the constructor and has no keys to compare.
    if (!reportUnknown_ || !IsObject()) return;
    for (const auto& [key, value] : value_->items()) {
        if (known_.find(key) == known_.end()) file_.Error(PathOf(key), "unknown field");
    }
}

std::string FieldReader::PathOf(std::string_view key) const {
    // Fields of the top-level object have no prefix, so the path reads "levels" and not ".levels";
    // one step deeper it becomes "levels[2].waves".
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

std::string FieldReader::ElementPath(const std::string& arrayPath, size_t index) {
    return arrayPath + "[" + std::to_string(index) + "]";
}

std::string FieldReader::KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        default:
            return value.dump();  // a number: show it as written
    }
}

std::string FieldReader::Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string FieldReader::Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool FieldReader::Has(std::string_view key) {
    // Recorded even when the field is absent, which does no harm as the destructor looks only at
    // keys that exist. A field written as null counts as present, so the getter called next
    // reports its kind.
    known_.emplace(key);
    return IsObject() && value_->contains(key);
}

void FieldReader::Error(const std::string& message) const { file_.Error(path_, message); }

void FieldReader::Error(std::string_view key, const std::string& message) const {
    file_.Error(PathOf(key), message);
}

const FieldReader::Json* FieldReader::Field(std::string_view key) {
    // Recorded before any check, so that a field of the wrong kind is not reported a second time
    // as unknown.
    known_.emplace(key);
    // The silent null keeps one bad or missing object from producing a missing-field message for
    // each field inside it.
    if (!IsObject()) return nullptr;
    auto it = value_->find(key);
    if (it == value_->end()) {
        Error(key, "missing required field");
        return nullptr;
    }
    // Points into the parsed document, not at a copy, so it is valid only while that document
    // lives unchanged.
    return &*it;
}

namespace {

bool CheckRange(const FieldReader::File& file, const std::string& path, double value,
                const std::string& written, FieldReader::Range range) {
    if (range == FieldReader::Range::POSITIVE && !(value > 0.0)) {
        file.Error(path, "must be greater than 0, found " + written);
        return false;
    }
    if (range == FieldReader::Range::NON_NEGATIVE && value < 0.0) {
        file.Error(path, "must not be negative, found " + written);
        return false;
    }
    return true;
}

}  // namespace

bool FieldReader::FloatValue(const File& file, const Json& value, const std::string& path,
                             float& out, Range range) {
    if (!value.is_number()) {
        file.Error(path, "expected a number, found " + KindOf(value));
        return false;
    }
    const double number = value.get<double>();
    // Checked while still a double, because converting a value beyond the float range is
    // undefined. For example 1e39 is a finite double but lies above FLT_MAX, about 3.4e38.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        file.Error(path, "number out of range: " + value.dump());
        return false;
    }
    if (!CheckRange(file, path, number, value.dump(), range)) return false;
    out = static_cast<float>(number);
    return true;
}

bool FieldReader::IntValue(const File& file, const Json& value, const std::string& path, int& out,
                           Range range) {
    // The number must be written as an integer: 3.0 is stored as floating point and is refused,
    // although its value is whole.
    if (!value.is_number_integer()) {
        file.Error(path, "expected an integer, found " + KindOf(value));
        return false;
    }
    // The JSON library keeps non-negative integers as unsigned and negative ones as signed, so
    // each is compared in its own type before narrowing. 3000000000 fails against INT_MAX here;
    // read straight into an int it would not keep its value.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
            : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
    if (!fits) {
        file.Error(path, "integer out of range: " + value.dump());
        return false;
    }
    const int number = value.get<int>();
    if (!CheckRange(file, path, number, value.dump(), range)) return false;
    out = number;
    return true;
}

bool FieldReader::Float(std::string_view key, float& out, Range range) {
    const Json* value = Field(key);
    return value != nullptr && FloatValue(file_, *value, PathOf(key), out, range);
}

bool FieldReader::Int(std::string_view key, int& out, Range range) {
    const Json* value = Field(key);
    return value != nullptr && IntValue(file_, *value, PathOf(key), out, range);
}

bool FieldReader::Bool(std::string_view key, bool& out) {
    const Json* value = Field(key);
    if (value == nullptr) return false;
    if (!value->is_boolean()) {
        Error(key, "expected true or false, found " + KindOf(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool FieldReader::String(std::string_view key, std::string& out, bool allowEmpty) {
    const Json* value = Field(key);
    if (value == nullptr) return false;
    if (!value->is_string()) {
        Error(key, "expected a string, found " + KindOf(*value));
        return false;
    }
    // Looks at the stored string by reference, so nothing is copied before the value has passed.
    if (!allowEmpty && value->get_ref<const std::string&>().empty()) {
        Error(key, "must not be empty");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool FieldReader::Vec3(std::string_view key, glm::vec3& out) {
    const Json* value = Field(key);
    if (value == nullptr) return false;
    if (!value->is_array() || value->size() != 3) {
        Error(key, "expected an array of 3 numbers [x, y, z], found " + KindOf(*value));
        return false;
    }
    glm::vec3 result{0.0f};
    bool ok = true;
    for (size_t i = 0; i < 3; ++i) {
        // FloatValue stands before "&& ok" so that it runs for each component even after one has
        // failed; the other way round, only the first bad component would be reported.
        ok = FloatValue(file_, (*value)[i], ElementPath(PathOf(key), i), result[i]) && ok;
    }
    // Components are gathered in a local first, so a half-read vector never reaches the caller.
    if (ok) out = result;
    return ok;
}

bool FieldReader::Color(std::string_view key, glm::vec4& out) {
    const Json* value = Field(key);
    if (value == nullptr) return false;
    if (!value->is_array() || value->size() != 4) {
        Error(key, "expected an array of 4 numbers [r, g, b, a], found " + KindOf(*value));
        return false;
    }
    glm::vec4 result{0.0f};
    bool ok = true;
    for (size_t i = 0; i < 4; ++i) {
        const std::string path = ElementPath(PathOf(key), i);
        if (!FloatValue(file_, (*value)[i], path, result[i])) {
            // The range test is skipped for a component that could not be read, as result[i] then
            // still holds its initial 0 and says nothing about the file.
            ok = false;
        } else if (result[i] < 0.0f || result[i] > 1.0f) {
            file_.Error(path, "colour components lie between 0 and 1, found " + (*value)[i].dump());
            ok = false;
        }
    }
    if (ok) out = result;
    return ok;
}

const FieldReader::Json* FieldReader::Array(std::string_view key) {
    const Json* value = Field(key);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) {
        Error(key, "expected an array, found " + KindOf(*value));
        return nullptr;
    }
    return value;
}

// Order faults are reported but neither drop the entry nor turn the answer false; that happens
// only for entries that cannot be read or break the range. The caller should pass an empty list,
// because the first value is compared with whatever out already ends with.
bool FieldReader::FloatList(std::string_view key, std::vector<float>& out, const ListRule& rule) {
    const Json* list = Array(key);
    if (list == nullptr) return false;
    if (!rule.allowEmpty && list->empty()) {
        Error(key, "must not be empty");
        return false;
    }
    const std::string path = PathOf(key);
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        float value = 0.0f;
        const std::string elementPath = ElementPath(path, i);
        if (!FloatValue(file_, (*list)[i], elementPath, value, rule.range)) {
            ok = false;
            // The unreadable entry leaves no gap, so from here on positions in out no longer match
            // those in the file. That is why a caller must not rely on the length after a false
            // answer.
            continue;
        }
        // With a strictly rising rule, 100, 250, 250 faults entry [2], as 250 is not above 250.
        // Each value is compared with its direct predecessor, so 100, 50, 60 faults only entry
        // [1]. Once an entry was unreadable the true predecessor is unknown and the order is no
        // longer judged.
        if (ok && !out.empty()) {
            const float previous = out.back();
            const bool inOrder = rule.strictlyRising ? value > previous : value >= previous;
            if (!inOrder) {
                file_.Error(elementPath,
                            Number(value) + rule.orderFault + Number(previous) + " " + rule.why);
            }
        }
        out.push_back(value);
    }
    return ok;
}

FieldReader FieldReader::Object(std::string_view key) {
    // A missing field gives a reader over null, so callers can go on reading from it without a
    // check and get false each time.
    return FieldReader(file_, Field(key), PathOf(key));
}

FieldReader FieldReader::Element(std::string_view key, const Json& list, size_t index) const {
    // Does not record the key; the Array call that supplied the list has done so. The index must
    // lie inside the list, as nothing checks it here.
    return FieldReader(file_, &list[index], ElementPath(PathOf(key), index));
}

}  // namespace game
