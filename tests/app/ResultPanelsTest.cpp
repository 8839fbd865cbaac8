// The result panels of whole battles: once their flourish is over, their figures are the ones
// the game pays, and nothing of the battle's interface is left on show over them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ScreenLabels.h"
#include "platform/Format.h"

using game::testing::ShippedGame;
using namespace game::testing::screens;

namespace {

std::string LabelText(ShippedGame& game, const std::string& name) {
    json reply = game.Run({{"cmd", "object"}, {"name", name}});
    EXPECT_EQ(reply["ok"], true) << name << ": " << reply.dump();
    return reply["object"].value("text", std::string("<none>"));
}

// Only the panel's own labels are on show, and the battle's controls take no tap.
void OnlyThePanelShows(ShippedGame& game, const std::string& panel) {
    int own = 0;
    for (const LabelOnShow& label : LabelsOnShow(game.game().scene())) {
        const bool mine = label.path.find("/" + panel + "/") != std::string::npos;
        own += mine ? 1 : 0;
        EXPECT_TRUE(mine) << label.path << " \"" << label.text->PlainText() << "\" shows over "
                          << panel;
    }
    EXPECT_GE(own, 3) << panel;
    for (const char* control : {"RetreatButton", "Card", "PauseButton", "SpeedButton"}) {
        json reply = game.Run({{"cmd", "tap"}, {"name", control}});
        EXPECT_EQ(reply.value("clicked", true), false) << control << ": " << reply.dump();
    }
}

TEST(ResultPanels, AVictoryShowsTheCountedGemsAndTheBonusAndNothingOfTheBattle) {
    ShippedGame game(game::testing::ShippedData(), 1);
    const auto& rules = game.game().data().tuning.results.victoryPanel;
    Victory(game);
    if (HasFatalFailure()) return;
    const json state = game.State();
    // Neither panel touches the coins: what is left is what the panel converted.
    const int coins = static_cast<int>(std::trunc(state["coins"].get<double>()));
    const int level = state["prefs"]["LevelIndex"].get<int>();
    ASSERT_GE(coins, 3) << "a victory of the first level leaves coins to count";
    EXPECT_EQ(LabelText(game, "VictoryCoinText"), "0");
    EXPECT_EQ(LabelText(game, "VictoryGemText"), std::to_string(coins / 3));
    EXPECT_EQ(LabelText(game, "VictoryBonusText"),
              platform::FormatF0(rules.baseGemGained + 100 * level));
    OnlyThePanelShows(game, "VictoryPanel");
}

TEST(ResultPanels, ADefeatShowsTheConsolationAndNothingOfTheBattle) {
    ShippedGame game(game::testing::ShippedData(), 1);
    const int base = game.game().data().tuning.results.losePanel.baseGemGained;
    Defeat(game);
    if (HasFatalFailure()) return;
    const json state = game.State();
    // The first defeat ever, on the first level.
    const int kills = state["battle"]["kills"].get<int>();
    EXPECT_EQ(LabelText(game, "LoseGemText"), platform::FormatF0(base + 3 * kills));
    EXPECT_DOUBLE_EQ(state["gems"].get<double>(), base + 3.0 * kills);
    OnlyThePanelShows(game, "LosePanel");
}

}  // namespace
