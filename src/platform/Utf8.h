// Checks that text is well-formed UTF-8, for the save file and the automation protocol alike:
// no overlong forms, no surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence;
// std::string_view::npos when the text is sound.
std::size_t FirstBadUtf8Byte(std::string_view text);

}  // namespace platform
