/*
 * Checks the loading of the game's JSON data and the exact messages given for broken data. Small
 * builder functions make a complete valid set of files in memory; a test changes its own copy,
 * DataDir writes it to a temporary directory, and ValidateDataDir or LoadGameData reads it back
 * from disk. ValidateDataDir returns the messages as a list, while LoadGameData returns the data
 * or throws a DataError that carries them. The broken cases address records by index, so the order
 * of records in the builders matters. A few tests read the shipped data directory instead.
 */
#include "data/DataLoader.h"

#include "combat/DoubleAttackAbility.h"
#include "combat/LifeStealAttackAbility.h"
#include "combat/LightningAbility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

Json Animation() {
    return {{"idleClipLength", 1.0},
            {"walkClipLength", 1.0},
            {"attackClipLength", 0.8},
            {"attackHitTime", 0.4},
            {"deathClipLength", 1.0}};
}

// One melee line "Imp" with a record for every tier, ids 1..5, three levels each.
Json Monsters() {
    // The values here also have to satisfy checks against other files: the cost of 2 stays under
    // the energy bar's 10 in Tuning(), and the range of 1.5 exceeds 0.4 + 0.4 + 0.25 = 1.05, the
    // radii of Imp and grunt plus the margin.
    Json list = Json::array();
    // In ascending order, since a tier needs a record of the next tier to merge into. The index is
    // relied on elsewhere: monsters[2] is the RARE record with id 3.
    const char* tiers[] = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
    for (int t = 0; t < 5; ++t) {
        // The JSON library turns a braced list into an object when each element is a pair that
        // begins with a string, and into an array otherwise. So monsterStats becomes an array of
        // two objects, and amounts a plain array of numbers. The three amounts match the three
        // prices in upgradeCoinValue, which set the number of levels.
        list.push_back({{"monsterPrefab", "MeleeMonsterUnit"},
                        {"monsterName", "Imp"},
                        {"monsterID", t + 1},
                        {"monsterTier", tiers[t]},
                        {"monsterIcon", "icon_imp"},
                        {"monsterStats",
                         {{{"statType", "HEALTH"}, {"amounts", {100, 110, 120}}},
                          {{"statType", "DAMAGE"}, {"amounts", {10, 11, 12}}}}},
                        {"upgradeCoinValue", {10, 20, 30}},
                        {"ranged", false},
                        {"monsterDescription", "A small devil."},
                        {"attackRange", 1.5},
                        {"energyCost", 2},
                        {"monsterAbilityDescription", ""},
                        {"monsterAbilitySprite", ""},
                        {"monsterType", "SKELETON"},
                        {"speed", 2.0},
                        {"fireRate", 1.0},
                        {"radius", 0.4},
                        {"height", 1.5},
                        {"color", {1, 0, 0, 1}},
                        {"animation", Animation()}});
    }
    return {{"monsters", list}};
}

// The outermost braces after "enemies" make an array, here of a single record. Its key is what the
// waves in Level() refer to, so renaming grunt breaks every level. The range of 1.4 clears the
// same limit of 1.05 that applies to the monsters.
Json Enemies() {
    return {{"enemies",
             {{{"key", "grunt"},
               {"name", "Grunt"},
               {"health", 100},
               {"attackPower", 10},
               {"coinValue", 5},
               {"ranged", false},
               {"attackRange", 1.4},
               {"speed", 1.5},
               {"fireRate", 1.2},
               {"radius", 0.4},
               {"height", 1.3},
               {"color", {0, 1, 0, 1}},
               {"animation", Animation()}}}}};
}

Json Tiers() {
    // One entry per tier, in the tiers' order. The case that drops an entry erases index 3 and
    // expects EPIC to be named, so reordering the list changes that message.
    Json list = Json::array();
    for (const char* tier : {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"}) {
        // Four numbers with no leading string, so this becomes an array and not an object. Each
        // component must lie between 0 and 1.
        const Json colour = {0.5, 0.5, 0.5, 1};
        list.push_back({{"tierType", tier},
                        {"monsterSelectionPanelBackgroundColor", colour},
                        {"monsterSelectionPanelBackgroundGlowColor", colour},
                        {"monsterSelectionPanelMonsterSlotBackgroundColor", colour},
                        {"monsterSelectionPanelMonsterSlotCornerColor", colour},
                        {"monsterSelectionPanelMonsterSlotLightColor", colour},
                        {"monsterSelectionPanelMonsterSlotGlowColor", colour}});
    }
    return {{"tierSettingsList", list}};
}

// The smallest level the checks accept: one wave with one group of two. A level needs at least one
// wave, a group's count must be above 0, and the enemy key must exist in enemies.json.
Json Level(const std::string& name) {
    return {
        {"waves", {{{"spawnInterval", 1.0}, {"enemies", {{{"enemyKey", "grunt"}, {"count", 2}}}}}}},
        {"levelName", name}};
}

Json Levels() {
    // The loader insists on exactly six scripted and three random levels, so both loops have to
    // produce these counts. The switch testEnabled is left out on purpose of the default: a test
    // below adds it when it needs a written value.
    Json scripted = Json::array();
    for (int i = 0; i < 6; ++i) scripted.push_back(Level("Level " + std::to_string(i)));
    Json random = Json::array();
    for (int i = 0; i < 3; ++i) random.push_back(Level("Random " + std::to_string(i)));
    return {{"levels", scripted}, {"randomLevels", random}, {"testLevel", Level("Test")}};
}

// The key doubles as the display name to keep the fixture short. The loader knows four keys,
// energy, startGold, income and movement, and wants one button for each, so Tuning() calls this
// once per key.
Json UpgradeButton(const char* key) {
    return {{"valueString", key},
            {"upgradeStartingCost", 100},
            {"upgradeIncreaseCost", 50},
            {"displayName", key},
            {"description", ""}};
}

// Pairs of layer names as arrays: a braced list of two strings would read as an object.
Json LayerPairs(const std::vector<std::pair<const char*, const char*>>& pairs) {
    Json out = Json::array();
    // Json::array is spelled out for the inner pair as well, so that the two names stay an array
    // wherever the pair ends up.
    for (auto [a, b] : pairs) out.push_back(Json::array({a, b}));
    return out;
}

// Many of these numbers are tied to each other or to another file. The starters 1 and 2 must be
// ids in monsters.json, maxEnergy limits each card's energyCost, and earnedEnergyAnimCount sits at
// its minimum of 11. The sections merge and display are absent, which the loader allows; the tests
// for their defaults depend on that.
Json Tuning() {
    // The field volumes are given by centre and full size. The monsterAdder box covers x from -3
    // to 3 and z from -7 to -4, which holds the deployment line at z -5.5 from x -2.45 to 2.45.
    // The energy wall covers z from 31 to 32, just behind the enemy spawn area that ends at 30.
    // Moving any one of these can break a rule about the others.
    return {
        {"currencies",
         {{"money", {{"currencyName", "coins"}}}, {"gem", {{"currencyName", "gems"}}}}},
        {"energy", {{"startingEnergy", 4}, {"maxEnergy", 10}, {"energyRegenSpeedMultiplier", 0.5}}},
        {"upgrades",
         {{"energyUpgradePerIncreaseValue", 0.1},
          {"startingCoinUpgradePerIncreaseValue", 50},
          {"startingCoinUpgradeStartingValue", 150},
          {"incomeUpgradePerIncreaseValue", 1},
          {"movementUpgradePerIncreaseValue", 0.1},
          {"upgradeButtons",
           {UpgradeButton("energy"), UpgradeButton("startGold"), UpgradeButton("income"),
            UpgradeButton("movement")}}}},
        {"results",
         {{"victoryPanel", {{"baseGemGained", 50}, {"howMuchCoinConvertToGem", 3}}},
          {"losePanel", {{"baseGemGained", 20}}}}},
        {"starterMonsters", {{"firstToAddMonster", 1}, {"secondToAddMonster", 2}}},
        {"effects", {{"burningDamage", 4}, {"poisonDamage", 3}, {"lightningDamage", 30}}},
        {"packs", {{"newMonsterStartingPrice", 50}, {"newMonsterPriceIncreaseValue", 10}}},
        {"reward", {{"newMonsterText", "NEW MONSTER!"}}},
        {"tutorial", {{"battleText", "Tap BATTLE."}, {"cardText", "Make it stronger!"}}},
        {"audio", {{"cardPurchaseSound", "card_purchase"}}},
        {"pools",
         {{"particlePools",
           {{{"particleType", "COIN"},
             {"particleGameobject", "fx_coin"},
             {"lifeTime", 1},
             {"particlePoolSize", 5}},
            {{"particleType", "SPAWNENEMY"},
             {"particleGameobject", "fx_spawn_enemy"},
             {"lifeTime", 1},
             {"particlePoolSize", 5}},
            {{"particleType", "MAGIC"},
             {"particleGameobject", "fx_magic"},
             {"lifeTime", 1},
             {"particlePoolSize", 5}}}},
          {"earnedCoinAnimCount", 10},
          {"earnedEnergyAnimCount", 11}}},
        {"field",
         {{"lane", {{"width", 16}, {"startZ", -9}, {"endZ", 33}}},
          {"deployment", {{"z", -5.5}, {"minX", -2.45}, {"maxX", 2.45}}},
          {"enemySpawn", {{"minX", -6.5}, {"maxX", 6.5}, {"minZ", 27}, {"maxZ", 30}}},
          {"monsterAdder", {{"center", {0, 1, -5.5}}, {"size", {6, 2, 3}}}},
          {"energyWall", {{"center", {0, 1, 31.5}}, {"size", {16, 2, 1}}}},
          {"castle",
           {{"position", {0, 0, -10}},
            {"proxies", {{-2, 0, -7.5}, {2, 0, -7.5}}},
            {"proxyRadius", 0.8}}},
          {"triggerPairs", LayerPairs({{"Monster", "Volume"},
                                       {"Projectile", "Enemy"},
                                       {"Monster", "Projectile"},
                                       {"Castle", "Projectile"}})}}}};
}

// The second argument is the name of an entry in executeObjects, not a component name. Cost 0
// together with GENERAL and no needsAbility is the combination the loader requires at least once,
// so that a poor deck can be offered something.
Json FreeSkill(const char* header, const char* executer) {
    return {{"skillType", "INGAME"},
            {"monsterType", "GENERAL"},
            {"header", header},
            {"description", ""},
            {"skillSprite", "skill_fire"},
            {"executeObject", executer},
            {"cost", 0}};
}

// Three free GENERAL skills, a priced income skill and a raise for the Imp line's type.
Json Skills() {
    // Ember is used by skills[0] and skills[2], so a fault in that one executer yields two
    // follow-up messages, while Purse and Haste yield one each. Plunder leaves out monsterType,
    // which lets the loading test see the GENERAL default. Since it costs 15, it doesn't count as
    // a free GENERAL skill.
    return {{"executeObjects",
             {{{"name", "Ember"},
               {"component", "BurningEffectIncreaseExecuter"},
               {"burningEffectIncrease", true}},
              {{"name", "Purse"}, {"component", "IncomeIncreaseExecuter"}},
              {{"name", "Haste"},
               {"component", "ProductSpeedExecuter"},
               {"speedIncreaseAmount", 0.2}}}},
            {"skills",
             {FreeSkill("Ember Oil", "Ember"),
              FreeSkill("Quick Hands", "Haste"),
              FreeSkill("Bitter Brew", "Ember"),
              {{"skillType", "INGAME"},
               {"header", "Plunder"},
               {"description", "More coins."},
               {"skillSprite", "skill_income"},
               {"executeObject", "Purse"},
               {"cost", 15}},
              {{"skillType", "MONSTERSTAT"},
               {"monsterType", "SKELETON"},
               {"header", "Sharp Bones"},
               {"description", "Hit harder."},
               {"statType", "DAMAGE"},
               {"statAmount", 25},
               {"skillSprite", "skill_damage_skeleton"},
               {"cost", 9}}}}};
}

using Files = std::map<std::string, Json>;

// Builds a new map on each call, so a test may edit the result freely without touching another
// test's data. The map sorts by file name, but that order shows up only in the writing: the
// messages come in the loader's own order, with monsters.json ahead of enemies.json.
Files ValidFiles() {
    return {{"monsters.json", Monsters()}, {"enemies.json", Enemies()}, {"tiers.json", Tiers()},
            {"levels.json", Levels()},     {"tuning.json", Tuning()},   {"skills.json", Skills()}};
}

// A fresh directory named "data", so messages read "data/<file>: ...".
class DataDir {
  public:
    // The process id keeps test processes that run at the same time apart, and the static counter
    // keeps several directories of one process apart. The unique part goes into the parent
    // directory, because the last path component has to be exactly "data" for the expected
    // messages to match.
    DataDir() {
        static int counter = 0;
        root_ = fs::temp_directory_path() / ("lanekeep-data-test-" + std::to_string(getpid()) +
                                             "-" + std::to_string(counter++));
        path_ = root_ / "data";
        fs::create_directories(path_);
    }
    // The overload with an error code reports a failed removal through its argument instead of
    // throwing, which matters in a destructor: an exception leaving it would end the whole test
    // run. The code is ignored, so a failure leaves the directory behind. Removing root_ takes the
    // "data" directory with it.
    ~DataDir() {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    const fs::path& Path() const { return path_; }

    // Replaces the file if it exists, which lets a test write the whole valid set first and then
    // overwrite one file with raw text. The stream is a temporary that closes at the end of the
    // statement, so the content is flushed before the loader opens the file. Binary mode keeps
    // line endings as given.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    // Files missing from the map are not created, and files already in the directory stay. The
    // indent of 2 spreads the text over lines; tests that search the text for a fragment call
    // dump() themselves to get the compact form.
    void Write(const Files& files) const {
        for (const auto& [name, json] : files) Write(name, json.dump(2));
    }

  private:
    fs::path root_;
    fs::path path_;
};

// The directory exists just for the duration of this call. The returned messages are strings of
// their own, so they remain usable after dir has removed its files. An empty result means the set
// is valid.
std::vector<std::string> Validate(const Files& files) {
    DataDir dir;
    dir.Write(files);
    return ValidateDataDir(dir.Path());
}

// Validating first puts the messages themselves into the failure output if the shipped files are
// broken. The monster and level counts are exact, so adding or removing a monster means changing
// the number here; the skill count is a lower bound and may grow.
TEST(DataLoaderTest, ShippedDataLoads) {
    EXPECT_THAT(ValidateDataDir(LANEKEEP_SOURCE_DATA_DIR), IsEmpty());
    const GameData data = LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    EXPECT_EQ(data.monsters.size(), 35u);
    EXPECT_EQ(data.levels.size(), 6u);
    EXPECT_EQ(data.randomLevels.size(), 3u);
    EXPECT_GE(data.skills.size(), 12u);
}

// Stricter than the loader, which accepts an empty ability description and sprite, as the Imp
// fixture has them. Two prices mean the levels 0 and 1, the least that allows one level-up. The id
// is appended to a failure, so the record can be found.
TEST(DataLoaderTest, EveryShippedMonsterCanBeLevelledAndHasItsDetailPanelTexts) {
    const GameData data = LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    for (const Monster& m : data.monsters) {
        EXPECT_GE(m.upgradeCoinValue.size(), 2u) << m.monsterID;
        EXPECT_FALSE(m.monsterDescription.empty()) << m.monsterID;
        EXPECT_FALSE(m.monsterAbilityDescription.empty()) << m.monsterID;
        EXPECT_FALSE(m.monsterAbilitySprite.empty()) << m.monsterID;
    }
}

TEST(DataLoaderTest, MinimalFixtureIsValidAndLoadsItsValues) {
    DataDir dir;
    dir.Write(ValidFiles());
    const GameData data = LoadGameData(dir.Path());
    ASSERT_EQ(data.monsters.size(), 5u);
    // Index 2 is the third tier, and its id is the index plus one. Levels count from 0, so level 2
    // reads the last of the damage amounts 10, 11 and 12.
    const Monster& imp = data.monsters[2];
    EXPECT_EQ(imp.monsterID, 3);
    EXPECT_EQ(imp.monsterTier, TierType::RARE);
    EXPECT_EQ(imp.GetMonsterStat(StatType::DAMAGE, 2), 12.0f);
    EXPECT_FLOAT_EQ(imp.animation.attackHitTime, 0.4f);
    EXPECT_EQ(data.levels[5].levelName, "Level 5");
    EXPECT_EQ(data.testLevel.waves[0].enemies[0].enemyKey, "grunt");
    EXPECT_EQ(data.tuning.currencies.gem.currencyName, "gems");
    EXPECT_EQ(data.tuning.upgrades.upgradeButtons[1].valueString, "startGold");
    EXPECT_EQ(data.tuning.field.castle.proxies.size(), 2u);
    // The count is asserted before the skills are indexed: with fewer than five entries the
    // accesses below would run past the end, so the test has to stop here and not merely record a
    // failure.
    ASSERT_NE(data.tierColors.GetTierSettings(TierType::EPIC), nullptr);
    ASSERT_EQ(data.skills.size(), 5u);
    const SkillInfo& plunder = *data.skills[3];
    EXPECT_EQ(plunder.skillType, SkillType::INGAME);
    EXPECT_EQ(plunder.monsterType, MonsterType::GENERAL);  // the default
    EXPECT_EQ(plunder.cost, 15);
    EXPECT_EQ(plunder.executeObject.name, "Purse");
    const SkillInfo& bones = *data.skills[4];
    EXPECT_EQ(bones.monsterType, MonsterType::SKELETON);
    EXPECT_EQ(bones.statType, StatType::DAMAGE);
    EXPECT_FLOAT_EQ(bones.statAmount, 25.0f);
    EXPECT_EQ(bones.skillSprite, "skill_damage_skeleton");
    // A MONSTERSTAT skill names no executer, and its executeObject then converts to false. Code
    // that runs a skill can tell by this that there is no template to create.
    EXPECT_FALSE(bones.executeObject);
}

// The optional separates a key that is not written from one written as false. Both load as false,
// but they take different paths: the first relies on the default, the second on reading the value.
TEST(DataLoaderTest, TheTestSwitchIsOptionalAndOffByDefault) {
    struct Case {
        const char* name;
        std::optional<bool> written;
        bool expected;
    };
    for (const Case& c : {Case{"absent", std::nullopt, false}, Case{"false", false, false},
                          Case{"true", true, true}}) {
        SCOPED_TRACE(c.name);
        Files files = ValidFiles();
        // Indexing with a new key adds it to the object, so nothing else has to be prepared. For
        // nullopt the line must not run at all, since even reading the key this way would create
        // it.
        if (c.written) files["levels.json"]["testEnabled"] = *c.written;
        DataDir dir;
        dir.Write(files);
        EXPECT_EQ(LoadGameData(dir.Path()).testEnabled, c.expected);
    }
}

// Loads the caption twice, once without the merge section and once with it. The check on the
// reward caption makes sure that the two texts stay separate: writing "FUSED!" for a merge must
// leave "NEW MONSTER!" as it was.
TEST(DataLoaderTest, TheMergeRevealHasItsOwnCaptionWithADefault) {
    struct Case {
        const char* name;
        std::optional<std::string> written;
        std::string expected;
    };
    for (const Case& c :
         {Case{"absent", std::nullopt, "MERGED!"}, Case{"written", "FUSED!", "FUSED!"}}) {
        SCOPED_TRACE(c.name);
        Files files = ValidFiles();
        // Neither the section nor the field exists in the fixture. The first index creates the
        // section as null, and the second turns it into an object with this one field.
        if (c.written) files["tuning.json"]["merge"]["mergedMonsterText"] = *c.written;
        DataDir dir;
        dir.Write(files);
        const GameData data = LoadGameData(dir.Path());
        EXPECT_EQ(data.tuning.merge.mergedMonsterText, c.expected);
        EXPECT_EQ(data.tuning.reward.newMonsterText, "NEW MONSTER!");
    }
}

// Written values of 720 and 1280 must come through unchanged, and without the display section the
// loader has to supply 1080 and 1920. Both fields are set together here; the limits on each one
// are covered by the broken cases.
TEST(DataLoaderTest, TheWorldsDrawingCapIsOptionalWithTheShippedDefault) {
    struct Case {
        const char* name;
        std::optional<Json> written;
        int width, height;
    };
    for (const Case& c :
         {Case{"absent", std::nullopt, 1080, 1920},
          Case{"written", Json{{"worldMaxWidth", 720}, {"worldMaxHeight", 1280}}, 720, 1280}}) {
        SCOPED_TRACE(c.name);
        Files files = ValidFiles();
        if (c.written) files["tuning.json"]["display"] = *c.written;
        DataDir dir;
        dir.Write(files);
        const GameData data = LoadGameData(dir.Path());
        EXPECT_EQ(data.tuning.display.worldMaxWidth, c.width);
        EXPECT_EQ(data.tuning.display.worldMaxHeight, c.height);
    }
}

// One deliberate fault and the messages it must cause. The function changes the valid set in
// place, and several files may be touched when a rule spans them. The expected list is complete
// and in order, so it also states which follow-up messages must not appear.
struct BrokenCase {
    const char* name;
    std::function<void(Files&)> breakIt;
    std::vector<std::string> expected;
};

// Each entry starts from a new ValidFiles(), so the faults don't add up. To keep a message list
// short, a case changes whatever else is needed to satisfy the neighbouring rules, and leaves just
// the one under test broken. A new rule in the loader may therefore add messages to existing
// cases.
std::vector<BrokenCase> BrokenCases() {
    return {
        {"missing stat entry",
         [](Files& f) { f["monsters.json"]["monsters"][2]["monsterStats"].erase(1); },
         {"data/monsters.json: monsters[2].monsterStats: no DAMAGE entry"}},
        {"misspelt field",
         [](Files& f) { f["monsters.json"]["monsters"][0]["helth"] = 1; },
         {"data/monsters.json: monsters[0].helth: unknown field"}},
        {"wrong kind",
         [](Files& f) { f["monsters.json"]["monsters"][1]["energyCost"] = "3"; },
         {"data/monsters.json: monsters[1].energyCost: expected an integer, found a string"}},
        {"fractional integer",
         [](Files& f) { f["monsters.json"]["monsters"][1]["energyCost"] = 2.5; },
         {"data/monsters.json: monsters[1].energyCost: expected an integer, found 2.5"}},
        {"missing field",
         [](Files& f) { f["monsters.json"]["monsters"][4].erase("attackRange"); },
         {"data/monsters.json: monsters[4].attackRange: missing required field"}},
        {"unknown enum name",
         [](Files& f) { f["monsters.json"]["monsters"][0]["monsterTier"] = "COMON"; },
         {"data/monsters.json: monsters[0].monsterTier: unknown TierType \"COMON\" (expected "
          "COMMON, UNCOMMON, RARE, EPIC, LEGENDARY)"}},
        {"duplicate monster id",
         [](Files& f) { f["monsters.json"]["monsters"][3]["monsterID"] = 1; },
         {"data/monsters.json: monsters[3].monsterID: monsterID 1 is already used by monsters[0]"}},
        {"stat table shorter than the levels",
         [](Files& f) {
             // Two amounts against three prices: level 2 could be bought but would have no health
             // value. The DAMAGE entry keeps its three amounts and is not reported.
             f["monsters.json"]["monsters"][0]["monsterStats"][0]["amounts"] = {100, 110};
         },
         {"data/monsters.json: monsters[0].monsterStats[0].amounts: 2 entries, but "
          "upgradeCoinValue allows 3 levels"}},
        {"stat falling with the level",
         [](Files& f) {
             // The comparison is with the level directly before: 90 is below 100 and is reported
             // at index 1, while 120 is above 90 and passes. Hence a single message.
             f["monsters.json"]["monsters"][0]["monsterStats"][0]["amounts"] = {100, 90, 120};
         },
         {"data/monsters.json: monsters[0].monsterStats[0].amounts[1]: 90 is below the previous "
          "level's 100 (a level-up must not weaken the monster)"}},
        {"zero health",
         [](Files& f) { f["monsters.json"]["monsters"][0]["monsterStats"][0]["amounts"][0] = 0; },
         {"data/monsters.json: monsters[0].monsterStats[0].amounts[0]: must be greater than 0, "
          "found 0"}},
        {"prices not growing",
         [](Files& f) {
             // Equal neighbours are enough to fail, since 10 is not above 10. The step from 10 to
             // 30 is accepted, so index 2 gets no message.
             f["monsters.json"]["monsters"][0]["upgradeCoinValue"] = {10, 10, 30};
         },
         {"data/monsters.json: monsters[0].upgradeCoinValue[1]: 10 is not above the previous "
          "price 10 (prices must grow with the level)"}},
        {"price table not a list",
         [](Files& f) { f["monsters.json"]["monsters"][0]["upgradeCoinValue"] = 10; },
         {"data/monsters.json: monsters[0].upgradeCoinValue: expected an array, found 10"}},
        {"price table of objects",
         [](Files& f) {
             // A single pair beginning with a string, so the library builds an object here. The
             // message then names the kind of value, whereas the case before it, with a bare
             // number, shows the number itself.
             f["monsters.json"]["monsters"][0]["upgradeCoinValue"] = {{"price", 10}};
         },
         {"data/monsters.json: monsters[0].upgradeCoinValue: expected an array, found an "
          "object"}},
        {"free level-up",
         [](Files& f) {
             // The list still grows from 0 to 20 to 30, so the rule about growing prices stays
             // quiet and the rule against a price of 0 is tested alone.
             f["monsters.json"]["monsters"][0]["upgradeCoinValue"] = {0, 20, 30};
         },
         {"data/monsters.json: monsters[0].upgradeCoinValue[0]: must be greater than 0, found 0"}},
        {"negative price",
         [](Files& f) {
             // The value -20 breaks two rules, being negative and below the 10 before it. Only the
             // first is expected in the list: a value that is invalid by itself is not also
             // compared with its neighbour.
             f["monsters.json"]["monsters"][0]["upgradeCoinValue"] = {10, -20, 30};
         },
         {"data/monsters.json: monsters[0].upgradeCoinValue[1]: must be greater than 0, found "
          "-20"}},
        {"price as text",
         [](Files& f) {
             // The text in the middle is reported for its kind alone. Neither it nor the 30 after
             // it leads to a message about growing prices, so an unreadable entry doesn't cause
             // further noise.
             f["monsters.json"]["monsters"][0]["upgradeCoinValue"] = {10, "20", 30};
         },
         {"data/monsters.json: monsters[0].upgradeCoinValue[1]: expected a number, found a "
          "string"}},
        {"second stat of one type",
         [](Files& f) {
             // Three positive, growing amounts match the three levels, which leaves the repeated
             // type as the one fault. The entry is appended behind HEALTH and DAMAGE and so has
             // index 2.
             f["monsters.json"]["monsters"][0]["monsterStats"].push_back(
                 {{"statType", "HEALTH"}, {"amounts", {1, 2, 3}}});
         },
         {"data/monsters.json: monsters[0].monsterStats[2].statType: a second HEALTH entry "
          "(only the first is ever read)"}},
        {"missing next tier",
         [](Files& f) { f["monsters.json"]["monsters"].erase(2); },
         {"data/monsters.json: monsters[1].monsterTier: no RARE record of \"Imp\" to merge into",
          "data/monsters.json: monsters: no RARE record (packs roll COMMON, UNCOMMON and RARE)"}},
        {"second record of one line and tier",
         [](Files& f) {
             // Copied into a value of its own before the push, because growing the array may move
             // its elements and a reference to the first one would no longer be valid.
             Json copy = f["monsters.json"]["monsters"][0];
             // Without a new id the copy would also be reported as a duplicate monsterID, and the
             // case would no longer test the line and tier rule alone.
             copy["monsterID"] = 99;
             f["monsters.json"]["monsters"].push_back(copy);
         },
         {"data/monsters.json: monsters[5].monsterTier: a second COMMON record of \"Imp\" "
          "(monsters[0] is the one every lookup finds)"}},
        {"line changing type",
         [](Files& f) { f["monsters.json"]["monsters"][1]["monsterType"] = "NAGA"; },
         {"data/monsters.json: monsters[1].monsterType: NAGA, but monsters[0] of the same line "
          "\"Imp\" is SKELETON"}},
        {"monster typed GENERAL",
         [](Files& f) {
             // All five records change together. If just one did, its type would differ from the
             // rest of the Imp line and the rule about a line changing type would come into play.
             // The SKELETON skill now has no monster, yet the expected list holds no message about
             // skills.json.
             for (Json& m : f["monsters.json"]["monsters"]) m["monsterType"] = "GENERAL";
         },
         {"data/monsters.json: monsters[0].monsterType: GENERAL is reserved for skills that suit "
          "every deck",
          "data/monsters.json: monsters[1].monsterType: GENERAL is reserved for skills that suit "
          "every deck",
          "data/monsters.json: monsters[2].monsterType: GENERAL is reserved for skills that suit "
          "every deck",
          "data/monsters.json: monsters[3].monsterType: GENERAL is reserved for skills that suit "
          "every deck",
          "data/monsters.json: monsters[4].monsterType: GENERAL is reserved for skills that suit "
          "every deck"}},
        {"melee unit with a projectile",
         [](Files& f) { f["monsters.json"]["monsters"][0]["projectileSpeed"] = 10; },
         {"data/monsters.json: monsters[0].projectileSpeed: only ranged units fire projectiles"}},
        {"ranged unit without a projectile",
         [](Files& f) {
             // Template and flag are switched together so that they agree with each other. What
             // remains wrong is the missing projectileSpeed, which is required once a record is
             // ranged.
             f["monsters.json"]["monsters"][0]["monsterPrefab"] = "RangedMonsterUnit";
             f["monsters.json"]["monsters"][0]["ranged"] = true;
         },
         {"data/monsters.json: monsters[0].projectileSpeed: missing required field"}},
        {"unit template no one has",
         [](Files& f) { f["monsters.json"]["monsters"][1]["monsterPrefab"] = "Wizard"; },
         {"data/monsters.json: monsters[1].monsterPrefab: unknown unit template \"Wizard\" "
          "(expected MeleeMonsterUnit, RangedMonsterUnit)"}},
        {"ranged record on the melee template",
         [](Files& f) {
             // The flag now contradicts the melee template. The speed on the next line is supplied
             // so that the record isn't reported for a missing field as well.
             f["monsters.json"]["monsters"][0]["ranged"] = true;
             f["monsters.json"]["monsters"][0]["projectileSpeed"] = 10;
         },
         {"data/monsters.json: monsters[0].monsterPrefab: \"MeleeMonsterUnit\" fights in melee, "
          "but ranged is true (the detail panel would say Ranged)"}},
        {"melee record on the ranged template",
         [](Files& f) { f["monsters.json"]["monsters"][0]["monsterPrefab"] = "RangedMonsterUnit"; },
         {"data/monsters.json: monsters[0].monsterPrefab: \"RangedMonsterUnit\" fires "
          "projectiles, but ranged is false (the detail panel would say Melee)"}},
        {"hit frame after the clip",
         [](Files& f) { f["monsters.json"]["monsters"][0]["animation"]["attackHitTime"] = 0.9; },
         {"data/monsters.json: monsters[0].animation.attackHitTime: 0.9 s is after the end of "
          "the attack clip (0.8 s)"}},
        {"card dearer than the energy bar",
         [](Files& f) { f["monsters.json"]["monsters"][0]["energyCost"] = 11; },
         {"data/monsters.json: monsters[0].energyCost: 11 is above energy.maxEnergy 10 in "
          "tuning.json"}},
        {"duplicate enemy key",
         [](Files& f) { f["enemies.json"]["enemies"].push_back(f["enemies.json"]["enemies"][0]); },
         {"data/enemies.json: enemies[1].key: \"grunt\" is already used by enemies[0]"}},
        {"tier colour missing",
         [](Files& f) { f["tiers.json"]["tierSettingsList"].erase(3); },
         {"data/tiers.json: tierSettingsList: no colours for EPIC"}},
        {"colour out of range",
         [](Files& f) {
             // The second component of the colour, which is why the path in the message ends in
             // [1]. The upper bound of 1 itself is fine: the fixture uses it for the last
             // component.
             f["tiers.json"]["tierSettingsList"][0]["monsterSelectionPanelBackgroundColor"][1] =
                 1.5;
         },
         {"data/tiers.json: tierSettingsList[0].monsterSelectionPanelBackgroundColor[1]: colour "
          "components lie between 0 and 1, found 1.5"}},
        {"top level not an object",
         [](Files& f) { f["tiers.json"] = Json::array(); },
         {"data/tiers.json: expected an object, found an array"}},
        {"wave naming an unknown enemy",
         [](Files& f) {
             // The key is well-formed text, so levels.json is valid taken alone. The fault shows
             // up when the wave is compared with the keys in enemies.json.
             f["levels.json"]["levels"][3]["waves"][0]["enemies"][0]["enemyKey"] = "goblin";
         },
         {"data/levels.json: levels[3].waves[0].enemies[0].enemyKey: no enemy with key "
          "\"goblin\" in enemies.json"}},
        {"level without waves",
         [](Files& f) { f["levels.json"]["levels"][0]["waves"] = Json::array(); },
         {"data/levels.json: levels[0].waves: a level needs at least one wave"}},
        {"empty enemy group",
         [](Files& f) {
             // Goes through randomLevels and not levels, which shows that both lists get the same
             // checks on their waves and that the path names the right list.
             f["levels.json"]["randomLevels"][1]["waves"][0]["enemies"][0]["count"] = 0;
         },
         {"data/levels.json: randomLevels[1].waves[0].enemies[0].count: must be greater than 0, "
          "found 0"}},
        {"five scripted levels",
         [](Files& f) { f["levels.json"]["levels"].erase(5); },
         {"data/levels.json: levels: expected 6 scripted levels, found 5"}},
        {"four random levels",
         [](Files& f) { f["levels.json"]["randomLevels"].push_back(Level("Extra")); },
         {"data/levels.json: randomLevels: expected 3 random levels, found 4"}},
        {"no test level",
         [](Files& f) { f["levels.json"].erase("testLevel"); },
         {"data/levels.json: testLevel: missing required field"}},
        {"test switch not a boolean",
         [](Files& f) { f["levels.json"]["testEnabled"] = "yes"; },
         {"data/levels.json: testEnabled: expected true or false, found a string"}},
        {"conversion rate zero",
         [](Files& f) {
             f["tuning.json"]["results"]["victoryPanel"]["howMuchCoinConvertToGem"] = 0;
         },
         {"data/tuning.json: results.victoryPanel.howMuchCoinConvertToGem: must be greater than "
          "0, found 0"}},
        {"currencies sharing a key",
         [](Files& f) { f["tuning.json"]["currencies"]["gem"]["currencyName"] = "coins"; },
         {"data/tuning.json: currencies.gem.currencyName: \"coins\" is the money currency's key "
          "too"}},
        {"currency on a saved key",
         [](Files& f) { f["tuning.json"]["currencies"]["money"]["currencyName"] = "LevelIndex"; },
         {"data/tuning.json: currencies.money.currencyName: \"LevelIndex\" is already a saved "
          "progress key"}},
        {"upgrade on an unknown key",
         [](Files& f) {
             // The movement button is now missing too, but the expected list has just the unknown
             // key. Compare the next case, where a known key is repeated and the missing button is
             // reported in addition.
             f["tuning.json"]["upgrades"]["upgradeButtons"][3]["valueString"] = "speed";
         },
         {"data/tuning.json: upgrades.upgradeButtons[3].valueString: \"speed\" is not one of "
          "energy, startGold, income, movement"}},
        {"two upgrades on one key",
         [](Files& f) {
             // Two messages follow from one change: the key energy is used a second time, and no
             // button is left for movement. The first user of the key is named by its full path.
             f["tuning.json"]["upgrades"]["upgradeButtons"][3]["valueString"] = "energy";
         },
         {"data/tuning.json: upgrades.upgradeButtons[3].valueString: \"energy\" is already the "
          "key of upgrades.upgradeButtons[0]",
          "data/tuning.json: upgrades.upgradeButtons: no button for \"movement\""}},
        {"unknown starter",
         [](Files& f) { f["tuning.json"]["starterMonsters"]["secondToAddMonster"] = 77; },
         {"data/tuning.json: starterMonsters.secondToAddMonster: no monster with monsterID 77 in "
          "monsters.json"}},
        {"starting coins zero",
         [](Files& f) { f["tuning.json"]["upgrades"]["startingCoinUpgradeStartingValue"] = 0; },
         {"data/tuning.json: upgrades.startingCoinUpgradeStartingValue: must be greater than 0, "
          "found 0"}},
        {"empty merge caption",
         [](Files& f) { f["tuning.json"]["merge"]["mergedMonsterText"] = ""; },
         {"data/tuning.json: merge.mergedMonsterText: must not be empty"}},
        {"a world drawn too narrow",
         [](Files& f) { f["tuning.json"]["display"]["worldMaxWidth"] = 90; },
         {"data/tuning.json: display.worldMaxWidth: must be at least 180, found 90"}},
        {"a world size in fractions",
         [](Files& f) { f["tuning.json"]["display"]["worldMaxHeight"] = 1919.5; },
         {"data/tuning.json: display.worldMaxHeight: expected an integer, found 1919.5"}},
        {"a display choice that does not exist",
         [](Files& f) { f["tuning.json"]["display"]["worldScale"] = 2; },
         {"data/tuning.json: display.worldScale: unknown field"}},
        {"empty reveal caption",
         [](Files& f) { f["tuning.json"]["reward"]["newMonsterText"] = ""; },
         {"data/tuning.json: reward.newMonsterText: must not be empty"}},
        {"a tutorial box without its text",
         [](Files& f) { f["tuning.json"]["tutorial"].erase("battleText"); },
         {"data/tuning.json: tutorial.battleText: missing required field"}},
        {"purchase sound no clip has",
         [](Files& f) { f["tuning.json"]["audio"]["cardPurchaseSound"] = "fanfare"; },
         {"data/tuning.json: audio.cardPurchaseSound: unknown sound \"fanfare\" (expected "
          "deploy, melee_hit, ranged_shot, death, coin, castle_hit, wave_start, skill_offer, "
          "victory, defeat, button_tap, level_up, pack_open, merge, card_purchase, low_chime, "
          "high_ping, click)"}},
        {"purchase sound a music loop",
         [](Files& f) { f["tuning.json"]["audio"]["cardPurchaseSound"] = "music_battle"; },
         {"data/tuning.json: audio.cardPurchaseSound: unknown sound \"music_battle\" "
          "(expected deploy, melee_hit, ranged_shot, death, coin, castle_hit, wave_start, "
          "skill_offer, victory, defeat, button_tap, level_up, pack_open, merge, card_purchase, "
          "low_chime, high_ping, click)"}},
        {"particle look no effect has",
         [](Files& f) {
             // Index 1 is the SPAWNENEMY pool. Its type stays valid, so no pool counts as missing
             // and the unknown look is the single fault.
             f["tuning.json"]["pools"]["particlePools"][1]["particleGameobject"] = "fx_smoke";
         },
         {"data/tuning.json: pools.particlePools[1].particleGameobject: unknown particle look "
          "\"fx_smoke\" (expected fx_coin, fx_spawn_enemy, fx_magic)"}},
        {"pool missing",
         [](Files& f) { f["tuning.json"]["pools"]["particlePools"].erase(2); },
         {"data/tuning.json: pools.particlePools: no MAGIC pool"}},
        {"too few energy pop-ups",
         [](Files& f) { f["tuning.json"]["pools"]["earnedEnergyAnimCount"] = 10; },
         {"data/tuning.json: pools.earnedEnergyAnimCount: must be at least 11, found 10"}},
        {"deployment outside the monsteradder volume",
         [](Files& f) {
             // A width of 4 around x = 0 covers -2 to 2, while the deployment line runs from -2.45
             // to 2.45. It sticks out by 0.45 at each end, and partly covered is not enough.
             f["tuning.json"]["field"]["monsterAdder"]["size"] = {4, 2, 3};
         },
         {"data/tuning.json: field.monsterAdder: does not hold the whole deployment line (units "
          "placed outside it never become targets)"}},
        {"energy wall over the deployment line",
         [](Files& f) {
             // With its depth of 1 the wall now covers z from -5.5 to -4.5. Its edge lies exactly
             // on the deployment line at -5.5, and that counts as an overlap. Being far in front
             // of the spawn area, the wall breaks the second rule as well.
             f["tuning.json"]["field"]["energyWall"]["center"] = {0, 1, -5};
         },
         {"data/tuning.json: field.energyWall: overlaps the deployment line (units would vanish "
          "where they are placed)",
          "data/tuning.json: field.energyWall: stands in front of the end of the enemy spawn area "
          "(units going for enemies at their spawn would vanish and the battle never ends)"}},
        {"energy wall in front of the enemy spawn",
         [](Files& f) {
             // The wall covers z from 25.5 to 26.5, well away from the deployment line, so just
             // the spawn rule is broken. The wall has to stand behind the far end of the spawn
             // area, at z 30, and not merely clear of the area's near edge at 27.
             f["tuning.json"]["field"]["energyWall"]["center"] = {0, 1, 26};
         },
         {"data/tuning.json: field.energyWall: stands in front of the end of the enemy spawn area "
          "(units going for enemies at their spawn would vanish and the battle never ends)"}},
        {"castle proxy off the lane",
         [](Files& f) {
             // Only x changes, from -2 to -9; z stays at its valid -7.5. The lane is 16 wide, so
             // the proxy lies beyond its side.
             f["tuning.json"]["field"]["castle"]["proxies"][0] = {-9, 0, -7.5};
         },
         {"data/tuning.json: field.castle.proxies[0]: outside the lane (enemies could not reach "
          "it)"}},
        {"trigger pairs with unknown layers, a wrong shape and a repeat",
         [](Files& f) {
             // Entry 0 is valid and entry 1 has an unknown second name, which gives the path
             // [1][1]. The lines below add an array that is too short, a number and a repeat, each
             // with a different message.
             Json pairs = LayerPairs({{"Monster", "Volume"}, {"Monster", "Wall"}});
             pairs.push_back(Json::array({"Castle"}));
             pairs.push_back(3);
             // The same two layers as entry 0 in the other order. It is reported as a repeat, so a
             // pair has no direction. That the required Projectile pairs are missing too is not
             // reported while the list itself has faults.
             pairs.push_back(Json::array({"Volume", "Monster"}));
             f["tuning.json"]["field"]["triggerPairs"] = pairs;
         },
         {"data/tuning.json: field.triggerPairs[1][1]: unknown layer \"Wall\" (expected Default, "
          "Monster, Enemy, Castle, Projectile, Volume)",
          "data/tuning.json: field.triggerPairs[2]: expected an array of 2 layer names, found an "
          "array of 1",
          "data/tuning.json: field.triggerPairs[3]: expected an array of 2 layer names, found 3",
          "data/tuning.json: field.triggerPairs[4]: the pair Volume and Monster is listed twice"}},
        {"trigger pairs without the shots' targets",
         [](Files& f) {
             // Every pair here is well-formed, so the check for required pairs runs and finds no
             // Projectile at all: one message each for Enemy, Monster and Castle. Volume before
             // Monster is accepted, again because order within a pair doesn't matter.
             f["tuning.json"]["field"]["triggerPairs"] =
                 LayerPairs({{"Volume", "Monster"}, {"Monster", "Enemy"}});
         },
         {"data/tuning.json: field.triggerPairs: must pair Projectile with Enemy (shots at "
          "enemies would never land)",
          "data/tuning.json: field.triggerPairs: must pair Projectile with Monster (shots at "
          "units would never land)",
          "data/tuning.json: field.triggerPairs: must pair Projectile with Castle (shots at the "
          "castle proxies would never land)"}},
        {"trigger pairs missing",
         [](Files& f) { f["tuning.json"]["field"].erase("triggerPairs"); },
         {"data/tuning.json: field.triggerPairs: missing required field"}},
        {"melee range inside the two bodies",
         [](Files& f) { f["monsters.json"]["monsters"][2]["attackRange"] = 1.0; },
         {"data/monsters.json: monsters[2].attackRange: 1 does not reach the widest enemy "
          "\"grunt\" (radius 0.4): it must be more than 0.4 + 0.4 + 0.25, both bodies' radii "
          "and a margin"}},
        {"enemy range exactly at the two bodies and the margin",
         [](Files& f) { f["enemies.json"]["enemies"][0]["attackRange"] = 1.05; },
         {"data/enemies.json: enemies[0].attackRange: 1.05 does not reach the widest monster "
          "\"Imp\" (radius 0.4): it must be more than 0.4 + 0.4 + 0.25, both bodies' radii "
          "and a margin"}},
        {"effect damage of zero",
         [](Files& f) { f["tuning.json"]["effects"]["poisonDamage"] = 0; },
         {"data/tuning.json: effects.poisonDamage: must be greater than 0, found 0"}},
        {"lane running backwards",
         [](Files& f) { f["tuning.json"]["field"]["lane"]["endZ"] = -20; },
         {"data/tuning.json: field.lane.endZ: must be greater than startZ (the lane runs along "
          "+z)"}},
        {"errors in several files are all reported",
         [](Files& f) {
             // Three unrelated faults in three files: a missing field, a bad value and a wrong
             // kind. Validation must go on after the first one. With maxEnergy unreadable there is
             // nothing to compare card costs with, and no message about energyCost is expected.
             f["monsters.json"]["monsters"][0].erase("monsterIcon");
             f["enemies.json"]["enemies"][0]["health"] = -5;
             f["tuning.json"]["energy"]["maxEnergy"] = "ten";
         },
         {"data/monsters.json: monsters[0].monsterIcon: missing required field",
          "data/enemies.json: enemies[0].health: must be greater than 0, found -5",
          "data/tuning.json: energy.maxEnergy: expected an integer, found a string"}},
        {"INGAME skill without an executer",
         [](Files& f) { f["skills.json"]["skills"][3].erase("executeObject"); },
         {"data/skills.json: skills[3].executeObject: missing required field"}},
        {"INGAME skill naming an unknown executer",
         [](Files& f) { f["skills.json"]["skills"][3]["executeObject"] = "Wallet"; },
         {"data/skills.json: skills[3].executeObject: no usable executer named \"Wallet\" in "
          "executeObjects"}},
        {"executer that is no effect component",
         [](Files& f) { f["skills.json"]["executeObjects"][1]["component"] = "GoldBase"; },
         {"data/skills.json: executeObjects[1].component: unknown executer \"GoldBase\" "
          "(expected BurningEffectIncreaseExecuter, IncomeIncreaseExecuter, "
          "ProductSpeedExecuter)",
          "data/skills.json: skills[3].executeObject: no usable executer named \"Purse\" in "
          "executeObjects"}},
        {"burning executer that raises nothing",
         [](Files& f) { f["skills.json"]["executeObjects"][0]["burningEffectIncrease"] = false; },
         {"data/skills.json: executeObjects[0]: sets none of burningEffectIncrease, "
          "poisonEffectIncrease and lightningStrikeIncrease: its skill would change nothing",
          "data/skills.json: skills[0].executeObject: no usable executer named \"Ember\" in "
          "executeObjects",
          "data/skills.json: skills[2].executeObject: no usable executer named \"Ember\" in "
          "executeObjects"}},
        {"a setting of another executer",
         [](Files& f) { f["skills.json"]["executeObjects"][1]["speedIncreaseAmount"] = 0.2; },
         {"data/skills.json: executeObjects[1].speedIncreaseAmount: only ProductSpeedExecuter "
          "reads it",
          "data/skills.json: skills[3].executeObject: no usable executer named \"Purse\" in "
          "executeObjects"}},
        {"production speed without an amount",
         [](Files& f) { f["skills.json"]["executeObjects"][2].erase("speedIncreaseAmount"); },
         {"data/skills.json: executeObjects[2].speedIncreaseAmount: missing required field",
          "data/skills.json: skills[1].executeObject: no usable executer named \"Haste\" in "
          "executeObjects"}},
        {"no free GENERAL skill left for a poor deck",
         [](Files& f) {
             // Takes all three free GENERAL skills out of the count, two by price and one by type.
             // Plunder is GENERAL as well but costs 15, so nothing free is left for a deck with
             // few coins.
             f["skills.json"]["skills"][0]["cost"] = 5;
             f["skills.json"]["skills"][1]["cost"] = 5;
             f["skills.json"]["skills"][2]["monsterType"] = "SKELETON";
         },
         {"data/skills.json: skills: no free GENERAL skill (cost 0) without needsAbility, but a "
          "deck without abilities and few coins needs one to be offered anything"}},
        {"a free skill that needs an ability nobody brings",
         [](Files& f) {
             f["skills.json"]["skills"][0]["cost"] = 5;
             f["skills.json"]["skills"][1]["cost"] = 5;
             // The skill stays free and GENERAL, but needing an ability disqualifies it as the
             // fallback offer. The fixture's monsters have no abilities at all, so nobody brings
             // LIGHTNING and a second message follows.
             f["skills.json"]["skills"][2]["needsAbility"] = "LIGHTNING";
         },
         {"data/skills.json: skills: no free GENERAL skill (cost 0) without needsAbility, but a "
          "deck without abilities and few coins needs one to be offered anything",
          "data/skills.json: skills[2].needsAbility: no monster in monsters.json brings "
          "LIGHTNING (the skill could never be offered)"}},
        {"an ability that is none",
         [](Files& f) { f["skills.json"]["skills"][0]["needsAbility"] = "FROST"; },
         {"data/skills.json: skills[0].needsAbility: unknown ability \"FROST\" (expected "
          "BURNING, POISON, LIGHTNING)"}},
        {"skill of a monster type no monster has",
         [](Files& f) { f["skills.json"]["skills"][4]["monsterType"] = "NAGA"; },
         {"data/skills.json: skills[4].monsterType: no monster in monsters.json is of type NAGA "
          "(the skill could never be offered)"}},
        {"stat raise for GENERAL",
         [](Files& f) { f["skills.json"]["skills"][4]["monsterType"] = "GENERAL"; },
         {"data/skills.json: skills[4].monsterType: a MONSTERSTAT skill raises the card of one "
          "monster type, and GENERAL has no card (name the type it raises)"}},
        {"stat raise without its stat",
         [](Files& f) {
             // Two faults in one record, and both must be reported: a missing statType doesn't
             // keep the loader from checking statAmount.
             f["skills.json"]["skills"][4].erase("statType");
             f["skills.json"]["skills"][4]["statAmount"] = 0;
         },
         {"data/skills.json: skills[4].statType: missing required field",
          "data/skills.json: skills[4].statAmount: must be greater than 0, found 0"}},
        {"fields of the other skill type",
         [](Files& f) {
             // Each skill gets a field that belongs to the other type. Purse is a real executer,
             // so skills[4] is reported for having the field at all and not for an unknown name.
             f["skills.json"]["skills"][3]["statAmount"] = 10;
             f["skills.json"]["skills"][4]["executeObject"] = "Purse";
         },
         {"data/skills.json: skills[3].statAmount: only MONSTERSTAT skills raise a card stat",
          "data/skills.json: skills[4].executeObject: only INGAME skills run an executer"}},
        {"negative skill price",
         [](Files& f) { f["skills.json"]["skills"][4]["cost"] = -3; },
         {"data/skills.json: skills[4].cost: must not be negative, found -3"}},
        {"unknown skill type",
         [](Files& f) { f["skills.json"]["skills"][4]["skillType"] = "PASSIVE"; },
         {"data/skills.json: skills[4].skillType: unknown SkillType \"PASSIVE\" (expected "
          "MONSTERSTAT, INGAME)"}},
        {"two executers of one name",
         [](Files& f) { f["skills.json"]["executeObjects"][2]["name"] = "Ember"; },
         {"data/skills.json: executeObjects[2].name: \"Ember\" is already used by "
          "executeObjects[0]",
          "data/skills.json: skills[1].executeObject: no usable executer named \"Haste\" in "
          "executeObjects"}},
    };
}

// A failed comparison is recorded and the loop goes on, so one run shows all cases that differ.
// The trace adds the case's name to the failure, without which the messages could not be told
// apart. The whole list is compared, so an extra, missing or reordered message fails too.
TEST(DataLoaderTest, EveryBrokenFixtureNamesItsFileAndField) {
    for (const BrokenCase& broken : BrokenCases()) {
        SCOPED_TRACE(broken.name);
        Files files = ValidFiles();
        broken.breakIt(files);
        EXPECT_EQ(Validate(files), broken.expected);
    }
}

// The broken cases mean something only while this holds: any fault in the base set would turn up
// in every one of their lists.
TEST(DataLoaderTest, FixtureBaseIsValid) { EXPECT_THAT(Validate(ValidFiles()), IsEmpty()); }

// The Imp line with one record of each ability: every tier strikes twice, the rare one and up
// also heals, the legendary one calls lightning.
Files WithAbilities() {
    Files files = ValidFiles();
    // Adds the optional abilities section. The catalogue indices are used by the tests below: twin
    // is 0, drain is 1 and storm is 2, so a record appended by a broken case gets index 3. Each
    // key must be listed by at least one monster, which the loop below provides.
    files["monsters.json"]["abilities"] = {
        {{"key", "twin"}, {"ability", "DoubleAttackAbility"}},
        {{"key", "drain"}, {"ability", "LifeStealAttackAbility"}, {"healAmount", 12.5}},
        {{"key", "storm"},
         {"ability", "LightningAbility"},
         {"lightningStrikePrefab",
          {{"explosionRange", 2.5}, {"explosionLayer", {"Enemy", "Castle"}}}}}};
    // Taken after the abilities key was added. An ordered_json object keeps its members in a
    // vector, and adding a key can move them, so a reference taken earlier could point to memory
    // that has been given up.
    Json& monsters = files["monsters.json"]["monsters"];
    for (int t = 0; t < 5; ++t) {
        // Becomes an array with one string, so the keys below can be appended. The record at t = 0
        // ends up with twin alone, t = 2 with twin and drain, and t = 4 with all three in that
        // order.
        Json listed = {"twin"};
        if (t >= 2) listed.push_back("drain");
        if (t == 4) listed.push_back("storm");
        monsters[t]["attackAbilities"] = listed;
    }
    return files;
}

// Checks the concrete class of each record as well as the sharing. The loaded abilities keep the
// order of the catalogue, and a monster's list keeps the order in which it names them.
TEST(DataLoaderTest, AbilityRecordsAreSharedByEveryMonsterThatListsThem) {
    DataDir dir;
    dir.Write(WithAbilities());
    const GameData data = LoadGameData(dir.Path());
    ASSERT_EQ(data.attackAbilities.size(), 3u);
    // The list holds pointers to the common interface IAttackAbility, so the cast is what tells
    // which class the loader created for a name. A null result means a different class.
    EXPECT_NE(dynamic_cast<DoubleAttackAbility*>(data.attackAbilities[0].get()), nullptr);
    auto* drain = dynamic_cast<LifeStealAttackAbility*>(data.attackAbilities[1].get());
    ASSERT_NE(drain, nullptr);
    EXPECT_FLOAT_EQ(drain->healAmount(), 12.5f);
    auto* storm = dynamic_cast<LightningAbility*>(data.attackAbilities[2].get());
    ASSERT_NE(storm, nullptr);
    EXPECT_TRUE(storm->lightningStrikePrefab());
    // One record, one counter, however many monsters list it.
    for (const Monster& m : data.monsters) {
        // Asserted so that an empty list ends the test before its first element is read.
        ASSERT_FALSE(m.attackAbilities.empty());
        // Compares the pointers and not the contents: both must refer to the same object. Two
        // separate records with equal settings would fail here.
        EXPECT_EQ(m.attackAbilities[0], data.attackAbilities[0]);
    }
    EXPECT_EQ(data.monsters[4].attackAbilities,
              (std::vector<std::shared_ptr<IAttackAbility>>{
                  data.attackAbilities[0], data.attackAbilities[1], data.attackAbilities[2]}));
    EXPECT_EQ(data.monsters[1].attackAbilities.size(), 1u);

    // Both are optional: a catalogue without abilities is a plain one.
    EXPECT_THAT(Validate(ValidFiles()), IsEmpty());
}

// The same scheme as the larger table of broken cases, but based on WithAbilities(), since these
// faults need an abilities section to start from.
TEST(DataLoaderTest, BrokenAbilityRecordsNameTheirFileAndField) {
    const std::vector<BrokenCase> cases = {
        {"unknown ability",
         [](Files& f) {
             // No monster lists the key x either, yet just the unknown ability is expected. A
             // record that could not be read is not reported again as unused.
             f["monsters.json"]["abilities"].push_back({{"key", "x"}, {"ability", "Triple"}});
         },
         {"data/monsters.json: abilities[3].ability: unknown ability \"Triple\" (expected "
          "DoubleAttackAbility, LifeStealAttackAbility, LightningAbility)"}},
        {"life steal without its heal",
         [](Files& f) { f["monsters.json"]["abilities"][1].erase("healAmount"); },
         {"data/monsters.json: abilities[1].healAmount: missing required field"}},
        {"a heal on another ability",
         [](Files& f) { f["monsters.json"]["abilities"][0]["healAmount"] = 5; },
         {"data/monsters.json: abilities[0].healAmount: only a LifeStealAttackAbility heals"}},
        {"a strike of no size",
         [](Files& f) {
             f["monsters.json"]["abilities"][2]["lightningStrikePrefab"]["explosionRange"] = 0;
         },
         {"data/monsters.json: abilities[2].lightningStrikePrefab.explosionRange: must be "
          "greater than 0, found 0"}},
        {"a strike on an unknown layer",
         [](Files& f) {
             // Replaces the first of the two layers, Enemy, with a name that doesn't exist. Castle
             // remains valid, so the path ends in [0] and there is a single message.
             f["monsters.json"]["abilities"][2]["lightningStrikePrefab"]["explosionLayer"][0] =
                 "Enemies";
         },
         {"data/monsters.json: abilities[2].lightningStrikePrefab.explosionLayer[0]: unknown "
          "layer \"Enemies\" (expected Default, Monster, Enemy, Castle, Projectile, Volume)"}},
        {"a strike that looks at nothing",
         [](Files& f) {
             // An empty list has the right kind and no wrong names in it, so it needs a rule of
             // its own: the strike would be valid in form and have no effect.
             f["monsters.json"]["abilities"][2]["lightningStrikePrefab"]["explosionLayer"] =
                 Json::array();
         },
         {"data/monsters.json: abilities[2].lightningStrikePrefab.explosionLayer: a strike that "
          "looks at no layer hits nothing"}},
        {"a key used twice",
         [](Files& f) {
             // The monsters do list twin, so the new record at index 3 is reported for the
             // repeated key and not for being unused.
             f["monsters.json"]["abilities"].push_back(
                 {{"key", "twin"}, {"ability", "DoubleAttackAbility"}});
         },
         {"data/monsters.json: abilities[3].key: \"twin\" is already used by abilities[0]"}},
        {"a record nobody lists",
         [](Files& f) {
             // The record itself is in order and its key is new. It is reported because a record
             // that no monster lists would have no effect in the game.
             f["monsters.json"]["abilities"].push_back(
                 {{"key", "spare"}, {"ability", "DoubleAttackAbility"}});
         },
         {"data/monsters.json: abilities[3]: no monster lists \"spare\" in attackAbilities"}},
        {"a key no record has",
         [](Files& f) { f["monsters.json"]["monsters"][0]["attackAbilities"].push_back("gone"); },
         {"data/monsters.json: monsters[0].attackAbilities[1]: no ability with key \"gone\" in "
          "abilities"}},
        {"a record listed twice by one monster",
         [](Files& f) { f["monsters.json"]["monsters"][0]["attackAbilities"].push_back("twin"); },
         {"data/monsters.json: monsters[0].attackAbilities[1]: \"twin\" is listed twice"}},
        {"a list entry that is no key",
         [](Files& f) { f["monsters.json"]["monsters"][0]["attackAbilities"][0] = 3; },
         {"data/monsters.json: monsters[0].attackAbilities[0]: expected the key of an ability, "
          "found 3"}},
    };
    // Starts each round from a new set, so a record appended in one case is gone in the next and
    // index 3 stays right for all of them.
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.name);
        Files files = WithAbilities();
        broken.breakIt(files);
        EXPECT_EQ(Validate(files), broken.expected);
    }
}

// Guards the content of the shipped data and not the loader: an ability or kind of shot that no
// monster uses is valid to load, but would never appear in play.
TEST(DataLoaderTest, TheShippedMonstersUseEveryAbilityAndFireBothKindsOfShot) {
    const GameData data = LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    bool twice = false, steal = false, lightning = false, toxic = false, fire = false;
    for (const Monster& m : data.monsters) {
        for (const auto& ability : m.attackAbilities) {
            // Each flag stays true once a monster has set it, and the cast is skipped from then
            // on. The cast result counts as true when it is not null.
            twice = twice || dynamic_cast<DoubleAttackAbility*>(ability.get());
            steal = steal || dynamic_cast<LifeStealAttackAbility*>(ability.get());
            lightning = lightning || dynamic_cast<LightningAbility*>(ability.get());
        }
        toxic = toxic || m.projectileToxic;
        fire = fire || m.projectileFire;
    }
    EXPECT_TRUE(twice && steal && lightning);
    EXPECT_TRUE(toxic && fire);
}

// A Json object holds a key once, so the repeated field can't be built with the fixtures and has
// to be put into the text by hand.
TEST(DataLoaderTest, FieldWrittenTwiceInOneObjectIsReported) {
    DataDir dir;
    dir.Write(ValidFiles());
    std::string text = Enemies().dump();
    // Replacing zero characters inserts the text before the first "name". The record then reads
    // key, health 1, name, health 100, and the second health is the duplicate that gets reported.
    text.replace(text.find("\"name\""), 0, "\"health\":1,");
    dir.Write("enemies.json", text);
    EXPECT_THAT(ValidateDataDir(dir.Path()),
                ElementsAre("data/enemies.json: enemies[0].health: duplicate field (the later "
                            "one would silently win)"));
}

TEST(DataLoaderTest, SyntaxErrorNamesFileAndPosition) {
    DataDir dir;
    dir.Write(ValidFiles());
    // The closing brace stands where the array's first element should be, and it is the 16th
    // character: the message therefore names monsters[0] and column 16.
    dir.Write("monsters.json", "{\"monsters\": [ }");
    const std::vector<std::string> errors = ValidateDataDir(dir.Path());
    // One message although tuning.json refers to monster ids: with monsters.json unreadable, the
    // references into it are not reported as well. The assertion also protects the access to
    // errors[0].
    ASSERT_EQ(errors.size(), 1u);
    // Just the beginning is compared, since the rest of the text is the JSON parser's own wording.
    EXPECT_THAT(errors[0],
                StartsWith("data/monsters.json: monsters[0]: parse error at line 1, column 16"));
}

// Numbers a double cannot hold are an error of the parser itself, not of a field read; they
// name the file and the field all the same, and the start stops with exit code 2.
TEST(DataLoaderTest, NumbersBeyondADoubleNameFileAndField) {
    struct Case {
        const char* file;
        std::string written;  // replaced by the number
        std::string number;
        std::string expected;
    };
    // The largest double is about 1.8e308, so all three numbers lie outside the range, one of them
    // on the negative side. The third sits inside an array, which shows that the path includes the
    // index.
    const Case cases[] = {
        {"tuning.json", R"("startingEnergy":4)", R"("startingEnergy":1e999)",
         "data/tuning.json: energy.startingEnergy: number overflow parsing '1e999'"},
        {"tuning.json", R"("maxEnergy":10)", R"("maxEnergy":-1e400)",
         "data/tuning.json: energy.maxEnergy: number overflow parsing '-1e400'"},
        {"monsters.json", R"("upgradeCoinValue":[10,20)", R"("upgradeCoinValue":[10,2e308)",
         "data/monsters.json: monsters[0].upgradeCoinValue[1]: number overflow parsing '2e308'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        DataDir dir;
        Files files = ValidFiles();
        dir.Write(files);
        // The numbers can't be stored in a Json value, so they are put into the text. dump()
        // without an indent writes no spaces, and the fragments in the table depend on that.
        std::string text = files[c.file].dump();
        // Finds the first match. For the prices, which all five monsters share, that is the record
        // at index 0, as the expected path says.
        const size_t at = text.find(c.written);
        // Stops the test if a change to the fixtures has removed the fragment. The replace below
        // would otherwise throw for a position past the end, with no hint of the text that was
        // searched.
        ASSERT_NE(at, std::string::npos) << text;
        dir.Write(c.file, text.replace(at, c.written.size(), c.number));
        EXPECT_THAT(ValidateDataDir(dir.Path()), ElementsAre(c.expected));
        // The same file must also fail through the loading path, and as a DataError and not as an
        // exception type of the parser.
        EXPECT_THROW(LoadGameData(dir.Path()), DataError);
    }
}

// Covers a directory with one file gone and a directory that doesn't exist. The second gives one
// message for the directory, named by its last component, and none for the files that would have
// been in it.
TEST(DataLoaderTest, MissingFileAndDirectoryAreReported) {
    DataDir dir;
    dir.Write(ValidFiles());
    // The card costs and starter ids are checked against or within this file, but its absence
    // gives one message and nothing about those rules.
    fs::remove(dir.Path() / "tuning.json");
    EXPECT_THAT(ValidateDataDir(dir.Path()), ElementsAre("data/tuning.json: cannot open file"));
    EXPECT_THAT(ValidateDataDir(dir.Path() / "nothing"), ElementsAre("nothing: no such directory"));
}

TEST(DataLoaderTest, LoadThrowsDataErrorWithEveryMessage) {
    Files files = ValidFiles();
    // Removing any one level leaves five. The empty sound on the next line is a second fault in
    // another file, so the exception has to carry more than the first message.
    files["levels.json"]["levels"].erase(0);
    // An empty name is reported as empty and not as an unknown sound with the list of valid ones.
    files["tuning.json"]["audio"]["cardPurchaseSound"] = "";
    DataDir dir;
    dir.Write(files);
    try {
        LoadGameData(dir.Path());
        // Reached if nothing was thrown; without it the test would pass for a loader that accepts
        // the broken data, because the checks sit in the catch block.
        FAIL() << "broken data loaded";
    } catch (const DataError& error) {
        EXPECT_THAT(error.Messages(),
                    ElementsAre("data/levels.json: levels: expected 6 scripted levels, found 5",
                                "data/tuning.json: audio.cardPurchaseSound: must not be empty"));
        // The exception's text begins with the first message, so a caller that prints just what()
        // still shows a file and a field.
        EXPECT_THAT(error.what(), StartsWith("data/levels.json: levels"));
    }
}

}  // namespace
}  // namespace game
