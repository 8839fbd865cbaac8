/*
 * Checks how the two currencies of EconomyManager keep their amounts in the preference store,
 * update their labels, notify listeners and pulse their icons. The fixture registers a recipe that
 * builds the manager with its labels and icons; Load then builds the scene, runs one frame and
 * finds the manager. From there the tests change amounts through the currency records or a key
 * press and compare the results.
 */
#include <gtest/gtest.h>

#include "economy/EconomyManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"

using namespace game;
using platform::Scene;
using platform::Time;

namespace {

class CurrencyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::ResetForTests();
        scene.SetRecipe([](Scene& s) {
            auto* economy = s.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
            economy->money.currencyName = "coins";
            economy->gem.currencyName = "gems";
            economy->money.currencyText =
                s.CreateObject("coinText")->AddComponent<platform::Text>();
            economy->gem.currencyText = s.CreateObject("gemText")->AddComponent<platform::Text>();
            economy->money.currencyIcon = s.CreateObject("coinIcon");
            economy->gem.currencyIcon = s.CreateObject("gemIcon");
        });
    }
    // Values that the start-up should see must be in the store before this call; `economy` is null
    // until it returns.
    void Load() {
        scene.Load();
        scene.Step();
        economy = scene.FindComponent<EconomyManager>();
    }
    Scene scene;
    EconomyManager* economy = nullptr;
};

TEST_F(CurrencyTest, SceneLoadZeroesCoinsAndShowsGemsOfAFreshInstall) {
    scene.prefs().SetFloat("coins", 120.0f);
    Load();
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(scene.prefs().GetFloat("coins", -1), 0.0f);
    EXPECT_FALSE(scene.prefs().HasKey("gems"));
    EXPECT_EQ(economy->gem.currencyText->text, "0");
    EXPECT_EQ(economy->enemyDeathIncomeMultiplier, 1.0f);
}

TEST_F(CurrencyTest, AmountsLiveInTheStoreAndLabelsRoundToWholeNumbers) {
    Load();
    economy->gem.ChangeCurrency(37.5f);
    EXPECT_EQ(scene.prefs().GetFloat("gems"), 37.5f);
    EXPECT_EQ(economy->gem.currencyText->text, "38");
    EXPECT_TRUE(economy->gem.CanIBuy(37.5f));
    // Buying compares the exact amount, not the label: with 37.5 stored the label reads 38, yet a
    // price of 38 is refused.
    EXPECT_FALSE(economy->gem.CanIBuy(38.0f));
    // The store is the source of truth: a write behind the record's back is seen.
    scene.prefs().SetFloat("gems", 20.0f);
    // ChangeCurrency sets the amount rather than adding to it: 20 becomes 50, and adding -60 then
    // gives -10.
    economy->gem.ChangeCurrency(50.0f);
    EXPECT_EQ(economy->gem.Currency(), 50.0f);
    economy->gem.AddCurrency(-60.0f);
    EXPECT_EQ(economy->gem.Currency(), -10.0f);  // never clamped here
}

TEST_F(CurrencyTest, CanIBuyAtTheExactAmount) {
    Load();
    economy->gem.ChangeCurrency(10.0f);
    EXPECT_TRUE(economy->gem.CanIBuy(10.0f));
    EXPECT_FALSE(economy->gem.CanIBuy(10.01f));
}

TEST_F(CurrencyTest, ListenersRunAfterEveryWriteAndAreDroppedOnDisable) {
    Load();
    int calls = 0;
    float seen = -1;
    economy->gem.OnChangeCurrency.Subscribe([&] {
        ++calls;
        // Reading the amount inside the callback shows that the new value is already stored when
        // listeners run.
        seen = economy->gem.Currency();
    });
    economy->gem.AddCurrency(5);
    economy->gem.ChangeCurrency(9);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, 9.0f);
    economy->SetEnabled(false);
    economy->gem.ChangeCurrency(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(CurrencyTest, AnInterruptedPulseIsCompletedBeforeTheNextOne) {
    Load();
    auto& icon = economy->gem.currencyIcon->transform();
    economy->gem.AddCurrency(1);
    scene.Step(6);  // 0.1 s into the 0.3 s pulse
    EXPECT_GT(icon.localScale.x, 1.0f);
    economy->gem.AddCurrency(1);
    scene.Step(18);  // the second pulse has run its full 0.3 s
    // If the second pulse took the enlarged icon as its resting size, the scale would settle above
    // 1.
    EXPECT_NEAR(icon.localScale.x, 1.0f, 1e-4);
    EXPECT_EQ(economy->gem.Currency(), 2.0f);
    // ChangeCurrency does not pulse.
    economy->gem.ChangeCurrency(50);
    scene.Step(3);
    EXPECT_NEAR(icon.localScale.x, 1.0f, 1e-6);
}

TEST_F(CurrencyTest, KeyAAddsFiftyFiveToEachGemsFirst) {
    Load();
    std::vector<std::string> order;
    economy->gem.OnChangeCurrency.Subscribe([&] { order.push_back("gems"); });
    economy->money.OnChangeCurrency.Subscribe([&] { order.push_back("coins"); });
    scene.input().QueueKeyDown(platform::Key::A);
    scene.Step();
    EXPECT_EQ(economy->gem.Currency(), 55.0f);
    EXPECT_EQ(economy->money.Currency(), 55.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"gems", "coins"}));
}

TEST_F(CurrencyTest, CoinsAreZeroAgainAfterAReload) {
    Load();
    economy->money.AddCurrency(80);
    scene.RequestReload();
    // `economy` is not read after the reload; the check goes to the store, which lives on across
    // it.
    scene.Step(2);
    EXPECT_EQ(scene.prefs().GetFloat("coins", -1), 0.0f);
}

}  // namespace
