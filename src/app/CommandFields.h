// Reads the fields of one automation command, each checked by kind and range, so that a bad
// field gets an error reply that names it instead of a wrong frame count, a float cast out of
// range or an exception. A failed read throws CommandFields::Error, which the session answers.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace game {

class CommandFields {
  public:
    // The reason a field cannot be used, as the error reply words it.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    explicit CommandFields(const nlohmann::json& command) : command_(command) {}

    // A whole number from min to max: 3, or 3.0, never 2.5, "3" or 1e300. `unit` names what
    // is counted in the message ("frames").
    int WholeNumber(const char* key, int fallback, int min, int max, const char* unit = "") const;
    int RequiredWholeNumber(const char* key, int min, int max) const;
    // A finite number from min to max.
    double Number(const char* key, double fallback, double min, double max) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key, const std::string& fallback) const;
    // A string that must be present and not empty.
    std::string RequiredString(const char* key) const;
    // The field as written; present or an error.
    const nlohmann::json& Required(const char* key) const;

  private:
    const nlohmann::json* Find(const char* key) const;
    int ToWholeNumber(const char* key, const nlohmann::json& value, int min, int max,
                      const char* unit) const;

    const nlohmann::json& command_;
};

}  // namespace game
