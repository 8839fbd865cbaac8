/*
 * Checks a pack purchase from the draw to the saved result. The roll tests call the static
 * functions directly, with a small catalogue and a seeded engine, and a thousand-purchase run then
 * drives seller, pack and inventory without the shop screen. The remaining tests work in a
 * ShopScene and compare gems and counts in memory, the inventory, and what Disk() reads back. The
 * press opens an order and takes the price, and the pack's first frame turns that order into a
 * monster, so press, pack and Step have to come in that order.
 */
#include "collection/MonsterPack.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collection/ShopScene.h"
#include "platform/Format.h"
#include "platform/UiRect.h"

using namespace game;
using game::testing::MakeMonster;
using game::testing::ResetServices;
using game::testing::ShopScene;

namespace {

// Low draws are the rare ones. On level index 0, draws 0 to 2 give RARE, 3 to 24 UNCOMMON and 25
// to 99 COMMON, which is 3, 22 and 75 percent; index -1 follows the same cuts. On index 1 the cuts
// move to 15 and 50, and index 7 agrees with them. The cases for indexes 0 and 1 sit on both sides
// of each cut, where an off-by-one would show.
TEST(MonsterPackRoll, EachDrawGivesTheTierOfItsLevelsOdds) {
    struct Case {
        int r;
        int levelIndex;
        TierType tier;
    };
    const Case cases[] = {
        {99, 0, TierType::COMMON},  {25, 0, TierType::COMMON},   {24, 0, TierType::UNCOMMON},
        {3, 0, TierType::UNCOMMON}, {2, 0, TierType::RARE},      {0, 0, TierType::RARE},
        {30, -1, TierType::COMMON}, {2, -1, TierType::RARE},     {99, 1, TierType::COMMON},
        {50, 1, TierType::COMMON},  {49, 1, TierType::UNCOMMON}, {15, 1, TierType::UNCOMMON},
        {14, 1, TierType::RARE},    {0, 7, TierType::RARE},      {24, 7, TierType::UNCOMMON},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonsterPack::TierForDraw(c.r, c.levelIndex), c.tier)
            << "r " << c.r << " on level index " << c.levelIndex;
    }
    // No draw on any level gives a tier above RARE.
    for (int level : {0, 1, 5}) {
        // The comparison relies on TierType being declared from the lowest tier to the highest.
        for (int r = 0; r < 100; ++r)
            EXPECT_LE(MonsterPack::TierForDraw(r, level), MonsterPack::kHighestPackTier);
    }
}

// The search starts at the rolled tier, goes down, and only then goes up, stopping at the highest
// tier a pack can roll. With COMMON, UNCOMMON and EPIC records, a RARE roll therefore gives the
// UNCOMMON one, although EPIC is just as near.
TEST(MonsterPackRoll, ATierWithoutARecordFallsToTheNearestLowerTierThatHasOne) {
    const Monster common = MakeMonster(1, "A", TierType::COMMON);
    const Monster uncommon = MakeMonster(2, "A", TierType::UNCOMMON);
    const Monster rare = MakeMonster(3, "A", TierType::RARE);
    const Monster epic = MakeMonster(4, "A", TierType::EPIC);
    struct Case {
        // Entries may be null and have to be skipped. When no record is left to choose from, the
        // pick is null too, and callers must expect that.
        std::vector<const Monster*> catalogue;
        TierType rolled;
        const Monster* granted;
    };
    const Case cases[] = {
        {{&common, &uncommon, &rare}, TierType::RARE, &rare},
        {{&common, &uncommon, &epic}, TierType::RARE, &uncommon},
        {{&common, &epic}, TierType::RARE, &common},
        {{&common, &epic}, TierType::UNCOMMON, &common},
        // Nothing lower: the nearest higher tier a pack can roll.
        {{&rare, &epic}, TierType::COMMON, &rare},
        {{nullptr, &uncommon, nullptr}, TierType::COMMON, &uncommon},
        // Never a tier that only merging gives.
        {{&epic, nullptr}, TierType::COMMON, nullptr},
        {{}, TierType::RARE, nullptr},
    };
    // The tier that ends up chosen holds a single record in each case, so the seed has no
    // influence on the results.
    platform::Random random(5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(MonsterPack::PickMonster(cases[i].catalogue, cases[i].rolled, random),
                  cases[i].granted)
            << "case " << i;
    }
}

TEST(MonsterPackRoll, ThePickIsUniformWithinTheTier) {
    const Monster a = MakeMonster(1, "A", TierType::COMMON);
    const Monster b = MakeMonster(2, "B", TierType::COMMON);
    const Monster c = MakeMonster(3, "C", TierType::COMMON);
    const Monster other = MakeMonster(4, "D", TierType::RARE);
    // The RARE record sits between the COMMON ones, so a pick that indexed the whole catalogue
    // instead of the tier's own records would be noticed.
    const std::vector<const Monster*> catalogue = {&a, &other, &b, &c};
    // The fixed seed repeats the same picks on every run, so the bounds below do not pass or fail
    // by chance.
    platform::Random random(11);
    std::map<const Monster*, int> picks;
    constexpr int kPicks = 3000;
    for (int i = 0; i < kPicks; ++i)
        ++picks[MonsterPack::PickMonster(catalogue, TierType::COMMON, random)];
    EXPECT_EQ(picks.count(&other), 0u);
    // 1000 each, four standard deviations (about 26 each) either way.
    for (const Monster* m : {&a, &b, &c}) {
        // With 3000 picks and a chance of 1/3, the deviation is sqrt(3000 * 1/3 * 2/3), about
        // 25.8. Four of them come to 103.3, rounded up to 104.
        EXPECT_GT(picks[m], 1000 - 104) << m->monsterName;
        EXPECT_LT(picks[m], 1000 + 104) << m->monsterName;
    }
}

// Purchases without a screen: the pack, its seller and the collection, on a seeded engine.
class PackRollScene {
  public:
    // Leaves the scene loaded and one frame old, so the manager components have started before the
    // first Purchase().
    explicit PackRollScene(int levelIndex) {
        ResetServices();
        // Each tier a pack can roll has a record, so no fallback shifts the counts. The EPIC one
        // is there to show that it is not granted.
        catalogue = {MakeMonster(1, "Skeleton", TierType::COMMON),
                     MakeMonster(2, "Naga", TierType::COMMON),
                     MakeMonster(3, "Naga", TierType::UNCOMMON),
                     MakeMonster(4, "Imp", TierType::RARE), MakeMonster(5, "Wolf", TierType::EPIC)};
        // The preferences are filled before Load(), so the components find the level and the
        // first-open flag when they start.
        prefs.SetInt(SavedKeys::LevelIndex, levelIndex);
        prefs.SetInt(SavedKeys::FirstOpenGame, 1);  // no starters: only packs count
        scene = std::make_unique<platform::Scene>(&prefs, 20240611);
        scene->SetRecipe([this](platform::Scene& s) {
            auto* economy = s.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
            economy->gem.currencyName = "gems";
            economy->money.currencyName = "coins";
            inventory = s.CreateObject("Inventory")->AddComponent<Inventory>();
            // The inventory keeps pointers into the catalogue vector, which must not grow or be
            // reassigned while the scene lives.
            for (const Monster& m : catalogue) inventory->allInGameMonsters.push_back(&m);
            ui = s.CreateObject("UIManager")->AddComponent<UIManager>();
            panel = s.CreateObject("RewardPanel");
            panel->SetActive(false);
            ui->rewardPanel = panel;
            seller = s.CreateObject("MonsterShop")->AddComponent<BuyMonsterButton>();
            // With a starting price of 0, no gems have to be handed out before the run.
            seller->newMonsterStartingPrice = 0;
        });
        scene->Load();
        scene->Step();
    }
    ~PackRollScene() {
        // The scene is torn down first, while the catalogue, the preferences and the services its
        // objects refer to still exist.
        scene.reset();
        ResetServices();
    }

    // Does by hand what the shop screen otherwise does. The press must come before the pack is
    // created, because a pack without an open order grants nothing, and Step() gives the pack the
    // first frame in which it grants. The panel is hidden again at the start so that each press
    // begins from the same state.
    void Purchase() {
        panel->SetActive(false);
        seller->ClickButton();
        platform::SceneObject* pack = scene->CreateObject("CardPack");
        pack->AddComponent<MonsterPack>();
        scene->Step();
        // The spent pack is removed, or a thousand of them would pile up in the scene.
        scene->Destroy(pack);
    }
    // Counts the tier of the record actually granted, which may differ from the tier rolled. A
    // tier without monsters has no entry, and operator[] on the returned copy reads it as 0.
    std::map<TierType, int> GrantedTiers() const {
        std::map<TierType, int> counts;
        for (const MonsterInfoPtr& info : inventory->monsterInfos)
            ++counts[info->monster->monsterTier];
        return counts;
    }

    std::vector<Monster> catalogue;
    platform::PreferenceStore prefs;
    std::unique_ptr<platform::Scene> scene;
    Inventory* inventory = nullptr;
    UIManager* ui = nullptr;
    platform::SceneObject* panel = nullptr;
    BuyMonsterButton* seller = nullptr;
};

TEST(MonsterPackRoll, AThousandPurchasesMatchTheOddsOfTheFirstLevelAndOfLaterLevels) {
    struct Odds {
        int levelIndex;
        double common, uncommon, rare;
    };
    // These are the widths between the cuts of TierForDraw: 100 - 25, 25 - 3 and 3 draws for index
    // 0, and 100 - 50, 50 - 15 and 15 for index 2.
    for (const Odds& odds : {Odds{0, 0.75, 0.22, 0.03}, Odds{2, 0.50, 0.35, 0.15}}) {
        PackRollScene rolls(odds.levelIndex);
        constexpr int kPurchases = 1000;
        for (int i = 0; i < kPurchases; ++i) rolls.Purchase();
        // With no starters, one monster per purchase is exactly 1000. A purchase that granted
        // nothing would make the tier counts below meaningless, so the test stops here.
        ASSERT_EQ(rolls.inventory->monsterInfos.size(), static_cast<std::size_t>(kPurchases));
        std::map<TierType, int> counts = rolls.GrantedTiers();
        EXPECT_EQ(counts[TierType::EPIC] + counts[TierType::LEGENDARY], 0);
        // Within four standard deviations of the expected counts.
        auto within = [&](TierType tier, double p) {
            const double expected = kPurchases * p;
            // This is the deviation of a binomial count. For RARE on the first level, 30 are
            // expected and the spread is 4 * sqrt(1000 * 0.03 * 0.97), about 21.6, so 9 to 51
            // pass.
            const double spread = 4.0 * std::sqrt(kPurchases * p * (1.0 - p));
            EXPECT_NEAR(counts[tier], expected, spread)
                << ToString(tier) << " on level index " << odds.levelIndex;
        };
        within(TierType::COMMON, odds.common);
        within(TierType::UNCOMMON, odds.uncommon);
        within(TierType::RARE, odds.rare);
        EXPECT_EQ(rolls.prefs.GetInt(SavedKeys::NewMonster), kPurchases);
    }
}

class MonsterPackTest : public ::testing::Test {
  protected:
    // Launch() is left to the test, which picks the gem balance.
    ShopScene shop;
};

// The pack costs 50, so 60 gems become 10, and the next price rises to 75. Payment, count and
// monster must reach the disk together, since a save between them could keep one without the
// others.
TEST_F(MonsterPackTest, ThePriceTheMonsterAndTheirSaveAreOneStep) {
    shop.Launch(60.0f);
    ASSERT_EQ(shop.inventory().monsterInfos.size(), 2u);  // the starters
    ASSERT_EQ(shop.Disk().GetFloat(ShopScene::kGems), 60.0f);
    // What every gem change sees: the press takes the price before the pack's first frame
    // grants the monster, and the count follows the gems.
    auto seen = std::make_shared<std::vector<std::string>>();
    // The subscription holds its own share of the list, so the list stays valid for as long as the
    // callback does, even after the test body has returned.
    shop.gems().OnChangeCurrency.Subscribe([seen, this] {
        seen->push_back(platform::FormatF0(shop.gems().Currency()) + " gems, " +
                        std::to_string(shop.scene->prefs().GetInt(SavedKeys::NewMonster)) +
                        " counted, " + std::to_string(shop.inventory().monsterInfos.size()) +
                        " owned");
    });

    // One frame, the press's: paid, counted, granted and on disk from its one write, with no
    // tap on the pack and no frame waited.
    shop.TapBuy();
    // A single entry also proves that the gems changed only once, with no refund or second charge.
    EXPECT_EQ(*seen, std::vector<std::string>{"10 gems, 0 counted, 2 owned"});
    EXPECT_EQ(shop.gems().Currency(), 10.0f);
    EXPECT_EQ(shop.scene->prefs().GetInt(SavedKeys::NewMonster), 1);
    EXPECT_EQ(shop.seller->newMonsterPrice, 75);
    EXPECT_EQ(shop.inventory().monsterInfos.size(), 3u);
    EXPECT_FALSE(shop.seller->orderOpen());
    // The store read back from disk is separate from the one in memory, so these checks fail if
    // the frame ended without a save.
    platform::PreferenceStore disk = shop.Disk();
    EXPECT_EQ(disk.GetFloat(ShopScene::kGems), 10.0f);
    EXPECT_EQ(disk.GetInt(SavedKeys::NewMonster), 1);
    EXPECT_EQ(shop.SavedMonsterCount(), 3);
    const MonsterInfoPtr& bought = shop.inventory().monsterInfos.back();
    EXPECT_EQ(bought->level, 0);
    EXPECT_FALSE(bought->equipped);
    // The roll is left to chance here, so only its upper limit can be checked.
    EXPECT_LE(bought->monster->monsterTier, TierType::RARE);
}

// The whole purchase goes out in one write, and the old file stays in place until the new one is
// complete. Dying before the replacement therefore leaves the state from before the press: 60
// gems, a count of 0 and the two starters, even though memory already holds the third monster.
TEST_F(MonsterPackTest, ASaveCutShortLeavesNeitherThePriceNorTheMonsterOnDisk) {
    shop.Launch(60.0f);
    // The process dies inside the press frame's save, before the new file replaces the old.
    shop.prefs->SetTestHooks({std::nullopt, platform::PreferenceStore::SaveStep::REPLACE, {}});
    shop.TapBuy();
    ASSERT_EQ(shop.inventory().monsterInfos.size(), 3u);  // granted in memory only

    platform::PreferenceStore disk = shop.Disk();
    EXPECT_EQ(disk.GetFloat(ShopScene::kGems), 60.0f);
    EXPECT_EQ(disk.GetInt(SavedKeys::NewMonster), 0);
    EXPECT_EQ(shop.SavedMonsterCount(), 2);
}

// A card pack whose MonsterPack sits on a hidden object, so it never has a first frame.
platform::Template PackThatNeverStarts() {
    // The root stays active, so there is a pack to show, while the child carrying MonsterPack is
    // switched off before any frame runs. The order is then paid for but never picked up by the
    // pack.
    return platform::Template{"CardPack", [](platform::Scene& s) -> platform::SceneObject* {
                                  platform::SceneObject* root = s.CreateObject("CardPack");
                                  root->AddComponent<platform::UiRect>()->FillParent();
                                  platform::SceneObject* asleep = s.CreateObject("Asleep", root);
                                  asleep->AddComponent<MonsterPack>();
                                  asleep->SetActive(false);
                                  return root;
                              }};
}

// An order can fail because nothing can be rolled, because the pack never runs, or because there
// is no pack at all. Each must end as if the button had not been pressed, including the price,
// which stays at 50 instead of rising to 75.
TEST_F(MonsterPackTest, APackThatCannotBeServedTakesNothingAndGoes) {
    enum class Fault { NO_PACK_TIER, PACK_NEVER_STARTS, NO_PACK_TO_SHOW };
    struct Case {
        const char* name;
        Fault fault;
    };
    for (const Case& c : {Case{"no pack tier in the catalogue", Fault::NO_PACK_TIER},
                          Case{"a pack that never starts", Fault::PACK_NEVER_STARTS},
                          Case{"a panel without a pack to show", Fault::NO_PACK_TO_SHOW}}) {
        // Each case gets its own scene, so a changed catalogue or prefab cannot carry over into
        // the next.
        ShopScene s;
        // Both records lie above the highest tier a pack can roll, so PickMonster finds nothing.
        // The catalogue is replaced before Launch(), and the two starters are still expected from
        // it.
        if (c.fault == Fault::NO_PACK_TIER)
            s.data.monsters = {MakeMonster(3, "Skeleton", TierType::EPIC),
                               MakeMonster(7, "Naga", TierType::LEGENDARY)};
        s.Launch(60.0f);
        if (c.fault == Fault::PACK_NEVER_STARTS) s.reward->cardPackPrefab = PackThatNeverStarts();
        if (c.fault == Fault::NO_PACK_TO_SHOW) s.reward->cardPackPrefab = {};
        s.TapBuy();
        // Given back within the press's frame, before its write.
        EXPECT_EQ(s.gems().Currency(), 60.0f) << c.name;
        EXPECT_EQ(s.scene->prefs().GetInt(SavedKeys::NewMonster), 0) << c.name;
        EXPECT_EQ(s.seller->newMonsterPrice, 50) << c.name;
        EXPECT_EQ(s.seller->newMonsterText->text, "50") << c.name;
        EXPECT_EQ(s.inventory().monsterInfos.size(), 2u) << c.name;
        EXPECT_FALSE(s.PanelOpen()) << c.name;
        EXPECT_FALSE(s.seller->orderOpen()) << c.name;
        platform::PreferenceStore disk = s.Disk();
        EXPECT_EQ(disk.GetFloat(ShopScene::kGems), 60.0f) << c.name;
        EXPECT_EQ(disk.GetInt(SavedKeys::NewMonster, 0), 0) << c.name;
        // The wait shows that nothing arrives late: no leftover pack, no delayed grant and no
        // second refund. The button must also be usable again, or one failed order would block the
        // shop.
        s.StepSeconds(1.5f);
        EXPECT_EQ(s.Pack(), nullptr) << c.name;
        EXPECT_EQ(s.inventory().monsterInfos.size(), 2u) << c.name;
        EXPECT_EQ(s.Disk().GetFloat(ShopScene::kGems), 60.0f) << c.name;
        EXPECT_EQ(s.SavedMonsterCount(), 2) << c.name;
        EXPECT_TRUE(s.seller->myButton->interactable) << c.name;
    }
}

TEST_F(MonsterPackTest, ASecondPressInTheSameFrameOrWhileThePackIsUpBuysNothing) {
    // The balance covers several packs at 50 and then 75, so a refused press cannot be put down to
    // a lack of gems.
    shop.Launch(500.0f);
    auto& ui = shop.scene->System<platform::UiSystem>();
    // Both clicks are queued before the Step, so they are handled in the same frame, before the
    // first one's pack has had its own.
    ui.QueueClick(*shop.seller->myButton);
    ui.QueueClick(*shop.seller->myButton);
    shop.scene->Step();
    platform::SceneObject* pack = shop.Pack();
    ASSERT_NE(pack, nullptr);
    // Packs already marked for destruction are left out, since they can still be in the hierarchy.
    auto packs = [&] {
        int n = 0;
        shop.scene->ForEachInHierarchy(
            [&](platform::SceneObject& o) { n += o.name == "CardPack" && !o.destroyPending(); });
        return n;
    };
    EXPECT_EQ(packs(), 1);
    EXPECT_EQ(shop.gems().Currency(), 450.0f);

    shop.TapBuy();  // while the pack opens
    // The extra 0.1 seconds carries the pack past its opening and into the reveal.
    shop.StepSeconds(PackOpening::kOpenTime + 0.1f);
    shop.TapBuy();  // while the monster is revealed
    EXPECT_EQ(packs(), 1);
    // The same pointer shows that the first pack was kept, not replaced by a new one.
    EXPECT_EQ(shop.Pack(), pack);
    EXPECT_EQ(shop.gems().Currency(), 450.0f);
    EXPECT_EQ(shop.scene->prefs().GetInt(SavedKeys::NewMonster), 1);
    EXPECT_EQ(shop.inventory().monsterInfos.size(), 3u);
}

// The component alone must not be enough to grant: without an open order behind it, its first
// frame leaves both inventory and gems as they were.
TEST_F(MonsterPackTest, APackNobodyPaidForGrantsNothing) {
    shop.Launch(500.0f);
    platform::SceneObject* stray = shop.scene->CreateObject("StrayPack");
    stray->AddComponent<MonsterPack>();
    shop.scene->Step();
    EXPECT_EQ(shop.inventory().monsterInfos.size(), 2u);
    EXPECT_EQ(shop.gems().Currency(), 500.0f);
}

}  // namespace
