// The game's own sounds and music, made in code (platform::Synth and Sequencer), under the
// keys the game and its designer data name them by. Each clip is made on first use and then
// shared by every scene load of the run. Plays go through here so they are counted by key
// even without a device; without one, a play by key makes no clip at all.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/AudioClip.h"

namespace game {

class SoundBank {
  public:
    static constexpr std::string_view kDeploy = "deploy";
    static constexpr std::string_view kMeleeHit = "melee_hit";
    static constexpr std::string_view kRangedShot = "ranged_shot";
    static constexpr std::string_view kDeath = "death";
    static constexpr std::string_view kCoin = "coin";
    static constexpr std::string_view kCastleHit = "castle_hit";
    static constexpr std::string_view kWaveStart = "wave_start";
    static constexpr std::string_view kSkillOffer = "skill_offer";
    static constexpr std::string_view kVictory = "victory";
    static constexpr std::string_view kDefeat = "defeat";
    static constexpr std::string_view kButtonTap = "button_tap";
    static constexpr std::string_view kLevelUp = "level_up";
    static constexpr std::string_view kPackOpen = "pack_open";
    static constexpr std::string_view kMerge = "merge";
    static constexpr std::string_view kHomeMusic = "music_home";
    static constexpr std::string_view kBattleMusic = "music_battle";

    // Every key, in a fixed order (the data check lists them).
    static std::span<const std::string_view> Keys();
    // The keys that are loops for the music bus, and all the others.
    static std::span<const std::string_view> MusicKeys();
    static std::span<const std::string_view> EffectKeys();
    static bool IsEffect(std::string_view key);
    static bool Has(std::string_view key);
    // nullptr for a key the bank does not have.
    static std::shared_ptr<const platform::AudioClip> Find(std::string_view key);
    // A new clip, made afresh (Find keeps the first one made).
    static std::shared_ptr<platform::AudioClip> Make(std::string_view key);

    // Plays the effect (heard when the sound output is open); an unknown key does nothing.
    static void Play(std::string_view key);
    static void Play(std::shared_ptr<const platform::AudioClip> clip);
    // Loops the music, fading over from the music before.
    static void PlayMusic(std::string_view key);
    // How often each key was asked to play in this run, heard or not.
    static std::uint64_t PlayCount(std::string_view key);

    // Makes every clip at once, so that none is made in the middle of a battle.
    static void Prepare();
};

}  // namespace game
