// How the built-in player decides: which card to play, which skill to take and what to tap on
// the home screen. AutoPlayer runs the one loop every style shares (reading the screen, the
// tutorial, the results); a style only answers its questions. `expert` plays at once and spends
// everything, `casual` plays as a new player would.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/BattleLook.h"
#include "app/HomeScreenPlayer.h"

namespace platform {
class Random;
}

namespace game {

class PlayStyle {
  public:
    enum class Kind { EXPERT, CASUAL };

    // "expert" or "casual"; nothing for any other name.
    static std::optional<Kind> Parse(const std::string& name);
    static const char* Name(Kind kind);
    static std::unique_ptr<PlayStyle> Make(Kind kind);

    virtual ~PlayStyle() = default;
    virtual Kind kind() const = 0;

    // A new battle's interface is shown.
    virtual void BattleStarted() {}
    // The card of `look.cards` to tap now, or -1 to wait. `random` is the player's own engine,
    // seeded from the run's seed, so that a style that hesitates still plays the same battle
    // for the same seed and leaves the scene's engine to the game.
    virtual int CardToPlay(const BattleLook& look, platform::Random& random) = 0;
    // The slot of the open offer to take, or -1. `plays` counts this battle's cards by type.
    virtual int SkillToTake(const BattleLook& look, const std::map<std::string, int>& plays) = 0;
    // On the home screen, once the tutorial has had its say: the control to tap, or nothing
    // while the screen moves. `home` keeps what the player saw between visits.
    virtual std::optional<HomeScreenPlayer::Tap> HomeTap(const HomeLook& look,
                                                         HomeScreenPlayer& home) = 0;

    // The skill's price as its cost text shows it: "Free" is 0.
    static double CostOf(const nlohmann::json& skill);

  protected:
    // A card a tap would play now.
    static bool Playable(const BattleLook::Card& card);
};

}  // namespace game
