#include "app/AutoPlayer.h"

#include <cstdio>
#include <iostream>

#include "app/Controls.h"
#include "app/Game.h"
#include "platform/Time.h"

namespace game {

using nlohmann::json;

namespace {
constexpr int kLookEveryFrames = 3;           // a person does not re-read the screen every frame
constexpr int kCardCooldownFrames = 30;       // half a second between two plays
constexpr int kResultReadFrames = 60;         // a second to read the result panel
constexpr double kBattleGiveUpSeconds = 900;  // a battle this long is stuck, not slow

const json& Field(const json& j, const char* key) {
    static const json empty;
    auto it = j.find(key);
    return it == j.end() ? empty : *it;
}
}  // namespace

void AutoPlayer::BeforeFrame(Game& game) {
    if (cooldown_ > 0) --cooldown_;
    if (lookCountdown_-- > 0) return;
    lookCountdown_ = kLookEveryFrames - 1;

    json state = game.State();
    const json& battle = Field(state, "battle");
    bool started = Field(battle, "started").is_boolean() && battle["started"].get<bool>();
    std::string result =
        Field(battle, "result").is_string() ? battle["result"].get<std::string>() : "none";
    if (started && !inBattle_) {
        inBattle_ = true;
        reported_ = false;
        resultFrames_ = 0;
        battleStartTime_ = platform::Time::time();
        gemsAtStart_ = state.value("gems", 0.0);
    }
    if (!started && inBattle_) inBattle_ = false;  // the scene was reloaded

    if (inBattle_ && result != "none") {
        AfterResult(game, state);
        return;
    }
    if (inBattle_) {
        if (platform::Time::time() - battleStartTime_ > kBattleGiveUpSeconds &&
            scope_ == Scope::ALL) {
            Controls::Tap(game.scene(), "RetreatButton");
            return;
        }
        PlayCards(game, state);
        return;
    }
    if (scope_ == Scope::ALL) {
        const json& ui = Field(state, "ui");
        if (Field(ui, "battleButtonInteractable").is_boolean() &&
            !ui["battleButtonInteractable"].get<bool>())
            return;
        Controls::Tap(game.scene(), "BattleButton");
    }
}

void AutoPlayer::PlayCards(Game& game, const json& state) {
    const json& battle = state["battle"];
    const json& offer = Field(battle, "skillOffer");
    if (offer.is_array() && !offer.empty()) {
        Controls::Tap(game.scene(), "SkillSlot", 0);
        return;
    }
    if (cooldown_ > 0) return;
    const json& cards = Field(battle, "cards");
    if (!cards.is_array()) return;
    int best = -1;
    int bestCost = -1;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const json& c = cards[i];
        if (!c.value("interactable", false) || c.value("locked", true)) continue;
        if (!c.contains("monster") || c["monster"].is_null()) continue;
        int cost = c.value("cost", 0);
        if (cost > bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
    }
    if (best >= 0 && Controls::Tap(game.scene(), "Card", best) == Controls::TapResult::CLICKED) {
        cooldown_ = kCardCooldownFrames;
    }
}

void AutoPlayer::AfterResult(Game& game, const json& state) {
    if (resultFrames_ == 0) {
        coinsAtResult_ = state.value("coins", 0.0);
        resultTime_ = platform::Time::time();
    }
    resultFrames_ += kLookEveryFrames;
    if (!reported_ && resultFrames_ >= kLookEveryFrames * 2) {
        // The result panel pays the moment it opens; two looks later the gems are in.
        reported_ = true;
        const json& battle = state["battle"];
        const json& level = Field(state, "level");
        BattleRecord r;
        r.level = level.value("index", 0);
        r.levelName = level.value("name", "");
        r.result = battle.value("result", "");
        r.waves = battle.value("waveText", "");
        r.kills = battle.value("kills", 0);
        r.coins = coinsAtResult_;
        r.gemsEarned = state.value("gems", 0.0) - gemsAtStart_;
        r.seconds = resultTime_ - battleStartTime_;
        battles_.push_back(r);
        if (onBattleEnd) onBattleEnd(r);
    }
    if (scope_ != Scope::ALL || resultFrames_ < kResultReadFrames) return;
    const std::string result = state["battle"].value("result", "");
    if (result == "victory") {
        if (Controls::Tap(game.scene(), "NextLevelButton") != Controls::TapResult::CLICKED)
            Controls::Tap(game.scene(), "RestartButton");
    } else {
        Controls::Tap(game.scene(), "RestartButton");
    }
}

std::string AutoPlayer::FormatRecord(int number, const BattleRecord& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "battle %3d  level %2d %-16s %-8s %-10s kills %3d  coins %7.1f  gems +%7.1f  "
                  "%6.1f s",
                  number, r.level, ("(" + r.levelName + ")").c_str(), r.result.c_str(),
                  r.waves.c_str(), r.kills, r.coins, r.gemsEarned, r.seconds);
    return line;
}

int RunAutoplay(Game& game, int battles) {
    auto player = std::make_unique<AutoPlayer>(AutoPlayer::Scope::ALL);
    AutoPlayer* p = player.get();
    int printed = 0;
    p->onBattleEnd = [&](const AutoPlayer::BattleRecord& r) {
        std::cout << AutoPlayer::FormatRecord(++printed, r) << '\n' << std::flush;
    };
    game.SetAutoPlayer(std::move(player));
    game.Start();
    // A generous cap: every battle ends well inside fifteen minutes of game time.
    const long long frameCap = static_cast<long long>(battles) * 60LL * 60LL * 16LL;
    long long frames = 0;
    while (static_cast<int>(p->battles().size()) < battles && frames < frameCap &&
           !game.hasQuit()) {
        game.Step(1);
        ++frames;
    }
    int wins = 0, furthest = 0;
    double gems = 0, seconds = 0;
    for (const auto& r : p->battles()) {
        wins += r.result == "victory";
        furthest = std::max(furthest, r.level);
        gems += r.gemsEarned;
        seconds += r.seconds;
    }
    std::printf(
        "summary: %zu battles, %d victories, %zu defeats, furthest level %d, "
        "gems +%.1f, %.1f game seconds\n",
        p->battles().size(), wins, p->battles().size() - wins, furthest, gems, seconds);
    game.Quit();
    if (static_cast<int>(p->battles().size()) < battles) {
        std::cerr << "autoplay: stopped after " << frames << " frames with " << p->battles().size()
                  << " of " << battles << " battles played\n";
        return 1;
    }
    return 0;
}

}  // namespace game
