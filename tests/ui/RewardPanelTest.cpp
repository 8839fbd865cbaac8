/*
 * Plays a shop scene in which the reward panel opens either from a bought pack or from a merged
 * card. The tests launch the scene, open the panel, step simulated time past the reveal delay and
 * then look at the texts, at the cards or at what a tap would hit. Where a test looks for
 * destroyed objects, it steps the scene once after closing.
 */
#include "ui/RewardPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "collection/MonsterSlot.h"
#include "collection/ShopScene.h"
#include "platform/UiSystem.h"

using namespace game;
using game::testing::ShopScene;

namespace {

class RewardPanelTest : public ::testing::Test {
  protected:
    RewardPanel& Panel() { return *shop.reward; }
    // True only when there is at least one particle system and each one is non-null and playing.
    // Without the emptiness check at the end, a panel with no particles would pass, because the
    // loop would find nothing to reject.
    bool Bursting() {
        for (const auto& p : Panel().particles) {
            if (!p || !p->isPlaying()) return false;
        }
        return !Panel().particles.empty();
    }
    // Everything a reveal shows, in one line.
    std::string Texts() {
        // A text that is not showing reads as "<hidden>", so one comparison covers four labels and
        // the close button. The close part is added only while the button is up, so a string
        // without it also proves the button is away.
        return ShopScene::Shown(Panel().tapToContinueText) + " | " +
               ShopScene::Shown(Panel().newMonsterText) + " | " +
               ShopScene::Shown(Panel().monsterNameText) + " | " +
               ShopScene::Shown(Panel().monsterTierText) + (shop.CloseShown() ? " | close" : "");
    }
    ShopScene shop;
};

TEST_F(RewardPanelTest, APackRevealsItsMonsterByItselfAfterTheBurst) {
    shop.Launch(50.0f);
    EXPECT_EQ(Panel().tapToContinueText->text, RewardPanel::kOpenCaption);
    // The pack's first frame is the press's: its monster is announced in that frame, with no
    // tap on the pack.
    shop.TapBuy();
    ASSERT_TRUE(shop.PanelOpen());
    ASSERT_NE(shop.Pack(), nullptr);
    ASSERT_EQ(shop.inventory().monsterInfos.size(), 3u);
    EXPECT_TRUE(Bursting());
    EXPECT_EQ(Texts(), "<hidden> | <hidden> | <hidden> | <hidden>");
    // The two steps straddle the delay: the first stops 0.05 s short of it and the second ends
    // 0.05 s past it, so a reveal that comes too early or too late fails.
    shop.StepSeconds(RewardPanel::kRevealDelay - 0.05f);
    EXPECT_EQ(Texts(), "<hidden> | <hidden> | <hidden> | <hidden>");
    shop.StepSeconds(0.1f);
    const Monster& bought = *shop.inventory().monsterInfos.back()->monster;
    EXPECT_EQ(Texts(), std::string("Tap To Continue! | NEW MONSTER! | ") + bought.monsterName +
                           " | " + ToString(bought.monsterTier) + " | close");
    // The pack's card shows the bought monster, as a fresh level-0 monster of its own.
    MonsterSlot* card = shop.Pack()->GetComponentInChildren<MonsterSlot>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->monsterInfo->monster, &bought);
    // Same monster definition, different record, so the card does not share the owned monster's
    // level. The label counts from one: level 0 reads "Lvl 1".
    EXPECT_NE(card->monsterInfo, shop.inventory().monsterInfos.back());
    EXPECT_EQ(card->levelText->text, "Lvl 1");
}

TEST_F(RewardPanelTest, AMergeRevealsTheMergedCardAfterTheBurst) {
    shop.Launch();
    auto merged = std::make_shared<MonsterInfo>();
    merged->monster = &shop.data.monsters[3];  // Imp, RARE
    merged->level = 2;                         // the record's highest
    // The hook is called directly with a record made here, so the panel must show exactly the
    // pointer it was given.
    shop.ui->NewMergedCardPanel(merged);
    ASSERT_TRUE(shop.PanelOpen());
    EXPECT_EQ(shop.Pack(), nullptr);
    EXPECT_TRUE(Panel().rewardDeckSlot->activeSelf());
    ASSERT_TRUE(Panel().newMonsterSlot);
    EXPECT_EQ(Panel().newMonsterSlot->monsterInfo, merged);
    EXPECT_EQ(Panel().newMonsterSlot->levelText->text, "Lvl 3");
    EXPECT_TRUE(Bursting());
    EXPECT_EQ(Texts(), "<hidden> | <hidden> | <hidden> | <hidden>");

    shop.StepSeconds(RewardPanel::kRevealDelay - 0.05f);
    EXPECT_EQ(Texts(), "<hidden> | <hidden> | <hidden> | <hidden>");
    shop.StepSeconds(0.1f);
    // A merge has its own caption.
    EXPECT_EQ(Texts(), "Tap To Continue! | MERGED! | Imp | RARE | close");
    // The tier label takes the tier's card colour.
    EXPECT_EQ(Panel().monsterTierText->color, glm::vec4(0.2f, 0.4f, 1.0f, 1.0f));
}

TEST_F(RewardPanelTest, ClosingDestroysWhatTheOpeningMadeAndResetsEveryText) {
    shop.Launch(200.0f);
    shop.BuyAndOpen();
    // A Ref reads false once its object is destroyed, which a raw pointer could not tell. It is
    // taken before closing, while the pack still exists.
    platform::Ref<platform::SceneObject> firstPack = shop.Pack();
    ASSERT_TRUE(firstPack);
    shop.Close();
    shop.scene->Step();
    EXPECT_FALSE(shop.PanelOpen());
    EXPECT_FALSE(firstPack);
    EXPECT_FALSE(Panel().rewardDeckSlot->activeSelf());
    for (const auto& p : Panel().particles) EXPECT_FALSE(p->IsAlive());
    // The tap caption is the one text that stays active after closing, put back to its opening
    // words; the other three and the close button are hidden.
    EXPECT_EQ(Panel().tapToContinueText->text, RewardPanel::kOpenCaption);
    EXPECT_TRUE(Panel().tapToContinueText->gameObject().activeSelf());
    EXPECT_FALSE(Panel().newMonsterText->gameObject().activeSelf());
    EXPECT_FALSE(Panel().monsterNameText->gameObject().activeSelf());
    EXPECT_FALSE(Panel().monsterTierText->gameObject().activeSelf());
    EXPECT_FALSE(Panel().closeButton->activeSelf());

    // A merge reveal after a pack, then a second pack: each opening has only its own things.
    auto merged = std::make_shared<MonsterInfo>();
    merged->monster = &shop.data.monsters[2];
    shop.ui->NewMergedCardPanel(merged);
    platform::Ref<MonsterSlot> mergedCard = Panel().newMonsterSlot;
    EXPECT_EQ(shop.Pack(), nullptr);
    shop.StepSeconds(0.5f);
    EXPECT_EQ(ShopScene::Shown(Panel().newMonsterText), "MERGED!");
    shop.Close();
    shop.scene->Step();
    EXPECT_FALSE(mergedCard);

    shop.TapBuy();
    EXPECT_NE(shop.Pack(), nullptr);
    EXPECT_FALSE(Panel().newMonsterSlot);
    EXPECT_EQ(Texts(), "<hidden> | <hidden> | <hidden> | <hidden>");
    // The last reveal said "MERGED!", so this also shows that a pack does not keep the merge's
    // caption.
    shop.StepSeconds(RewardPanel::kRevealDelay + 0.05f);
    const Monster& second = *shop.inventory().monsterInfos.back()->monster;
    EXPECT_EQ(Texts(), std::string("Tap To Continue! | NEW MONSTER! | ") + second.monsterName +
                           " | " + ToString(second.monsterTier) + " | close");
}

TEST_F(RewardPanelTest, NoTapOnThePackOrTheRevealedCardReachesACardAction) {
    shop.Launch(200.0f);
    auto& ui = shop.scene->System<platform::UiSystem>();
    // Answers which control would receive a tap at the centre of the card, without delivering the
    // tap.
    auto tappedAt = [&](platform::SceneObject& card) {
        return ui.HitTest(platform::UiRect::CanvasRectOf(card).center());
    };
    shop.TapBuy();
    MonsterSlot* packCard = shop.Pack()->GetComponentInChildren<MonsterSlot>(true);
    ASSERT_NE(packCard, nullptr);
    shop.StepSeconds(1.5f);
    // Neither the pack nor its card carries a button; a tap on them goes to the panel's
    // controls.
    EXPECT_EQ(shop.Pack()->GetComponentInChildren<platform::Button>(true), nullptr);
    // Having no button is not enough, as another control could lie at the same place. The hit test
    // shows that the close button is what takes the tap.
    EXPECT_EQ(tappedAt(packCard->gameObject()),
              Panel().closeButton->GetComponent<platform::Button>());
    shop.Close();

    auto merged = std::make_shared<MonsterInfo>();
    merged->monster = &shop.data.monsters[0];
    shop.ui->NewMergedCardPanel(merged);
    shop.StepSeconds(0.5f);
    platform::SceneObject& mergedCard = Panel().newMonsterSlot->gameObject();
    EXPECT_EQ(mergedCard.GetComponentInChildren<platform::Button>(true), nullptr);
    EXPECT_EQ(tappedAt(mergedCard), Panel().closeButton->GetComponent<platform::Button>());
}

}  // namespace
