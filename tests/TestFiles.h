// What a test takes from the machine around it: a temporary folder of its own, a whole file read
// back byte for byte, and a count a longer run may raise through the environment.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <stdlib.h>  // mkdtemp

namespace testing_support {

// A new empty folder under the temp directory, named after `tag`; no other test or process
// gets the same one.
inline std::filesystem::path FreshDir(const std::string& tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("lanekeep-" + tag + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder for " + pattern);
    return pattern;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The positive number in the environment variable, or `fallback` when it is unset or not one.
inline int CountFromEnvironment(const char* variable, int fallback) {
    const char* value = std::getenv(variable);
    const int n = value ? std::atoi(value) : 0;
    return n > 0 ? n : fallback;
}

}  // namespace testing_support
