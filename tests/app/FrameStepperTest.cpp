// The window's stepping, driven without a window: real time in, fixed steps out, and a battle
// that plays out the same at every speed.
#include "app/FrameStepper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/ShippedGame.h"
#include "battle/EnemyBase.h"
#include "battle/UnitBase.h"
#include "core/SavedKeys.h"
#include "platform/Time.h"
#include "ui/UIManager.h"

using game::FrameStepper;
using game::testing::ShippedGame;
using nlohmann::json;

namespace {

constexpr double kStep = FrameStepper::kStep;

// A first battle of one wave of six grunts, the built-in player at the cards, at this speed.
std::unique_ptr<ShippedGame> BattleAtSpeed(int speed) {
    game::GameData data = game::testing::ShippedData();
    game::testing::OneWaveEverywhere(data, {0.5f, {{"grunt", 6}}});
    auto game = std::make_unique<ShippedGame>(std::move(data), 11,
                                              [speed](platform::PreferenceStore& prefs) {
                                                  prefs.SetInt(game::SavedKeys::BattleSpeed, speed);
                                              });
    game->Run({{"cmd", "tap"}, {"name", "BattleButton"}});
    game->game().SetAutoPlayer(std::make_unique<game::AutoPlayer>(game::AutoPlayer::Scope::BATTLE));
    return game;
}

// Everything on the field and in the purse, to the last bit of every position and health.
std::string Fingerprint(ShippedGame& game) {
    json state = game.State();
    json print = {state["frame"],
                  state["coins"],
                  state["gems"],
                  state["battle"]["kills"],
                  state["battle"]["energy"],
                  state["battle"]["result"],
                  state["battle"]["timeText"],
                  state["units"]};
    platform::Scene& scene = game.game().scene();
    for (game::UnitBase* u : scene.FindComponents<game::UnitBase>(true)) {
        const glm::vec3 p = u->transform().position();
        print.push_back({"unit", p.x, p.y, p.z, u->health});
    }
    for (game::EnemyBase* e : scene.FindComponents<game::EnemyBase>(true)) {
        const glm::vec3 p = e->transform().position();
        print.push_back({"enemy", p.x, p.y, p.z, e->health});
    }
    return print.dump();
}

TEST(FrameStepper, TheSameSeedPlaysTheSameBattleAtEverySpeedInFewerDrawnFrames) {
    struct Outcome {
        int drawnFrames = 0;  // Advance calls until the result showed
        std::string later;    // a fixed frame after the result, reached at x1 there
        std::string result;
    };
    std::vector<Outcome> outcomes;
    for (int speed : {1, 2, 4}) {
        std::unique_ptr<ShippedGame> game = BattleAtSpeed(speed);
        FrameStepper stepper;
        Outcome o;
        auto* shell = game->game().scene().FindComponent<game::UIManager>();
        ASSERT_NE(shell, nullptr);
        while (shell->battleResult() == game::UIManager::BattleResult::NONE &&
               o.drawnFrames < 60 * 120) {
            // A display at 60 Hz: one real step per drawn frame.
            stepper.Advance(game->game(), kStep);
            ++o.drawnFrames;
        }
        o.result = game->State()["battle"]["result"];
        // The result panel runs at x1, so every speed lands on the same frame.
        constexpr int kLaterFrame = 60 * 120;
        ASSERT_LT(platform::Time::frameCount(), kLaterFrame);
        while (platform::Time::frameCount() < kLaterFrame) stepper.Advance(game->game(), kStep);
        o.later = Fingerprint(*game);
        outcomes.push_back(o);
    }
    EXPECT_EQ(outcomes[0].result, "victory");
    for (std::size_t i = 1; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].result, outcomes[0].result) << i;
        EXPECT_EQ(outcomes[i].later, outcomes[0].later) << i;
    }
    // The battle itself took a half and a quarter of the drawn frames, give or take the
    // moments it was held (the skill offer) and the last partial frame.
    EXPECT_LT(outcomes[1].drawnFrames, outcomes[0].drawnFrames * 0.6);
    EXPECT_LT(outcomes[2].drawnFrames, outcomes[0].drawnFrames * 0.35);
}

TEST(FrameStepper, PaysOutWholeStepsAndAtMostFourForAStallAndHomeScreenAndPauseRunAtOne) {
    ShippedGame game(game::testing::ShippedData(), 1, [](platform::PreferenceStore& prefs) {
        prefs.SetInt(game::SavedKeys::BattleSpeed, 4);
    });
    FrameStepper stepper;
    struct Case {
        const char* what;
        double elapsed;
        int steps;
    };
    // On the home screen: real steps one for one, whatever the battle speed.
    const Case home[] = {
        {"less than a step waits", kStep * 0.6, 0}, {"and is paid with the next", kStep * 0.6, 1},
        {"two steps", kStep * 2.0 + 1e-9, 2},       {"a stall of a second", 1.0, 4},
        {"time running backwards", -1.0, 0},
    };
    for (const Case& c : home)
        EXPECT_EQ(stepper.Advance(game.game(), c.elapsed), c.steps) << c.what;

    game.Run({{"cmd", "tap"}, {"name", "BattleButton"}});
    EXPECT_EQ(stepper.Advance(game.game(), kStep + 1e-9), 4) << "a battle at x4";
    EXPECT_EQ(stepper.Advance(game.game(), 1.0), 16) << "a stall in battle";
    game.Run({{"cmd", "tap"}, {"name", "PauseButton"}});
    EXPECT_EQ(stepper.Advance(game.game(), kStep + 1e-9), 1) << "paused";
    game.Run({{"cmd", "tap"}, {"name", "ContinueButton"}});
    EXPECT_EQ(stepper.Advance(game.game(), kStep + 1e-9), 4) << "continued";
}

}  // namespace
