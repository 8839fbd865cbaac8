#include "app/BalanceCampaign.h"

#include <cstdio>
#include <map>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "app/QuitSignal.h"
#include "app/StateFields.h"
#include "platform/PreferenceStore.h"

namespace game {

namespace {
// Every battle ends well inside fifteen minutes of game time (the built-in player retreats
// from one that does not), so a campaign past this many frames a battle is stuck.
constexpr long long kFramesPerBattle = 60LL * 60LL * 16LL;

using nlohmann::json;
using state_fields::Field;
using state_fields::Text;

// The deck as the state shows it, in slot order ("Skeleton UNCOMMON Lvl 3"): each deck id matched
// to an equipped monster of the collection that no earlier slot took.
std::vector<std::string> DeckOf(const json& state) {
    std::vector<std::string> deck;
    const json& ids = Field(state, "deck");
    const json& inventory = Field(state, "inventory");
    if (!ids.is_array() || !inventory.is_array()) return deck;
    std::vector<bool> taken(inventory.size(), false);
    for (const json& id : ids) {
        for (std::size_t i = 0; i < inventory.size(); ++i) {
            const json& m = inventory[i];
            if (taken[i] || Field(m, "id") != id || Field(m, "equipped") != true) continue;
            taken[i] = true;
            deck.push_back(Text(m, "name", "") + " " + Text(m, "tier", "") + " Lvl " +
                           std::to_string(state_fields::Int(m, "shownLevel", 0) + 1));
            break;
        }
    }
    return deck;
}
}  // namespace

bool BalanceCampaign::Play(std::shared_ptr<const GameData> data, const Plan& plan,
                           const std::function<void(const BattleRow&)>& onBattle,
                           const std::function<void()>& onFrames, std::string& error) {
    std::string inUse;
    auto prefs = platform::PreferenceStore::Claim(plan.saveFolder, inUse);
    if (!prefs) {
        error = inUse;
        return false;
    }
    Game game(std::move(data), std::move(prefs), plan.seed);
    game.SetUndrawn();
    auto player = std::make_unique<AutoPlayer>(AutoPlayer::Scope::ALL, plan.player);
    std::map<int, int> tries;  // battles fought so far, by level index
    bool finished = false;
    long long lastResultFrame = 0;
    int battles = 0;
    player->onBattleEnd = [&](const AutoPlayer::BattleRecord& r) {
        const int attempt = ++tries[r.level];
        ++battles;
        const bool victory = r.result == "victory";
        if (r.level >= plan.firstLevel) {
            BattleRow row;
            row.campaignSeed = plan.seed;
            row.level = r.level;
            row.levelName = r.levelName;
            row.tryNumber = attempt;
            row.victory = victory;
            row.seconds = r.seconds;
            std::sscanf(r.waves.c_str(), "Wave %d/%d", &row.wavesReached, &row.waves);
            row.kills = r.kills;
            row.coins = r.coins;
            row.gemsEarned = r.gemsEarned;
            row.cardsPlayed = r.cardsPlayed;
            row.skills = r.skills;
            // The result panel is up: the deck is still the one the battle was fought with.
            row.deck = DeckOf(game.State());
            onBattle(row);
        }
        if ((victory && r.level >= plan.lastLevel) || (!victory && attempt >= kMaxTries)) {
            finished = true;
        }
    };
    game.SetAutoPlayer(std::move(player));
    game.Start();
    long long frames = 0;
    int battlesSeen = 0;
    // A campaign whose next result does not come within a battle's frames is stuck, and says
    // so at once rather than after the frames of a whole campaign.
    while (!finished && frames - lastResultFrame < kFramesPerBattle && !game.hasQuit() &&
           QuitSignal::Received() == 0) {
        game.Step(1);
        ++frames;
        if (frames % kFramesPerBeat == 0) onFrames();
        if (battles != battlesSeen) {
            battlesSeen = battles;
            lastResultFrame = frames;
        }
    }
    game.Quit();
    if (!finished) {
        error = QuitSignal::Received() != 0
                    ? "stopped by " + QuitSignal::Name(QuitSignal::Received())
                    : "no result in the " + std::to_string(kFramesPerBattle) +
                          " frames after battle " + std::to_string(battles) + " (frame " +
                          std::to_string(lastResultFrame) + ")";
        return false;
    }
    return true;
}

}  // namespace game
