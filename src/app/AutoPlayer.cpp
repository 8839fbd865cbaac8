#include "app/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/Controls.h"
#include "app/Game.h"
#include "app/QuitSignal.h"
#include "app/StateFields.h"
#include "core/LevelManager.h"
#include "platform/Time.h"

namespace game {

using nlohmann::json;

namespace {
constexpr int kLookEveryFrames = 3;           // a person does not re-read the screen every frame
constexpr int kCardCooldownFrames = 30;       // half a second between two plays
constexpr int kResultReadFrames = 60;         // a second to read the result panel
constexpr double kBattleGiveUpSeconds = 900;  // a battle this long is stuck, not slow

using state_fields::Field;
}  // namespace

void AutoPlayer::BeforeFrame(Game& game) {
    if (cooldown_ > 0) --cooldown_;
    if (lookCountdown_-- > 0) return;
    lookCountdown_ = kLookEveryFrames - 1;

    // A battle and its result are read straight from their objects; the player's part of the
    // state only where the player reads more (the home screen).
    const BattleLook look = BattleLook::Read(game.scene());
    if (look.started && !inBattle_) {
        inBattle_ = true;
        reported_ = false;
        resultFrames_ = 0;
        battleStartTime_ = platform::Time::time();
        gemsAtStart_ = look.gems;
        plays_.clear();
        skills_.clear();
        cardsPlayed_ = 0;
        home_.BattleStarted();
        style_->BattleStarted();
    }
    if (!look.started && inBattle_) inBattle_ = false;  // the scene was reloaded

    if (inBattle_ && look.result != "none") {
        AfterResult(game, look);
        return;
    }
    if (inBattle_) {
        if (platform::Time::time() - battleStartTime_ > kBattleGiveUpSeconds &&
            scope_ == Scope::ALL &&
            Controls::Tap(game.scene(), "RetreatButton") == Controls::TapResult::CLICKED) {
            return;
        }
        // A skill offer over the retreat is answered first.
        PlayCards(game, look);
        return;
    }
    if (scope_ == Scope::ALL) {
        const HomeLook home = HomeLook::Read(game.scene());
        if (FollowTutorial(game, home)) return;
        if (auto tap = style_->HomeTap(home, home_))
            Controls::Tap(game.scene(), tap->name, tap->index);
    }
}

bool AutoPlayer::FollowTutorial(Game& game, const HomeLook& look) {
    const HomeLook::Tutorial& tutorial = look.tutorial;
    // The first-battle overlay asks for the battle button, which every round on the home
    // screen ends with; starting the battle dismisses it.
    if (tutorial.battleOverlay) return false;
    if (const std::optional<HomeLook::Control>& at = tutorial.pointsAt) {
        if (Controls::Tap(game.scene(), at->name, at->index) == Controls::TapResult::CLICKED)
            return true;
        // A hand on a control that cannot be used (a level-up the gems do not reach): the
        // panel is closed and the game goes on.
        if (look.detail.open) {
            Controls::Tap(game.scene(), "CloseDetailButton");
            return true;
        }
        return false;
    }
    if (tutorial.step == 0 && tutorial.tutDeck == 2) {
        return Controls::Tap(game.scene(), "TutorialDeckButton") == Controls::TapResult::CLICKED;
    }
    return false;
}

void AutoPlayer::PlayCards(Game& game, const BattleLook& look) {
    if (look.skillOffer.is_array() && !look.skillOffer.empty()) {
        TakeSkill(game, look);
        return;
    }
    if (cooldown_ > 0) return;
    if (!hesitationSeeded_) {
        // Another stream than the scene's for the same seed (the golden ratio's bits).
        hesitation_.Seed(game.seed() ^ 0x9E3779B97F4A7C15ull);
        hesitationSeeded_ = true;
    }
    const int best = style_->CardToPlay(look, hesitation_);
    if (best >= 0 && Controls::Tap(game.scene(), "Card", best) == Controls::TapResult::CLICKED) {
        cooldown_ = kCardCooldownFrames;
        ++cardsPlayed_;
        ++plays_[look.cards[static_cast<std::size_t>(best)].monsterType];
    }
}

void AutoPlayer::TakeSkill(Game& game, const BattleLook& look) {
    const json& offer = look.skillOffer;
    const int slot = style_->SkillToTake(look, plays_);
    if (slot < 0) return;
    if (Controls::Tap(game.scene(), "SkillSlot", slot) != Controls::TapResult::CLICKED) return;
    const json& skill = offer[static_cast<std::size_t>(slot)];
    skills_.push_back(skill.value("header", "") + " (" + skill.value("costText", "") + ")");
}

int AutoPlayer::ChooseSkill(const json& offer, double coins,
                            const std::map<std::string, int>& plays, const json& cards) {
    if (!offer.is_array() || offer.empty()) return -1;
    // The deck's types in row order, each with its plays and its number of cards.
    struct Type {
        std::string name;
        int plays = 0;
        int cardCount = 0;
    };
    std::vector<Type> types;
    if (cards.is_array()) {
        for (const json& card : cards) {
            const json& type = Field(card, "monsterType");
            if (!type.is_string()) continue;
            const std::string name = type.get<std::string>();
            auto it = std::find_if(types.begin(), types.end(),
                                   [&](const Type& t) { return t.name == name; });
            if (it == types.end()) {
                auto played = plays.find(name);
                types.push_back({name, played == plays.end() ? 0 : played->second, 0});
                it = types.end() - 1;
            }
            ++it->cardCount;
        }
    }
    std::string favourite;
    const Type* best = nullptr;
    for (const Type& t : types) {
        if (!best || t.plays > best->plays ||
            (t.plays == best->plays && t.cardCount > best->cardCount))
            best = &t;
    }
    if (best) favourite = best->name;

    // The cheapest slot that passes `accept`, or -1.
    auto cheapest = [&](auto accept) {
        int pick = -1;
        double pickCost = 0.0;
        for (std::size_t i = 0; i < offer.size(); ++i) {
            const double cost = PlayStyle::CostOf(offer[i]);
            if (!accept(offer[i], cost)) continue;
            if (pick < 0 || cost < pickCost) {
                pick = static_cast<int>(i);
                pickCost = cost;
            }
        }
        return pick;
    };
    auto typeOf = [](const json& skill) { return skill.value("monsterType", ""); };
    auto keepsMargin = [&](double cost) { return coins - cost >= kCoinSafetyMargin; };
    int pick = cheapest([&](const json& skill, double cost) {
        return !favourite.empty() && typeOf(skill) == favourite && keepsMargin(cost);
    });
    if (pick < 0) {
        pick = cheapest([&](const json& skill, double cost) {
            return typeOf(skill) != "GENERAL" && keepsMargin(cost);
        });
    }
    if (pick < 0) {
        pick = cheapest([&](const json& skill, double cost) {
            return typeOf(skill) == "GENERAL" && keepsMargin(cost);
        });
    }
    if (pick < 0) pick = cheapest([](const json&, double) { return true; });
    return pick;
}

void AutoPlayer::AfterResult(Game& game, const BattleLook& look) {
    if (resultFrames_ == 0) {
        coinsAtResult_ = look.coins;
        resultTime_ = platform::Time::time();
    }
    resultFrames_ += kLookEveryFrames;
    if (!reported_ && resultFrames_ >= kLookEveryFrames * 2) {
        // The result panel pays the moment it opens; two looks later the gems are in.
        reported_ = true;
        const BattleLook::Outcome outcome = BattleLook::ReadOutcome(game.scene());
        BattleRecord r;
        r.level = outcome.levelIndex;
        r.levelName = outcome.levelName;
        r.result = look.result;
        r.waves = outcome.waveText;
        r.kills = outcome.kills;
        r.coins = coinsAtResult_;
        r.gemsEarned = look.gems - gemsAtStart_;
        r.seconds = resultTime_ - battleStartTime_;
        r.skills = skills_;
        r.cardsPlayed = cardsPlayed_;
        battles_.push_back(r);
        if (onBattleEnd) onBattleEnd(r);
    }
    if (scope_ != Scope::ALL || resultFrames_ < kResultReadFrames) return;
    if (look.result == "victory") {
        if (Controls::Tap(game.scene(), "NextLevelButton") != Controls::TapResult::CLICKED)
            Controls::Tap(game.scene(), "RestartButton");
    } else {
        Controls::Tap(game.scene(), "RestartButton");
    }
}

std::string AutoPlayer::FormatRecord(int number, const BattleRecord& r) {
    char line[256];
    // The widths are minimums, so long names push the columns right; a line over 255 characters is
    // cut, not overrun.
    std::snprintf(line, sizeof line,
                  "battle %3d  %-10s %-16s %-8s %-10s kills %3d  coins %7.1f  gems +%7.1f  "
                  "%6.1f s",
                  number, LevelManager::ChapterText(r.level).c_str(),
                  ("(" + r.levelName + ")").c_str(), r.result.c_str(), r.waves.c_str(), r.kills,
                  r.coins, r.gemsEarned, r.seconds);
    return line;
}

std::string AutoPlayer::FormatSkills(const BattleRecord& r) {
    std::string line = "            skills:";
    if (r.skills.empty()) return line + " none";
    for (std::size_t i = 0; i < r.skills.size(); ++i) line += (i == 0 ? " " : ", ") + r.skills[i];
    return line;
}

int RunAutoplay(Game& game, int battles, PlayStyle::Kind style) {
    auto player = std::make_unique<AutoPlayer>(AutoPlayer::Scope::ALL, style);
    AutoPlayer* p = player.get();
    int printed = 0;
    p->onBattleEnd = [&](const AutoPlayer::BattleRecord& r) {
        std::cout << AutoPlayer::FormatRecord(++printed, r) << '\n'
                  << AutoPlayer::FormatSkills(r) << '\n'
                  << std::flush;
    };
    game.SetAutoPlayer(std::move(player));
    game.Start();
    // A generous cap: every battle ends well inside fifteen minutes of game time.
    const long long frameCap = static_cast<long long>(battles) * 60LL * 60LL * 16LL;
    long long frames = 0;
    // A SIGTERM or SIGINT ends the run here, before the next frame would quit the game, so the
    // summary still reads the collection from the live scene; the quit follows it.
    while (static_cast<int>(p->battles().size()) < battles && frames < frameCap &&
           !game.hasQuit() && QuitSignal::Received() == 0) {
        game.Step(1);
        ++frames;
    }
    int wins = 0, furthest = 0;
    double gems = 0, seconds = 0;
    // Every skill chosen over the run, by its header.
    std::map<std::string, int> skillCounts;
    int skillsChosen = 0;
    for (const auto& r : p->battles()) {
        wins += r.result == "victory";
        furthest = std::max(furthest, r.level);
        gems += r.gemsEarned;
        seconds += r.seconds;
        for (const std::string& skill : r.skills) {
            ++skillCounts[skill.substr(0, skill.rfind(" ("))];
            ++skillsChosen;
        }
    }
    std::printf(
        "summary: %zu battles, %d victories, %zu defeats, furthest %s, "
        "gems +%.1f, %.1f game seconds\n",
        p->battles().size(), wins, p->battles().size() - wins,
        LevelManager::ChapterText(furthest).c_str(), gems, seconds);
    std::vector<std::pair<std::string, int>> bySkill(skillCounts.begin(), skillCounts.end());
    std::stable_sort(bySkill.begin(), bySkill.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string chosen;
    for (const auto& [header, count] : bySkill) {
        chosen += (chosen.empty() ? " " : ", ") + header + " x" + std::to_string(count);
    }
    std::printf("skills chosen: %d%s%s\n", skillsChosen, chosen.empty() ? "" : ":", chosen.c_str());
    if (!game.hasQuit())
        std::printf("%s\n", p->home().Summary(HomeLook::Read(game.scene())).c_str());
    game.Quit();
    if (static_cast<int>(p->battles().size()) < battles) {
        std::cerr << "autoplay: stopped after " << frames << " frames with " << p->battles().size()
                  << " of " << battles << " battles played\n";
        return 1;
    }
    return 0;
}

}  // namespace game
