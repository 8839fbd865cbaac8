/*
 * Plays synthetic clips through a mixer, renders the result into memory and reads levels and voice
 * counts off it, with no sound device involved. Square waves probe the loudness limit, while
 * steady levels make a volume or a fade readable as a plain number. Each test builds its own
 * mixer, queues sounds, and then lets time pass by rendering, since the mixer's gaps, fades and
 * clip ends move on with the frames asked of it. Successive renders of one mixer therefore
 * continue where the last one stopped.
 */
#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using platform::AudioClip;
using platform::Mixer;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

// A full-scale square wave: the loudest clip there can be.
std::shared_ptr<AudioClip> Square(const char* name, float seconds, int period = 100) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate));
    // Both extremes of the sample range take turns for a period each: with 37, samples 0 to 36 are
    // 32767 and 37 to 73 are -32768.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / period) % 2 ? -32768 : 32767;
    return std::make_shared<AudioClip>(name, std::move(s));
}

// A steady level, so volumes can be read off the output.
std::shared_ptr<AudioClip> Level(const char* name, float seconds, std::int16_t level) {
    return std::make_shared<AudioClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate), level));
}

struct Rendered {
    std::vector<std::int16_t> left;
    int peak = 0;
};

// Also checks that both channels carry the same samples, which is why keeping the left one is
// enough.
Rendered Render(Mixer& mixer, float seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<std::int16_t> stereo(2 * static_cast<std::size_t>(frames));
    // In device-sized blocks, as the output asks for them.
    for (int at = 0; at < frames; at += 512) {
        // The last block may be shorter: 1000 frames go out as 512 and then 488.
        mixer.Render(stereo.data() + 2 * at, std::min(512, frames - at));
    }
    Rendered out;
    for (int f = 0; f < frames; ++f) {
        EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]);
        out.left.push_back(stereo[2 * f]);
        // Taken as int because the magnitude of -32768 does not fit in 16 bits.
        out.peak = std::max(out.peak, std::abs(static_cast<int>(stereo[2 * f])));
    }
    return out;
}

TEST(Mixer, TheWorstPileUpStaysUnderTheCeilingAndNeverReachesFullScale) {
    Mixer mixer;
    mixer.PlayMusic(Square("music", 1.0f, 37));
    std::vector<std::shared_ptr<AudioClip>> effects;
    for (int i = 0; i < Mixer::kMaxEffects + 4; ++i) {
        // The four plays beyond the limit are accepted too, as clips without a crowd limit
        // displace older effects. Differing periods keep the waves from flipping in step.
        effects.push_back(Square("effect", 0.5f, 50 + i));
        EXPECT_TRUE(mixer.Play(effects.back()));
    }
    EXPECT_EQ(mixer.playingEffects(), Mixer::kMaxEffects);
    const Rendered out = Render(mixer, 1.0f);
    EXPECT_LE(out.peak, static_cast<int>(std::lround(Mixer::kCeiling * 32767.0f)));
    EXPECT_LT(out.peak, 32767);
    // Still loud: the limiter holds the level, it does not choke it.
    EXPECT_GT(out.peak, static_cast<int>(0.8f * Mixer::kCeiling * 32767.0f));
}

TEST(Mixer, AFullMixerTurnsAwayTheCrowdButMakesRoomForACall) {
    Mixer mixer;
    std::vector<std::shared_ptr<AudioClip>> hits;
    for (int i = 0; i < Mixer::kMaxEffects; ++i) {
        hits.push_back(Level("hit", 1.0f, 1000));
        // Every hit is a clip of its own, so sixteen of them sound despite a limit of three: the
        // limit counts per clip, not per name.
        hits.back()->SetCrowdLimit({3, 0.0f});
        ASSERT_TRUE(mixer.Play(hits.back()));
    }
    auto oneMore = Level("hit", 1.0f, 1000);
    oneMore->SetCrowdLimit({3, 0.0f});
    // None of this clip is sounding yet, so it is the full mixer that refuses it, not its own
    // limit.
    EXPECT_FALSE(mixer.Play(oneMore));
    // Calls replace the oldest crowd sounds, and then each other, oldest first.
    auto victory = Level("victory", 1.0f, 2000);
    EXPECT_TRUE(mixer.Play(victory));
    EXPECT_EQ(mixer.playingEffects(), Mixer::kMaxEffects);
    // Fifteen waves use up the remaining hits; the sixteenth finds nothing but calls and takes the
    // place of the victory.
    for (int i = 0; i < Mixer::kMaxEffects; ++i) EXPECT_TRUE(mixer.Play(Level("wave", 1.0f, 10)));
    // The victory, the oldest call, has gone; the mixer holds sixteen waves.
    const Rendered out = Render(mixer, 0.01f);
    // A surviving victory would show clearly: 15 * 10 + 2000 instead of 160, before the headroom.
    EXPECT_NEAR(out.left.back(), 16 * 10 * Mixer::kHeadroom, 2.0f);
}

TEST(Mixer, EffectsEndAndLeaveSilenceBehind) {
    Mixer mixer;
    ASSERT_TRUE(mixer.Play(Level("beep", 0.1f, 10000)));
    const Rendered out = Render(mixer, 0.2f);
    EXPECT_NE(out.left[100], 0);
    EXPECT_EQ(out.left.back(), 0);
    EXPECT_EQ(mixer.playingEffects(), 0);
    EXPECT_FALSE(mixer.Play(nullptr));
    EXPECT_FALSE(mixer.Play(std::make_shared<AudioClip>("empty", std::vector<std::int16_t>{})));
}

TEST(Mixer, ACrowdLimitedClipSoundsOnlySoOftenAndSoManyAtOnce) {
    Mixer mixer;
    auto hit = Level("hit", 0.2f, 1000);
    hit->SetCrowdLimit({2, 0.05f});
    EXPECT_TRUE(mixer.Play(hit));
    EXPECT_FALSE(mixer.Play(hit));  // within the gap
    Render(mixer, 0.06f);
    EXPECT_TRUE(mixer.Play(hit));
    Render(mixer, 0.06f);
    EXPECT_FALSE(mixer.Play(hit));  // past the gap, but two already sound
    EXPECT_EQ(mixer.playingEffects(), 2);
    // Another clip is not held back by this one's limit.
    EXPECT_TRUE(mixer.Play(Level("other", 0.2f, 1000)));
    Render(mixer, 0.1f);
    // At 0.22 s the first hit, which lasted 0.2 s, has ended, and the second, begun at 0.06 s, is
    // the one still sounding, so a place is free.
    EXPECT_TRUE(mixer.Play(hit));
}

TEST(Mixer, TheVolumesScaleTheirBusAndAreClamped) {
    struct Case {
        float music, effects;
        float expectedMusic, expectedEffects;
    };
    // Volumes are held within 0 and 1, and NAN counts as silence.
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f, 1.0f}, Case{0.5f, 0.0f, 0.5f, 0.0f},
                          Case{0.0f, 0.25f, 0.0f, 0.25f}, Case{-1.0f, 2.0f, 0.0f, 1.0f},
                          Case{NAN, 0.5f, 0.0f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.music << " " << c.effects);
        for (bool music : {true, false}) {
            Mixer mixer;
            mixer.SetVolume(Mixer::Bus::MUSIC, c.music);
            mixer.SetVolume(Mixer::Bus::EFFECTS, c.effects);
            EXPECT_EQ(mixer.Volume(Mixer::Bus::MUSIC), c.expectedMusic);
            EXPECT_EQ(mixer.Volume(Mixer::Bus::EFFECTS), c.expectedEffects);
            // Two seconds outlast the one second rendered, so the last sample still belongs to the
            // clip.
            auto clip = Level("level", 2.0f, 10000);
            if (music) {
                mixer.PlayMusic(clip);
            } else {
                mixer.Play(clip);
            }
            // After the fade-in and the volume glide.
            const Rendered out = Render(mixer, 1.0f);
            const float expected =
                10000.0f * Mixer::kHeadroom * (music ? c.expectedMusic : c.expectedEffects);
            EXPECT_NEAR(out.left.back(), expected, 2.0f);
        }
    }
}

TEST(Mixer, MusicLoopsAndAChangeOfMusicFadesOver) {
    Mixer mixer;
    auto home = Level("home", 0.25f, 8000);
    auto battle = Level("battle", 0.25f, -8000);
    mixer.PlayMusic(home);
    Rendered out = Render(mixer, 1.0f);
    EXPECT_EQ(out.left.front(), 0);                               // faded in
    EXPECT_NEAR(out.left.back(), 8000 * Mixer::kHeadroom, 2.0f);  // four loops later
    mixer.PlayMusic(home);                                        // the same music goes on
    EXPECT_EQ(mixer.music(), home.get());
    // A restart would fade in again from 0; full level in the first sample shows the music ran on.
    EXPECT_NEAR(Render(mixer, 0.01f).left.front(), 8000 * Mixer::kHeadroom, 2.0f);

    mixer.PlayMusic(battle);
    EXPECT_EQ(mixer.music(), battle.get());
    out = Render(mixer, 2.0f * Mixer::kMusicFade);
    // Halfway through the fade the two clips cancel: 8000 * 0.5 and -8000 * 0.5 add up to 0.
    const std::size_t half = static_cast<std::size_t>(Mixer::kMusicFade * kRate / 2);
    EXPECT_NEAR(out.left[half], 0.0f, 100.0f);  // one fading out as the other fades in
    EXPECT_NEAR(out.left.back(), -8000 * Mixer::kHeadroom, 2.0f);

    mixer.StopMusic();
    EXPECT_EQ(mixer.music(), nullptr);
    EXPECT_EQ(Render(mixer, 2.0f * Mixer::kMusicFade).left.back(), 0);
}

}  // namespace
