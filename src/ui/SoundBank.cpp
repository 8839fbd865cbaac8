#include "ui/SoundBank.h"

#include <array>
#include <map>
#include <string>

namespace game {

namespace {

using platform::AudioClip;

struct Sound {
    std::string_view key;
    std::shared_ptr<AudioClip> (*make)(std::string name);
};

// A bright short chime, a lower and longer one, a high quick ping and a dry tick.
constexpr std::array<Sound, 4> sounds{{
    {"card_purchase",
     [](std::string name) { return AudioClip::Chime(std::move(name), 1318.5f, 0.16f); }},
    {"low_chime",
     [](std::string name) { return AudioClip::Chime(std::move(name), 659.3f, 0.35f); }},
    {"high_ping",
     [](std::string name) { return AudioClip::Chime(std::move(name), 2637.0f, 0.08f); }},
    {"click", [](std::string name) { return AudioClip::Click(std::move(name)); }},
}};

constexpr std::array<std::string_view, sounds.size()> keys = [] {
    std::array<std::string_view, sounds.size()> out{};
    for (std::size_t i = 0; i < sounds.size(); ++i) out[i] = sounds[i].key;
    return out;
}();

}  // namespace

std::span<const std::string_view> SoundBank::Keys() { return keys; }

bool SoundBank::Has(std::string_view key) {
    for (std::string_view known : keys) {
        if (known == key) return true;
    }
    return false;
}

std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view key) {
    static std::map<std::string_view, std::shared_ptr<const AudioClip>> made;
    for (const Sound& sound : sounds) {
        if (sound.key != key) continue;
        auto& clip = made[sound.key];
        if (!clip) clip = sound.make(std::string(sound.key));
        return clip;
    }
    return nullptr;
}

}  // namespace game
