#include "ui/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using game::SoundBank;

namespace {

TEST(SoundBankTest, EveryKeyIsADistinctAudibleClipMadeOnceForTheRun) {
    ASSERT_GE(SoundBank::Keys().size(), 3u);
    for (std::string_view key : SoundBank::Keys()) {
        SCOPED_TRACE(std::string(key));
        EXPECT_TRUE(SoundBank::Has(key));
        auto clip = SoundBank::Find(key);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), key);
        EXPECT_EQ(SoundBank::Find(key), clip);
        const auto& s = clip->samples();
        ASSERT_FALSE(s.empty());
        const auto loudest = *std::max_element(
            s.begin(), s.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(loudest), 4000);
        for (std::string_view other : SoundBank::Keys()) {
            if (other == key) continue;
            EXPECT_NE(SoundBank::Find(other)->samples(), s) << other;
        }
    }
}

TEST(SoundBankTest, AnUnknownKeyHasNoClip) {
    EXPECT_FALSE(SoundBank::Has("fanfare"));
    EXPECT_EQ(SoundBank::Find("fanfare"), nullptr);
    EXPECT_EQ(SoundBank::Find(""), nullptr);
}

}  // namespace
