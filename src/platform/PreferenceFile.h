// The text of prefs.json: {"version":1,"entries":{"key":{"int":1},"gems":{"float":2.5},...}}.
// Reading goes entry by entry, so one entry that does not read (a number out of range, text
// that is not UTF-8, a value of the wrong kind) costs that entry alone, never the rest.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class PreferenceFile {
  public:
    using Entry = std::variant<std::int32_t, float, std::string>;
    using Entries = std::map<std::string, Entry>;

    // An entry that was not kept: its key as far as it reads, and why.
    struct Problem {
        std::string key;
        std::string what;
    };

    struct Contents {
        // False when the file's frame is broken (torn, not JSON, another version): nothing in
        // it can be trusted, and `entries` is empty.
        bool readable = false;
        Entries entries;
        std::vector<Problem> problems;
    };

    static Contents Read(std::string_view text);

    // Every entry that JSON can hold; the others (a non-finite float, a key or string that
    // is not UTF-8) are named in `skipped` and left out, so that the rest still saves.
    static std::string Write(const Entries& entries, std::vector<Problem>& skipped);

    // The JSON number that reads back as exactly this float, in its shortest form.
    static double FloatValue(float value);
};

}  // namespace platform
