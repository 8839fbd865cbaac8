/*
 * Checks the collection's monster card inside a launched home scene. Card() builds a record,
 * instantiates the card from the scene's template, binds the record and runs one frame; the tests
 * then read the card's widgets directly. Cards made in one test share the fixture's scene and gem
 * balance, so a currency change can alter the mark on several of them. Bind comes before the
 * frame, and the balance is usually set before the card is made because its first mark depends on
 * it.
 */
#include "collection/MonsterSlot.h"

#include <gtest/gtest.h>

#include "collection/CollectionScene.h"

using namespace game;
using game::testing::CollectionScene;

namespace {

class MonsterSlotTest : public ::testing::Test {
  protected:
    void SetUp() override { home.Launch(); }
    // A card made the way every list makes one, showing a new monster of that definition.
    MonsterSlot* Card(int id, int level) {
        // A fresh record per call lets two cards of the same id hold different levels.
        auto info = std::make_shared<MonsterInfo>();
        info->monster = home.ById(id);
        info->level = level;
        MonsterSlot* card =
            MonsterSlot::Instantiate(*home.scene, home.CardTemplate(), home.listArea);
        card->ItemInit(info);
        home.scene->Step();  // its first frame
        return card;
    }
    bool MarkShown(MonsterSlot* card) { return card->exclamationImage->activeSelf(); }
    CollectionScene home;
};

TEST_F(MonsterSlotTest, ShowsIconLevelAndTheTierColours) {
    // The record has three levels; one stored past them reads as the highest, one below as the
    // first.
    struct Case {
        int level;
        const char* text;
        int shown;
    };
    // Stored levels count from zero and the label from one, so 2 reads "Lvl 3"; 4 is clamped to
    // index 2 and gives the same label.
    for (Case c :
         {Case{0, "Lvl 1", 0}, Case{2, "Lvl 3", 2}, Case{4, "Lvl 3", 2}, Case{-1, "Lvl 1", 0}}) {
        MonsterSlot* card = Card(3, c.level);
        EXPECT_EQ(card->levelText->text, c.text) << c.level;
        EXPECT_EQ(card->itemLevel, c.shown) << c.level;
        EXPECT_EQ(card->itemIconImage->sprite, "icon_Skeleton");
        EXPECT_EQ(card->itemTier, TierType::COMMON);
    }
    MonsterSlot* card = Card(3, 0);
    const TierSettings& common = home.tierColors.tierSettingsList[0];
    EXPECT_EQ(card->slotBackgroundImage->color,
              common.monsterSelectionPanelMonsterSlotBackgroundColor);
    EXPECT_EQ(card->slotBackgroundCornerImage->color,
              common.monsterSelectionPanelMonsterSlotCornerColor);
    EXPECT_EQ(card->slotBackgroundLightImage->color,
              common.monsterSelectionPanelMonsterSlotLightColor);
    EXPECT_EQ(card->slotBackgroundGlowImage->color,
              common.monsterSelectionPanelMonsterSlotGlowColor);
    // The ranged icon takes the corner colour, not one of its own.
    EXPECT_EQ(card->slotRangedIcon->color, common.monsterSelectionPanelMonsterSlotCornerColor);
}

TEST_F(MonsterSlotTest, ATierWithoutColoursKeepsTheTemplateLookAndSkipsTheMark) {
    // Ample gems rule out a shortage as the reason the mark is missing below.
    home.gems().ChangeCurrency(500);
    MonsterSlot* card = Card(8, 0);  // RARE has no colour set here
    EXPECT_EQ(card->levelText->text, "Lvl 1");
    EXPECT_EQ(card->slotBackgroundImage->color, glm::vec4(1.0f));
    EXPECT_FALSE(MarkShown(card));
    // The next gem change still reaches it.
    home.gems().AddCurrency(1);
    EXPECT_TRUE(MarkShown(card));
}

TEST_F(MonsterSlotTest, TheMarkFollowsTheGemsUpToTheLastLevel) {
    // One gem short of the first price, 10.
    home.gems().ChangeCurrency(9);
    MonsterSlot* first = Card(3, 0);  // prices 10, 20, 30: levels 0 and 1 can rise
    MonsterSlot* top = Card(3, 2);
    EXPECT_FALSE(MarkShown(first));
    // Meeting the price exactly is enough: 10 shows the mark, and 9.5 hides it again.
    home.gems().ChangeCurrency(10);
    EXPECT_TRUE(MarkShown(first));
    home.gems().AddCurrency(-0.5f);
    EXPECT_FALSE(MarkShown(first));
    // This covers all three prices, so only being at the last level can keep the mark off.
    home.gems().ChangeCurrency(1000);
    EXPECT_FALSE(MarkShown(top));
}

TEST_F(MonsterSlotTest, ADisabledCardStopsListeningToTheGems) {
    // Counting relative to this baseline keeps the test independent of other listeners in the
    // scene.
    const std::size_t before = home.gems().OnChangeCurrency.Count();
    MonsterSlot* card = Card(3, 0);
    EXPECT_EQ(home.gems().OnChangeCurrency.Count(), before + 1);
    card->gameObject().SetActive(false);
    EXPECT_EQ(home.gems().OnChangeCurrency.Count(), before);
}

TEST_F(MonsterSlotTest, ACardShownAgainCatchesUpWithTheGemsAndListensOnce) {
    home.gems().ChangeCurrency(50);
    const std::size_t before = home.gems().OnChangeCurrency.Count();
    MonsterSlot* card = Card(3, 0);
    ASSERT_TRUE(MarkShown(card));
    // Its panel is hidden (another tab is shown) while the gems are spent.
    card->gameObject().SetActive(false);
    // The card is not subscribed now, so its mark is still the one set at 50 gems.
    home.gems().ChangeCurrency(0);
    card->gameObject().SetActive(true);
    // No frame runs after the card is enabled, so enabling it must itself refresh the mark.
    EXPECT_FALSE(MarkShown(card));
    // A second subscription on enabling would give before + 2.
    EXPECT_EQ(home.gems().OnChangeCurrency.Count(), before + 1);
    home.gems().ChangeCurrency(10);
    EXPECT_TRUE(MarkShown(card));
}

TEST_F(MonsterSlotTest, CentringFillsTheParentAndPulsesBackToSize) {
    platform::SceneObject* slot = home.scene->CreateObject("Slot");
    slot->AddComponent<platform::UiRect>();
    // These cards are never given a record; centring works without one.
    MonsterSlot* first = MonsterSlot::Instantiate(*home.scene, home.CardTemplate(), slot);
    MonsterSlot* card = MonsterSlot::Instantiate(*home.scene, home.CardTemplate(), slot);
    // True moves the card to the front of its siblings, here from index 1 to 0.
    card->SetItemSlotPosToCenter(true);
    EXPECT_EQ(card->transform().GetSiblingIndex(), 0);
    first->SetItemSlotPosToCenter(true);
    EXPECT_EQ(first->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(card->transform().GetSiblingIndex(), 1);
    MonsterSlot* last = MonsterSlot::Instantiate(*home.scene, home.CardTemplate(), slot);
    // Created third, it would already sit at index 2; moving it to the front first makes the move
    // to the back observable.
    last->transform().SetAsFirstSibling();
    last->SetItemSlotPosToCenter(false);
    EXPECT_EQ(last->transform().GetSiblingIndex(), 2);

    auto* rect = card->gameObject().GetComponent<platform::UiRect>();
    EXPECT_EQ(rect->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1, 1));
    EXPECT_EQ(rect->offsetMin, glm::vec2(0, 0));
    EXPECT_EQ(rect->offsetMax, glm::vec2(0, 0));
    // Six frames in, the pulse is still above full size; after 36 it has settled at exactly 1.
    home.scene->Step(6);
    EXPECT_GT(card->transform().localScale.x, 1.0f);
    home.scene->Step(30);
    EXPECT_FLOAT_EQ(card->transform().localScale.x, 1.0f);
}

}  // namespace
