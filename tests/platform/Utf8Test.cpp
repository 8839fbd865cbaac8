#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace platform {
namespace {

constexpr std::size_t kSound = std::string_view::npos;

TEST(Utf8Test, FirstBadByteIsTheLeadOfTheFirstBrokenSequence) {
    struct Case {
        std::string_view text;
        std::size_t bad;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {""sv, kSound},
        {"plain\0ascii"sv, kSound},
        {"\xC2\x80 \xDF\xBF"sv, kSound},                  // U+0080, U+07FF
        {"\xE0\xA0\x80 \xEF\xBF\xBF"sv, kSound},          // U+0800, U+FFFF
        {"\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF"sv, kSound},  // U+10000, U+10FFFF
        {"\xED\x9F\xBF"sv, kSound},                       // just below the surrogates
        {"ab\x80"sv, 2},                                  // a continuation on its own
        {"\xC0\xAF"sv, 0},                                // overlong '/'
        {"\xC1\xBF"sv, 0},
        {"\xE0\x9F\xBF"sv, 0},  // overlong three-byte form
        {"\xF0\x8F\xBF\xBF"sv, 0},
        {"\xED\xA0\x80"sv, 0},      // a surrogate
        {"\xF4\x90\x80\x80"sv, 0},  // above U+10FFFF
        {"\xF5\x80\x80\x80"sv, 0},
        {"\xFF"sv, 0},
        {"ok \xE2\x82"sv, 3},    // cut short at the end
        {"\xE2\x82x\xAC"sv, 0},  // a later byte that does not continue
        {"\xF0\x9F\x98\x80\xC3("sv, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstBadUtf8Byte(c.text), c.bad) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace platform
