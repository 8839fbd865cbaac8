/*
 * Checks the button that sells monster packs for gems, using a shop scene that can be launched
 * with a given balance and relaunched from its saved state. The tests cover the rising price, the
 * saved pack count behind it, and how the button and its veil follow the balance.
 */
#include "collection/BuyMonsterButton.h"

#include <gtest/gtest.h>

#include "collection/ShopScene.h"

using namespace game;
using game::testing::ShopScene;

namespace {

class BuyMonsterButtonTest : public ::testing::Test {
  protected:
    bool Interactable() { return shop.seller->myButton->interactable; }
    bool Veiled() { return shop.seller->deactivatedImage->activeSelf(); }
    std::string PriceLabel() { return shop.seller->newMonsterText->text; }

    ShopScene shop;
};

TEST_F(BuyMonsterButtonTest, EveryPackRaisesThePriceAndTheCountSurvivesARestart) {
    shop.Launch(1000.0f);
    EXPECT_TRUE(shop.scene->prefs().HasKey(SavedKeys::NewMonster));
    EXPECT_EQ(shop.scene->prefs().GetInt(SavedKeys::NewMonster), 0);
    // Each pack adds 25 to a starting price of 50. After three packs the saved count is 3, so the
    // relaunched shop asks 50 + 3 × 25 = 125.
    for (int price : {50, 75, 100}) {
        EXPECT_EQ(shop.seller->newMonsterPrice, price);
        EXPECT_EQ(PriceLabel(), std::to_string(price));
        const float before = shop.gems().Currency();
        shop.BuyAndOpen();
        EXPECT_EQ(shop.gems().Currency(), before - static_cast<float>(price));
        shop.Close();
    }
    EXPECT_EQ(shop.scene->prefs().GetInt(SavedKeys::NewMonster), 3);

    shop.Relaunch();
    EXPECT_EQ(shop.seller->newMonsterPrice, 125);
    EXPECT_EQ(PriceLabel(), "125");
}

TEST_F(BuyMonsterButtonTest, ExactlyThePriceBuysAndThenTheButtonGreysOut) {
    shop.Launch(50.0f);
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(Veiled());
    shop.BuyAndOpen();
    EXPECT_EQ(shop.gems().Currency(), 0.0f);
    EXPECT_EQ(shop.inventory().monsterInfos.size(), 3u);
    // The balance is zero and the next pack costs 75, so the button must lock straight after the
    // purchase.
    EXPECT_FALSE(Interactable());
    EXPECT_TRUE(Veiled());
    EXPECT_EQ(PriceLabel(), "75");
}

TEST_F(BuyMonsterButtonTest, APressShortOfThePriceDoesNothing) {
    shop.Launch(49.5f);
    EXPECT_FALSE(Interactable());
    EXPECT_TRUE(Veiled());
    shop.seller->ClickButton();  // as if the greyed button were pressed anyway
    shop.scene->Step();
    EXPECT_FALSE(shop.PanelOpen());
    EXPECT_FALSE(shop.seller->orderOpen());
    EXPECT_EQ(shop.gems().Currency(), 49.5f);
}

TEST_F(BuyMonsterButtonTest, TheButtonFollowsEveryGemChange) {
    shop.Launch(0.0f);
    EXPECT_FALSE(Interactable());
    shop.gems().AddCurrency(50.0f);
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(Veiled());
    // Leaves 49.5 gems, half a gem below the price, which is enough to lock the button again.
    shop.gems().AddCurrency(-0.5f);
    EXPECT_FALSE(Interactable());
    EXPECT_TRUE(Veiled());
}

}  // namespace
