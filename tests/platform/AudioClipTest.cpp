/*
 * Checks generated sound clips as raw samples and as a WAVE image, and the audio output's
 * behaviour when it cannot open. The clip tests need no device, since they read the samples and
 * bytes directly. The last test uses the process-wide Audio state and therefore compares play
 * counts before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Audio.h"
#include "platform/AudioClip.h"

using platform::Audio;
using platform::AudioClip;

namespace {

// Reads four bytes, lowest first: 0x44 0xAC 0 0 gives 68 + 172 × 256 = 44100. The top byte is cast
// before its shift because a promoted int could overflow into the sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(AudioClip, ChimeIsAudibleAndStartsAndEndsSilent) {
    auto clip = AudioClip::Chime("card_purchase", 1318.5f, 0.16f);
    EXPECT_EQ(clip->name(), "card_purchase");
    EXPECT_NEAR(clip->length(), 0.16f, 1e-3f);
    const auto& s = clip->samples();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    // Compared by magnitude, so a deep trough counts as much as a high peak.
    auto loudest = *std::max_element(s.begin(), s.end(),
                                     [](auto a, auto b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(loudest), 8000);
    EXPECT_LT(std::abs(loudest), 32000);
    // The tail has died away.
    EXPECT_LT(std::abs(s[s.size() - 10]), 600);
}

TEST(AudioClip, WaveImageIsSixteenBitMonoPcm) {
    auto clip = AudioClip::Click("tick");
    const std::vector<std::uint8_t> wav = clip->ToWav();
    // A 44-byte header, then two bytes per sample: 100 samples would make 244 bytes, with 236 in
    // the size field at 4 and 200 in the one at 40.
    ASSERT_EQ(wav.size(), 44 + clip->samples().size() * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(wav[22], 1);  // one channel
    EXPECT_EQ(U32(wav, 24), static_cast<std::uint32_t>(AudioClip::kSampleRate));
    EXPECT_EQ(wav[34], 16);  // bits per sample
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(wav, 40), clip->samples().size() * 2);
    EXPECT_NE(AudioClip::Click("tick")->id(), clip->id());
}

TEST(Audio, StaysSilentWithTheDummyDriverButCountsPlays) {
    // Must be set before Open, which is when the driver gets chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(Audio::Open());
    EXPECT_FALSE(Audio::IsOpen());
    const auto before = Audio::playCount();
    Audio::Play(AudioClip::Click("tick"));
    EXPECT_EQ(Audio::playCount(), before + 1);
}

}  // namespace
