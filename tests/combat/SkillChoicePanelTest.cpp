#include "combat/SkillChoicePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "combat/BurningEffectIncreaseExecuter.h"
#include "combat/ExecuterPrefab.h"
#include "combat/IncomeIncreaseExecuter.h"
#include "combat/MonsterStatManager.h"
#include "combat/SkillChoiceSlot.h"
#include "combat/SkillInfo.h"
#include "scene/BattleUiFixture.h"
#include "scene/SkillPanelBuilder.h"

using namespace game;
using game::testing::BattleUiFixture;

namespace {

// The battle interface with the skill offer built over it, as the scene builds it, and the
// stat service its raises land on.
class SkillChoicePanelTest : public BattleUiFixture {
  protected:
    void SetUp() override {
        BattleUiFixture::SetUp();
        // A quit of an earlier scene in this process would leave the services unreachable.
        EconomyManager::ResetQuittingForTests();
        MonsterStatManager::ResetQuittingForTests();
        scene.SetRecipe([this](platform::Scene& s) {
            Build(s);
            stats = s.CreateObject("MonsterStatManager")->AddComponent<MonsterStatManager>();
            stats->burningDamage = 4.0f;
            stats->poisonDamage = 3.0f;
            stats->lightningDamage = 30.0f;
            for (GameplayCard* card : built.cards) stats->gameplayCards.emplace_back(card);
            offer = SkillPanelBuilder::Build(data, built.battleInterface, built.deckController);
        });
    }

    static std::shared_ptr<SkillInfo> Raise(const std::string& header, MonsterType type,
                                            StatType stat, float percent, int cost) {
        auto skill = std::make_shared<SkillInfo>();
        skill->skillType = SkillType::MONSTERSTAT;
        skill->monsterType = type;
        skill->header = header;
        skill->statType = stat;
        skill->statAmount = percent;
        skill->cost = cost;
        return skill;
    }
    static std::shared_ptr<SkillInfo> Effect(const std::string& header, ExecuterRecord record,
                                             int cost = 0,
                                             MonsterType type = MonsterType::GENERAL) {
        auto skill = std::make_shared<SkillInfo>();
        skill->skillType = SkillType::INGAME;
        skill->monsterType = type;
        skill->header = header;
        record.name = header;
        skill->executeObject = ExecuterPrefab::TemplateFor(record);
        skill->cost = cost;
        return skill;
    }
    static ExecuterRecord Income() { return {"", "IncomeIncreaseExecuter"}; }
    static ExecuterRecord Speed(float amount) {
        ExecuterRecord r{"", "ProductSpeedExecuter"};
        r.speedIncreaseAmount = amount;
        return r;
    }
    static ExecuterRecord Burning(bool fire, bool poison, bool lightning) {
        ExecuterRecord r{"", "BurningEffectIncreaseExecuter"};
        r.burningEffectIncrease = fire;
        r.poisonEffectIncrease = poison;
        r.lightningStrikeIncrease = lightning;
        return r;
    }

    // A battle with one card of each type given, the catalogue set and the coins at `coins`.
    void StartWith(std::vector<MonsterType> types, std::vector<std::shared_ptr<SkillInfo>> skills,
                   float coins = 100.0f) {
        for (std::size_t i = 0; i < types.size(); ++i) {
            std::string name = "M";
            name += std::to_string(i);
            Own(name, 1, types[i], 100.0f, 40.0f);
        }
        Load();
        StartBattle();
        offer.panel->allSkillInfos = std::move(skills);
        economy->money.SetCurrency(coins);
    }
    void Open() { offer.panelObject->SetActive(true); }
    SkillChoiceSlot& Slot(int i) { return *offer.slots[i]; }
    bool TapSlot(int i) { return Tap(*Slot(i).gameObject().GetComponent<platform::Button>()); }
    std::vector<std::string> OfferedHeaders() {
        std::vector<std::string> out;
        for (const auto& skill : offer.panel->Offer()) out.push_back(skill->header);
        return out;
    }
    // Opens an offer and chooses the skill with this header; false when it is not offered.
    bool Choose(const std::string& header) {
        Open();
        for (int i = 0; i < SkillPanelBuilder::kSlotCount; ++i) {
            if (!Slot(i).gameObject().activeSelf() || !Slot(i).slotSkillInfo() ||
                Slot(i).slotSkillInfo()->header != header)
                continue;
            TapSlot(i);
            StepSeconds(1.0f);  // the panel hides
            return !offer.panelObject->activeSelf();
        }
        return false;
    }

    MonsterStatManager* stats = nullptr;
    SkillPanelBuilder::Result offer;
};

// Only skills strictly below the coins are offered; a free one shows "Free" and costs
// nothing, a priced one its figure and exactly that.
TEST_F(SkillChoicePanelTest, OffersOnlyWhatTheCoinsCoverStrictly) {
    StartWith({MonsterType::SKELETON},
              {Raise("Ten", MonsterType::SKELETON, StatType::DAMAGE, 10, 10),
               Raise("Nine", MonsterType::SKELETON, StatType::DAMAGE, 10, 9),
               Effect("Gift", Income(), 0)},
              10.0f);
    Open();
    std::vector<std::string> headers = OfferedHeaders();
    std::sort(headers.begin(), headers.end());
    EXPECT_EQ(headers, (std::vector<std::string>{"Gift", "Nine"}));
    for (int i = 0; i < 2; ++i) {
        const SkillInfo& shown = *Slot(i).slotSkillInfo();
        EXPECT_EQ(Slot(i).cost->text, shown.cost == 0 ? "Free" : "9");
        EXPECT_EQ(Slot(i).header->text, shown.header);
        EXPECT_EQ(Slot(i).costIcon->activeSelf(), shown.cost > 0);
    }
    const int free = Slot(0).slotSkillInfo()->cost == 0 ? 0 : 1;
    TapSlot(free);
    EXPECT_FLOAT_EQ(Coins(), 10.0f);
    StepSeconds(1.0f);
    Open();
    const int priced = Slot(0).slotSkillInfo()->cost == 9 ? 0 : 1;
    TapSlot(priced);
    EXPECT_FLOAT_EQ(Coins(), 1.0f);
}

// A deck of SKELETON and NAGA cards: over many offers FISHMAN skills never come, and each
// skill of the deck's types or GENERAL does.
TEST_F(SkillChoicePanelTest, OffersTheDecksTypesAndGeneralOnly) {
    StartWith({MonsterType::SKELETON, MonsterType::NAGA},
              {Raise("Fish", MonsterType::FISHMAN, StatType::DAMAGE, 10, 1),
               Raise("Bones", MonsterType::SKELETON, StatType::DAMAGE, 10, 1),
               Raise("Scales", MonsterType::NAGA, StatType::HEALTH, 10, 1),
               Effect("Purse", Income()), Effect("Haste", Speed(0.1f)),
               Effect("Fish fire", Burning(true, false, false), 0, MonsterType::FISHMAN)});
    std::map<std::string, int> seen;
    for (int round = 0; round < 40; ++round) {
        Open();
        const std::vector<std::string> headers = OfferedHeaders();
        ASSERT_EQ(headers.size(), 3u);
        EXPECT_EQ(std::set<std::string>(headers.begin(), headers.end()).size(), 3u);
        for (const std::string& h : headers) ++seen[h];
        offer.panelObject->SetActive(false);
    }
    EXPECT_EQ(seen.count("Fish"), 0u);
    EXPECT_EQ(seen.count("Fish fire"), 0u);
    for (const char* h : {"Bones", "Scales", "Purse", "Haste"}) EXPECT_GT(seen[h], 0) << h;
}

// A raise of an effect comes only to a deck whose cards deal it: over many offers a deck of a
// fire-shooting card and a plain one sees its burning raise, never the lightning or poison one.
TEST_F(SkillChoicePanelTest, OffersAnEffectRaiseOnlyWhileACardDealsTheEffect) {
    Own("Plain", 1, MonsterType::SKELETON);
    Own("Mage", 2, MonsterType::EVILMAGE);
    monsters.back().ranged = true;
    monsters.back().projectileFire = true;
    Load();
    StartBattle();
    auto needing = [](std::shared_ptr<SkillInfo> skill, EffectAbility ability) {
        skill->needsAbility = ability;
        return skill;
    };
    offer.panel->allSkillInfos = {
        needing(Effect("Ember", Burning(true, false, false)), EffectAbility::BURNING),
        needing(Effect("Storm", Burning(false, false, true)), EffectAbility::LIGHTNING),
        needing(Effect("Brew", Burning(false, true, false)), EffectAbility::POISON),
        Effect("Purse", Income()), Effect("Haste", Speed(0.1f))};
    economy->money.SetCurrency(100.0f);
    std::map<std::string, int> seen;
    for (int round = 0; round < 30; ++round) {
        Open();
        for (const std::string& h : OfferedHeaders()) ++seen[h];
        offer.panelObject->SetActive(false);
    }
    EXPECT_EQ(seen.count("Storm"), 0u);
    EXPECT_EQ(seen.count("Brew"), 0u);
    EXPECT_EQ(seen["Ember"], 30);  // three qualify, so each offer holds all three
}

// Fewer qualifying skills than slots: only those are shown and the rest of the slots hide;
// with none at all the panel does not open and the battle never stops.
TEST_F(SkillChoicePanelTest, ShowsOnlyTheSkillsThatQualifyAndNoneMeansNoOffer) {
    StartWith({MonsterType::SKELETON},
              {Raise("Dear", MonsterType::SKELETON, StatType::DAMAGE, 10, 50),
               Raise("Cheap", MonsterType::SKELETON, StatType::DAMAGE, 10, 5),
               Effect("Far too dear", Income(), 60)},
              20.0f);
    Open();
    EXPECT_TRUE(offer.panelObject->activeSelf());
    EXPECT_EQ(platform::Time::timeScale, 0.0f);
    EXPECT_EQ(OfferedHeaders(), (std::vector<std::string>{"Cheap"}));
    EXPECT_TRUE(Slot(0).gameObject().activeSelf());
    EXPECT_FALSE(Slot(1).gameObject().activeSelf());
    EXPECT_FALSE(Slot(2).gameObject().activeSelf());
    TapSlot(0);
    StepSeconds(1.0f);

    // A richer offer shows every slot again.
    economy->money.SetCurrency(100.0f);
    Open();
    EXPECT_EQ(OfferedHeaders().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i).gameObject().activeInHierarchy());
    TapSlot(0);
    StepSeconds(1.0f);

    economy->money.SetCurrency(3.0f);
    const float energyTime = Row().energyTime();
    Open();
    EXPECT_FALSE(offer.panelObject->activeSelf());
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
    EXPECT_TRUE(offer.panel->Offer().empty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i).gameObject().activeInHierarchy());
    StepSeconds(0.5f);
    EXPECT_GT(Row().energyTime(), energyTime);
}

// Once a skill is chosen the panel is closing: a second tap on that slot or a tap on another
// runs no skill and pays nothing.
TEST_F(SkillChoicePanelTest, TapsWhileClosingNeitherRunNorPay) {
    StartWith({MonsterType::SKELETON},
              {Effect("Purse", Income(), 10), Effect("Purse too", Income(), 10),
               Effect("Purse three", Income(), 10)});
    Open();
    ASSERT_TRUE(TapSlot(1));
    EXPECT_FLOAT_EQ(Coins(), 90.0f);
    EXPECT_FLOAT_EQ(economy->enemyDeathIncomeMultiplier, 1.25f);
    EXPECT_TRUE(offer.panel->Offer().empty());
    TapSlot(1);
    TapSlot(0);
    StepSeconds(0.3f);
    TapSlot(2);
    EXPECT_FLOAT_EQ(Coins(), 90.0f);
    EXPECT_FLOAT_EQ(economy->enemyDeathIncomeMultiplier, 1.25f);
    EXPECT_EQ(scene.FindComponents<IncomeIncreaseExecuter>().size(), 1u);
}

// While the offer is open the battle stands still and the slots fade in on real time, one
// after the other; a choice resumes it at once, the other slots are gone 0.2 s later and the
// panel hides 0.85 s after the click.
TEST_F(SkillChoicePanelTest, PausesFadesInOnRealTimeThenClosesOnGameTime) {
    StartWith({MonsterType::SKELETON},
              {Effect("A", Income()), Effect("B", Income()), Effect("C", Income())});
    StepSeconds(0.3f);
    const float energyTime = Row().energyTime();
    Open();
    ASSERT_EQ(platform::Time::timeScale, 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i).canvasGroup->alpha, 0.0f);
    scene.Step(6);
    EXPECT_GT(Slot(0).canvasGroup->alpha, 0.0f);
    EXPECT_GT(Slot(0).canvasGroup->alpha, Slot(1).canvasGroup->alpha);
    EXPECT_EQ(Slot(2).canvasGroup->alpha, 0.0f);
    scene.Step(114);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Slot(i).canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Row().energyTime(), energyTime);

    TapSlot(1);
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(Slot(0).canvasGroup->alpha, 0.0f);
    EXPECT_EQ(Slot(2).canvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Slot(1).canvasGroup->alpha, 1.0f);
    EXPECT_GT(Row().energyTime(), energyTime);
    StepSeconds(0.6f);  // 0.8 s after the click
    EXPECT_TRUE(offer.panelObject->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(offer.panelObject->activeSelf());
    // Hidden slots are transparent and back at their size for the next offer.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i).canvasGroup->alpha, 0.0f);
    EXPECT_EQ(Slot(1).transform().localScale, glm::vec3(1.0f));
}

// The raises in numbers: +25 % damage twice on a 40 card and a unit deployed afterwards, two
// income skills, two production-speed skills of 0.2, and the three effect damages.
TEST_F(SkillChoicePanelTest, RaisesInNumbers) {
    StartWith({MonsterType::FISHMAN}, {}, 1000.0f);
    // A catalogue of the one skill: it is always in slot 0.
    auto chooseOnly = [&](std::shared_ptr<SkillInfo> skill) {
        offer.panel->allSkillInfos = {std::move(skill)};
        Open();
        ASSERT_TRUE(TapSlot(0));
        StepSeconds(1.0f);
    };
    auto spears = Raise("Spears", MonsterType::FISHMAN, StatType::DAMAGE, 25, 1);
    chooseOnly(spears);
    EXPECT_FLOAT_EQ(Card(0).cardMonsterAttackDamage, 50.0f);
    chooseOnly(spears);
    EXPECT_FLOAT_EQ(Card(0).cardMonsterAttackDamage, 62.5f);
    EXPECT_FLOAT_EQ(Card(0).cardMonsterHealth, 100.0f);
    ASSERT_TRUE(TapCard(0));
    std::vector<UnitBase*> units = scene.FindComponents<UnitBase>();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FLOAT_EQ(units[0]->attackPower, 62.5f);

    auto purse = Effect("Purse", Income());
    chooseOnly(purse);
    chooseOnly(purse);
    EXPECT_FLOAT_EQ(economy->enemyDeathIncomeMultiplier, 1.5f);

    // Energy progress in one frame, before and after two production-speed skills.
    auto progressInOneFrame = [&] {
        const float before = Row().energyTime();
        scene.Step();
        return Row().energyTime() - before;
    };
    float before = progressInOneFrame();
    if (before < 0.0f) before = progressInOneFrame();  // a unit came in that frame
    auto haste = Effect("Haste", Speed(0.2f));
    chooseOnly(haste);
    EXPECT_FLOAT_EQ(Row().energyRegenSpeedMultiplier, 0.5f * 1.2f);
    chooseOnly(haste);
    EXPECT_FLOAT_EQ(Row().energyRegenSpeedMultiplier, 0.5f * 1.44f);
    float after = progressInOneFrame();
    if (after < 0.0f) after = progressInOneFrame();
    EXPECT_NEAR(after / before, 1.44f, 1e-4f);

    chooseOnly(Effect("Fury", Burning(true, true, true)));
    chooseOnly(Effect("Spark", Burning(false, false, true)));
    EXPECT_FLOAT_EQ(stats->burningDamage, 5.0f);
    EXPECT_FLOAT_EQ(stats->poisonDamage, 4.0f);
    EXPECT_FLOAT_EQ(stats->lightningDamage, 40.0f);
}

// A stat skill for a type with no card, or an INGAME skill whose template carries no
// executer, changes nothing; the price is still paid.
TEST_F(SkillChoicePanelTest, SkillsThatFindNothingToRaiseChangeNothing) {
    StartWith({MonsterType::SKELETON}, {}, 100.0f);
    auto bare = std::make_shared<SkillInfo>();
    bare->skillType = SkillType::INGAME;
    bare->header = "Nothing";
    bare->cost = 5;
    bare->executeObject = {"Bare", [](platform::Scene& s) { return s.CreateObject("Bare"); }};
    // The skill's type must be in the deck to be offered; no card of it is raised all the same.
    auto stray = Raise("Stray", MonsterType::SKELETON, StatType::HEALTH, 50, 5);
    stats->gameplayCards.clear();
    for (const auto& skill : {bare, stray}) {
        offer.panel->allSkillInfos = {skill};
        Open();
        ASSERT_TRUE(TapSlot(0));
        StepSeconds(1.0f);
    }
    EXPECT_FLOAT_EQ(Coins(), 90.0f);
    EXPECT_FLOAT_EQ(Card(0).cardMonsterHealth, 100.0f);
    EXPECT_FLOAT_EQ(economy->enemyDeathIncomeMultiplier, 1.0f);
}

}  // namespace
