// What the built-in player reads during a battle, taken straight from the battle's objects: the
// card row, the coins and gems, the result and the open skill offer. Every value is the one the
// automation state shows under the same name, so the player decides alike either way, without
// building the whole state a few times a second.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {
class Scene;
}

namespace game {

class GameplayDeckController;

struct BattleLook {
    struct Card {
        bool hasMonster = false;
        std::string monsterName;  // both empty without a monster
        std::string monsterType;
        int cost = 0;
        bool interactable = false;
        bool locked = false;
    };

    bool started = false;         // the battle interface is shown
    std::string result = "none";  // "victory", "defeat" or "none"
    double coins = 0;
    double gems = 0;
    std::vector<Card> cards;  // empty until the row has had its first frame
    // Null while no offer waits for a choice, else the offer as the state's battle.skillOffer.
    nlohmann::json skillOffer;

    // What the result panel tells of the battle just ended, read when a result is shown.
    struct Outcome {
        int levelIndex = 0;
        std::string levelName;  // empty without a level
        std::string waveText;   // the wave header, "Wave 2/3"
        int kills = 0;
    };

    static BattleLook Read(platform::Scene& scene);
    // The state report shows the same values as level.index, level.name, battle.waveText and
    // battle.kills.
    static Outcome ReadOutcome(platform::Scene& scene);
    // The pieces, which the state report shows under the same names.
    static const GameplayDeckController* FindCardRow(platform::Scene& scene);
    static std::vector<Card> ReadCards(const GameplayDeckController& row);
    static nlohmann::json ReadSkillOffer(platform::Scene& scene);
    static const char* ReadResult(platform::Scene& scene);
    // The card row as the state's battle.cards, for a skill choice.
    nlohmann::json CardsAsState() const;
};

}  // namespace game
