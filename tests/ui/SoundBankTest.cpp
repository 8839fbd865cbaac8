/*
 * Checks the game's sounds by looking clips up by key, measuring their samples and rendering them
 * through a mixer. Keys are split into music and effects, which have different rules for length
 * and for how they begin and end. Find hands back the one clip kept for a key, while Make is used
 * to compare or gather clips apart from that. Play counts carry over from earlier plays, so they
 * are compared with a count taken just before.
 */
#include "ui/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Mixer.h"

using game::SoundBank;
using platform::Mixer;

namespace {

// The root of the mean square, scaled so that full level is 1: a clip holding 16384 throughout
// gives 0.5. The clip must not be empty, or this divides zero by zero.
double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}

// Works in int because the magnitude of -32768 does not fit in 16 bits. An empty clip gives 0.
int Loudest(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

bool IsMusic(std::string_view key) {
    const auto music = SoundBank::MusicKeys();
    return std::find(music.begin(), music.end(), key) != music.end();
}

TEST(SoundBankTest, EveryMomentOfTheGameAndBothLoopsHaveASound) {
    for (std::string_view key :
         {SoundBank::kDeploy, SoundBank::kMeleeHit, SoundBank::kRangedShot, SoundBank::kDeath,
          SoundBank::kCoin, SoundBank::kCastleHit, SoundBank::kWaveStart, SoundBank::kSkillOffer,
          SoundBank::kVictory, SoundBank::kDefeat, SoundBank::kButtonTap, SoundBank::kLevelUp,
          SoundBank::kPackOpen, SoundBank::kMerge, SoundBank::kHomeMusic,
          SoundBank::kBattleMusic}) {
        EXPECT_TRUE(SoundBank::Has(key)) << key;
    }
    ASSERT_EQ(SoundBank::MusicKeys().size(), 2u);
    // Equal totals, together with the loops below, mean that no key is missing from both groups or
    // counted in both.
    EXPECT_EQ(SoundBank::MusicKeys().size() + SoundBank::EffectKeys().size(),
              SoundBank::Keys().size());
    for (std::string_view key : SoundBank::MusicKeys()) {
        EXPECT_TRUE(SoundBank::Has(key)) << key;
        EXPECT_FALSE(SoundBank::IsEffect(key)) << key;
    }
    for (std::string_view key : SoundBank::EffectKeys()) EXPECT_TRUE(SoundBank::IsEffect(key));
}

TEST(SoundBankTest, EveryKeyIsADistinctAudibleClipMadeOnceForTheRun) {
    // Sixteen is the number of keys named in the test above. Without this check an empty list
    // would pass the loop unseen.
    ASSERT_GE(SoundBank::Keys().size(), 16u);
    for (std::string_view key : SoundBank::Keys()) {
        SCOPED_TRACE(std::string(key));
        EXPECT_TRUE(SoundBank::Has(key));
        auto clip = SoundBank::Find(key);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), key);
        // Compares the pointers, so a second lookup has to return the same clip and not an equal
        // one.
        EXPECT_EQ(SoundBank::Find(key), clip);
        const auto& s = clip->samples();
        ASSERT_FALSE(s.empty());
        EXPECT_GT(Rms(s), 0.03);
        // Each clip leaves the mixer its headroom.
        EXPECT_GT(Loudest(s), 4000);
        // The peak has to lie between about 12% and 79% of full scale.
        EXPECT_LT(Loudest(s), 26000);
        if (IsMusic(key)) {
            EXPECT_GT(clip->length(), 8.0f);
        } else {
            // An effect starts and ends in silence: no click at either end.
            EXPECT_EQ(s.front(), 0);
            EXPECT_EQ(s.back(), 0);
            EXPECT_LT(clip->length(), 3.0f);
        }
        for (std::string_view other : SoundBank::Keys()) {
            if (other == key) continue;
            // Compares whole sample vectors, so two keys sharing one sound under different names
            // would fail.
            EXPECT_NE(SoundBank::Find(other)->samples(), s) << other;
        }
    }
}

TEST(SoundBankTest, EveryClipIsMadeTheSameEachTime) {
    for (std::string_view key : SoundBank::Keys()) {
        // Samples are compared, not pointers: any randomness in the making would show as a
        // difference.
        EXPECT_EQ(SoundBank::Make(key)->samples(), SoundBank::Find(key)->samples()) << key;
    }
}

TEST(SoundBankTest, TheSoundsOfACrowdAreLimited) {
    for (std::string_view key : {SoundBank::kMeleeHit, SoundBank::kRangedShot, SoundBank::kDeath,
                                 SoundBank::kCoin, SoundBank::kCastleHit}) {
        const auto& limit = SoundBank::Find(key)->crowdLimit();
        EXPECT_GT(limit.voices, 0) << key;
        // Both limits have to be set: a number of voices and a gap between starts.
        EXPECT_GT(limit.gap, 0.0f) << key;
    }
}

TEST(SoundBankTest, SixteenOfTheLoudestEffectsOverTheMusicDoNotClip) {
    std::vector<std::shared_ptr<const platform::AudioClip>> effects;
    for (std::string_view key : SoundBank::Keys()) {
        if (!IsMusic(key)) effects.push_back(SoundBank::Make(key));
    }
    // Loudest first, so that the slots go to the worst case if there are more effects than slots.
    std::sort(effects.begin(), effects.end(), [](const auto& a, const auto& b) {
        return Loudest(a->samples()) > Loudest(b->samples());
    });
    for (std::string_view music : SoundBank::MusicKeys()) {
        SCOPED_TRACE(std::string(music));
        Mixer mixer;
        mixer.PlayMusic(SoundBank::Find(music));
        // Let the music fade in first; then all at once, each as its own clip (no crowd limit).
        std::vector<std::int16_t> out(2 * 44100 * 3);
        // Render counts frames and the buffer counts samples, two to a frame. One second of 44100
        // frames fills the first 88200 of 264600 values.
        mixer.Render(out.data(), 44100);
        for (int i = 0; i < Mixer::kMaxEffects; ++i) {
            // Wraps round when there are fewer effects than slots: with 14 effects, slot 14 takes
            // the loudest one again.
            const auto& source = effects[static_cast<std::size_t>(i) % effects.size()];
            ASSERT_TRUE(
                mixer.Play(std::make_shared<platform::AudioClip>("copy", source->samples())));
        }
        // Starts where the first second ended and fills the two seconds that are left.
        mixer.Render(out.data() + 2 * 44100, 2 * 44100);
        EXPECT_LE(Loudest(out), static_cast<int>(std::lround(Mixer::kCeiling * 32767.0f)));
    }
}

TEST(SoundBankTest, AnUnknownKeyHasNoClipAndPlaysNothing) {
    EXPECT_FALSE(SoundBank::Has("fanfare"));
    EXPECT_EQ(SoundBank::Find("fanfare"), nullptr);
    EXPECT_EQ(SoundBank::Make("fanfare"), nullptr);
    EXPECT_EQ(SoundBank::Find(""), nullptr);
    // Playing an unknown key must be harmless and must not create a count for it.
    SoundBank::Play("fanfare");
    SoundBank::PlayMusic("fanfare");
    EXPECT_EQ(SoundBank::PlayCount("fanfare"), 0u);
}

TEST(SoundBankTest, PlaysAreCountedByKeyWithoutADevice) {
    const auto before = SoundBank::PlayCount(SoundBank::kCoin);
    SoundBank::Play(SoundBank::kCoin);
    // A play by clip counts under the same key as a play by name, hence two more in all.
    SoundBank::Play(SoundBank::Find(SoundBank::kCoin));
    EXPECT_EQ(SoundBank::PlayCount(SoundBank::kCoin), before + 2);
    const auto music = SoundBank::PlayCount(SoundBank::kHomeMusic);
    SoundBank::PlayMusic(SoundBank::kHomeMusic);
    EXPECT_EQ(SoundBank::PlayCount(SoundBank::kHomeMusic), music + 1);
}

}  // namespace
