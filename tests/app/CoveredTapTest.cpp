// A scripted tap lands where a finger would: a panel drawn over a control takes the tap, and
// the reply names that panel; what shows on top still clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreenLabels.h"

using game::testing::ShippedData;
using game::testing::ShippedGame;
using namespace game::testing::screens;
using nlohmann::json;

namespace {

// Hands back the whole reply, so that a test can check a refused tap as closely as a click. The
// index picks one of several objects with the same name.
json TapReply(ShippedGame& game, const std::string& name, int index = 0) {
    return game.Run({{"cmd", "tap"}, {"name", name}, {"index", index}});
}

// A first launch with gems enough for a pack.
void WithGems(platform::PreferenceStore& prefs) { prefs.SetFloat("gems", 500.0f); }

// A failed ASSERT leaves just this helper, so a caller that needs the panel open has to look at
// HasFatalFailure itself.
void OpenDetail(ShippedGame& game) {
    Home(game);
    Tap(game, "MenuButton_Collection");
    Frames(game, 30);
    Tap(game, "DeckCard");
    Frames(game, 30);
    ASSERT_EQ(game.State()["detail"]["open"], true);
}

// The purchase needs gems, so this has to run on a game prepared with WithGems. It asserts nothing
// about the panel; the tap on the covered control shows whether it opened.
void OpenReward(ShippedGame& game) {
    Home(game);
    Tap(game, "MenuButton_Shop");
    Frames(game, 30);
    Tap(game, "BuyMonsterButton");
    Frames(game, 60);
}

void Pause(ShippedGame& game) {
    Battle(game);
    Tap(game, "PauseButton");
    Frames(game, 30);
    ASSERT_EQ(game.State()["battle"]["paused"], true);
}

TEST(CoveredTap, APanelOverAControlTakesTheTapAndWhatIsOnTopStillClicks) {
    // One panel and the two controls it is tested with. An empty prepare leaves the preferences as
    // they are.
    struct Case {
        const char* what;
        std::function<void(platform::PreferenceStore&)> prepare;
        std::function<void(ShippedGame&)> open;
        const char* under;  // a control the panel hides
        const char* panel;  // the panel's object
        const char* onTop;  // a control on the panel
    };
    const Case cases[] = {
        {"detail panel", WithGems, OpenDetail, "DeckCard", "DetailPanel", "CloseDetailButton"},
        {"reward panel", WithGems, OpenReward, "MenuButton_Home", "RewardPanel",
         "RewardCloseButton"},
        {"pause panel", {}, Pause, "RetreatButton", "PausePanel", "ContinueButton"},
        {"skill offer", {}, SkillOffer, "Card", "SkillChoicePanel", "SkillSlot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, so that a panel left open by one can't cover the controls of
        // the next.
        ShippedGame game(ShippedData(), 5, c.prepare);
        c.open(game);
        // Without this, a panel that failed to open would be followed by misleading tap failures.
        // It ends the whole test, not just this case.
        if (::testing::Test::HasFatalFailure()) return;
        const json covered = TapReply(game, c.under);
        // A covered tap is a valid command that did nothing: ok stays true and clicked is false.
        // It has to come before the tap on top, which may close the panel.
        EXPECT_EQ(covered, json({{"ok", true},
                                 {"clicked", false},
                                 {"reason", std::string("covered by ") + c.panel}}));
        EXPECT_EQ(TapReply(game, c.onTop), json({{"ok", true}, {"clicked", true}}));
    }
}

// The final state check proves that the tap reached the card, beyond the reply saying so.
TEST(CoveredTap, TheControlClicksAgainOnceThePanelCloses) {
    ShippedGame game(ShippedData(), 5, WithGems);
    OpenDetail(game);
    Tap(game, "CloseDetailButton");
    Frames(game, 30);
    ASSERT_EQ(game.State()["detail"]["open"], false);
    EXPECT_EQ(TapReply(game, "DeckCard"), json({{"ok", true}, {"clicked", true}}));
    Frames(game, 30);
    EXPECT_EQ(game.State()["detail"]["open"], true);
}

TEST(CoveredTap, AChosenSkillLetsTheBattleBeTappedWhileItsPanelGoes) {
    ShippedGame game(ShippedData(), 5);
    SkillOffer(game);
    if (HasFatalFailure()) return;
    Tap(game, "SkillSlot");
    const json panel = game.Run({{"cmd", "object"}, {"name", "SkillChoicePanel"}});
    // The case counts only while the panel is still active; once it was gone, the tap below would
    // prove nothing about it.
    ASSERT_EQ(panel["object"]["activeInHierarchy"], true) << "the panel is still going";
    const json card = TapReply(game, "Card");
    EXPECT_EQ(card["ok"], true);
    // Both outcomes are allowed, as the card may not be playable at that moment: a click gives no
    // reason, a refusal must say "not interactable". A reply of "covered by" the leaving panel
    // fails.
    EXPECT_EQ(card.value("reason", ""), card["clicked"] == true ? "" : "not interactable")
        << card.dump();
}

}  // namespace
