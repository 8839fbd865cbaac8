// The game's own sounds, made in code, under the keys designer data names them by (the card
// purchase sound of tuning.json). Each clip is made on first use and then shared by every
// scene load of the run.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/AudioClip.h"

namespace game {

class SoundBank {
  public:
    // Every key, in a fixed order (the data check lists them).
    static std::span<const std::string_view> Keys();
    static bool Has(std::string_view key);
    // nullptr for a key the bank does not have.
    static std::shared_ptr<const platform::AudioClip> Find(std::string_view key);
};

}  // namespace game
