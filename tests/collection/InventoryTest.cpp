/*
 * Checks how the player's monster collection is loaded from the preference store, repaired and
 * saved back, on a home screen that can be launched and relaunched over a temporary folder. Many
 * tests put a raw record into the store first and then call Launch(), which reads it and fills the
 * collection, the deck and the card list. Results are read in two places: store() is the running
 * game's copy in memory, while SavedString() reads the disk, which is written at the end of a
 * frame or at quit. Where a load would lose content, the original text must turn up under a
 * separate numbered key.
 */
#include "collection/Inventory.h"

#include <gtest/gtest.h>

#include "collection/CollectionScene.h"
#include "core/SavedKeys.h"

using namespace game;
using game::testing::CollectionScene;

namespace {

// What a first launch has to write: both starters at level 0 and only the first equipped. It is
// compared as raw text, so key order and spacing matter.
constexpr const char* kStarters =
    R"({"monsterList":[{"uniqueId":3,"level":0,"equipped":true},{"uniqueId":7,"level":0,"equipped":false}]})";

class InventoryTest : public ::testing::Test {
  protected:
    // A store that already went through a first launch and holds `record`.
    void Stored(const std::string& record) {
        // Without this mark the launch would count as the first one and replace the record with
        // the starters. Both values stay in memory, so no file exists until something asks for a
        // save.
        home.store().SetInt(SavedKeys::FirstOpenGame, 1);
        home.store().SetString(SavedKeys::Inventory, record);
    }
    std::vector<std::string> DamagedKeys() {
        std::vector<std::string> keys;
        // Kept in a named variable because items() only refers to the json object, which has to
        // outlive the loop.
        const nlohmann::json entries = home.store().EntriesAsJson();
        for (const auto& [key, value] : entries.items()) {
            if (key.rfind(Inventory::kDamagedRecordPrefix, 0) == 0) keys.push_back(key);
        }
        return keys;
    }
    CollectionScene home;
};

TEST_F(InventoryTest, FirstLaunchSeedsTheStartersSavesThemAndEquipsTheFirst) {
    home.Launch();
    EXPECT_EQ(home.store().GetInt(SavedKeys::FirstOpenGame, 0), 1);
    EXPECT_EQ(home.store().GetString(SavedKeys::Inventory), kStarters);
    // Saved to disk, byte for byte.
    EXPECT_EQ(home.SavedString(SavedKeys::Inventory), kStarters);
    EXPECT_EQ(home.DeckIds(), std::vector<int>{3});
    EXPECT_EQ(home.slot(0).equippedMonsterId, 3);
    // An equipped monster is shown in the deck and left out of the list, so only the second
    // starter remains here.
    EXPECT_EQ(home.ListedIds(), std::vector<int>{7});
    EXPECT_TRUE(home.inventory().inventoryLoaded);
}

TEST_F(InventoryTest, LaterLaunchRestoresTheRecordAndSavesItBackUnchanged) {
    const std::string record =
        R"({"monsterList":[{"uniqueId":8,"level":2,"equipped":false},{"uniqueId":3,"level":0,"equipped":true},{"uniqueId":7,"level":1,"equipped":false}]})";
    Stored(record);
    home.Launch();
    // This reference ends with the scene, which Relaunch() replaces, so the last check below
    // fetches the inventory again.
    const auto& owned = home.inventory().monsterInfos;
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0]->monster, home.ById(8));
    EXPECT_EQ(owned[0]->level, 2);
    EXPECT_EQ(owned[2]->level, 1);
    EXPECT_TRUE(owned[1]->equipped);
    EXPECT_EQ(home.DeckIds(), std::vector<int>{3});
    // No seeding, and nothing written on the way in.
    EXPECT_FALSE(home.SavedFileExists());

    home.inventory().SaveInventory();
    home.scene->Step();  // the store writes at the end of a frame
    EXPECT_EQ(home.SavedString(SavedKeys::Inventory), record);
    home.Relaunch();
    EXPECT_EQ(home.store().GetString(SavedKeys::Inventory), record);
    EXPECT_EQ(home.inventory().monsterInfos.size(), 3u);
}

// Saving with no monsters must do nothing at all: writing the empty list would overwrite the last
// good record, here the starters.
TEST_F(InventoryTest, AnEmptyCollectionIsNeverWrittenAndMakesNoSave) {
    Stored(kStarters);
    home.Launch();
    home.inventory().monsterInfos.clear();
    home.inventory().SaveInventory();
    home.scene->Step();
    EXPECT_EQ(home.store().GetString(SavedKeys::Inventory), kStarters);
    EXPECT_FALSE(home.SavedFileExists());
}

// These records parse without error, so what counts is whether the player has anything to use. A
// negative level hides a monster from the list; if none is listed and none is equipped, the
// starters are appended behind the stored monsters, as in {8, 9, 3, 7}. One equipped monster is
// enough to leave the record alone, even if it is hidden.
TEST_F(InventoryTest, ARecordWithNothingToPlayWithIsKeptAsideAndTheStartersJoinIt) {
    struct Case {
        const char* stored;
        bool keptAside;
        std::vector<int> owned;   // the collection after the load
        std::vector<int> listed;  // what the list shows
        std::vector<int> deck;
    };
    const Case cases[] = {
        // Nothing to see and nothing to field: without gems the game could never go on.
        {R"({"monsterList":[]})", true, {3, 7}, {7}, {3}},
        {R"({"monsterList":[{"uniqueId":8,"level":-1,"equipped":false},{"uniqueId":9,"level":-5,"equipped":false}]})",
         true,
         {8, 9, 3, 7},
         {7},
         {3}},
        // A hidden monster in the deck still fights: the record is used as it is.
        {R"({"monsterList":[{"uniqueId":8,"level":-1,"equipped":true},{"uniqueId":9,"level":-5,"equipped":false}]})",
         false,
         {8, 9},
         {},
         {8}},
    };
    for (const Case& c : cases) {
        // A new scene per case has its own folder, so no case sees the keys of another. The
        // fixture's own scene is not launched here.
        CollectionScene fresh;
        fresh.store().SetInt(SavedKeys::FirstOpenGame, 1);
        fresh.store().SetString(SavedKeys::Inventory, c.stored);
        ::testing::internal::CaptureStderr();
        fresh.Launch();
        const std::string err = ::testing::internal::GetCapturedStderr();

        std::vector<int> ids;
        for (const MonsterInfoPtr& m : fresh.inventory().monsterInfos)
            ids.push_back(m->monster->monsterID);
        EXPECT_EQ(ids, c.owned) << c.stored;
        EXPECT_EQ(fresh.ListedIds(), c.listed) << c.stored;
        EXPECT_EQ(fresh.DeckIds(), c.deck) << c.stored;

        // Numbering starts at 0, so the first record kept aside in a new store has this key.
        const std::string aside = Inventory::kDamagedRecordPrefix + std::to_string(0);
        if (c.keptAside) {
            EXPECT_EQ(fresh.SavedString(aside), c.stored);
            EXPECT_NE(err.find("no monster to play with"), std::string::npos) << err;
            EXPECT_NE(err.find(aside), std::string::npos) << err;
            // What the player now owns is the record, so the next launch is clean.
            fresh.Relaunch();
            EXPECT_EQ(fresh.DeckIds(), c.deck) << c.stored;
            ids.clear();
            for (const MonsterInfoPtr& m : fresh.inventory().monsterInfos)
                ids.push_back(m->monster->monsterID);
            EXPECT_EQ(ids, c.owned) << c.stored;
        } else {
            EXPECT_FALSE(fresh.store().HasKey(aside)) << c.stored;
            EXPECT_EQ(err.find("kept as"), std::string::npos) << err;
        }
    }
}

TEST_F(InventoryTest, ADamagedRecordIsKeptAsideAndTheSoundPartIsKept) {
    struct Case {
        const char* stored;
        std::vector<int> kept;  // the collection after the load
    };
    const Case cases[] = {
        // Nothing sound: the player starts over with the starters.
        {"{\"monsterList\":[{\"uniqueId\":3,", {3, 7}},
        {R"({"monsterList":7})", {3, 7}},
        {R"([1,2,3])", {3, 7}},
        {R"({"monsterList":[{"uniqueId":999,"level":0,"equipped":true}]})", {3, 7}},
        // Some sound entries: they stay, in order.
        {R"({"monsterList":[{"uniqueId":8,"level":1,"equipped":false},{"uniqueId":999,"level":0,"equipped":true},{"uniqueId":3,"level":0,"equipped":true}]})",
         {8, 3}},
        {R"({"monsterList":[{"uniqueId":"8","level":1,"equipped":false},{"uniqueId":9,"level":2,"equipped":false},{"uniqueId":7,"level":0.5,"equipped":true}]})",
         {9}},
    };
    for (const Case& c : cases) {
        CollectionScene fresh;
        fresh.store().SetInt(SavedKeys::FirstOpenGame, 1);
        fresh.store().SetString(SavedKeys::Inventory, c.stored);
        fresh.Launch();

        std::vector<int> ids;
        for (const MonsterInfoPtr& m : fresh.inventory().monsterInfos)
            ids.push_back(m->monster->monsterID);
        EXPECT_EQ(ids, c.kept) << c.stored;
        // The original text survives under its own key, on disk too.
        const std::string aside = Inventory::kDamagedRecordPrefix + std::to_string(0);
        EXPECT_EQ(fresh.SavedString(aside), c.stored);
        // The record now holds what was sound, so the next load is clean.
        Inventory::MonsterSerialization repaired;
        // The expected record is built from the loaded collection, so the comparison shows that
        // memory and disk agree after the repair.
        for (const MonsterInfoPtr& m : fresh.inventory().monsterInfos)
            repaired.monsterList.push_back({m->monster->monsterID, m->level, m->equipped});
        EXPECT_EQ(fresh.SavedString(SavedKeys::Inventory), repaired.ToJson()) << c.stored;
    }
}

// The stored level and the level used for lookups are separate: level keeps the number from the
// record, even at the ends of the int range, and TableLevel() limits it to 0 to 2. Writing the
// limited value back would change the player's record.
TEST_F(InventoryTest, ALevelOutsideTheTableIsKeptAsStoredAndReadClampedToIt) {
    // The catalogue's monsters have three levels, 0 to 2.
    const std::string stored =
        R"({"monsterList":[{"uniqueId":3,"level":2147483647,"equipped":true},{"uniqueId":7,"level":-1,"equipped":false},{"uniqueId":8,"level":-2147483648,"equipped":false},{"uniqueId":9,"level":2,"equipped":false},{"uniqueId":10,"level":50,"equipped":false}]})";
    Stored(stored);
    home.Launch();
    const auto& owned = home.inventory().monsterInfos;
    ASSERT_EQ(owned.size(), 5u);
    const std::vector<std::pair<int, int>> levels = {
        {2147483647, 2}, {-1, 0}, {-2147483648, 0}, {2, 2}, {50, 2}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(owned[i]->level, levels[i].first) << i;
        EXPECT_EQ(owned[i]->TableLevel(), levels[i].second) << i;
    }
    // A negative level keeps its monster out of the list; a level past the table does not.
    EXPECT_EQ(home.ListedIds(), (std::vector<int>{10, 9}));
    EXPECT_EQ(home.DeckIds(), std::vector<int>{3});
    // Cards read the highest level there is.
    ASSERT_NE(home.slot(0).myCopyMonsterSlot.Get(), nullptr);
    // The label is the limited level plus one: 2147483647 is read as 2 and shown as 3.
    EXPECT_EQ(home.slot(0).myCopyMonsterSlot->levelText->text, "Lvl 3");
    // Nothing was wrong with the record: nothing is kept aside, and a save writes it back as
    // it was.
    EXPECT_TRUE(DamagedKeys().empty());
    home.inventory().SaveInventory();
    home.scene->Step();
    EXPECT_EQ(home.SavedString(SavedKeys::Inventory), stored);
    home.Relaunch();
    EXPECT_EQ(home.inventory().monsterInfos[1]->level, -1);
    EXPECT_EQ(home.SavedString(SavedKeys::Inventory), stored);
}

TEST_F(InventoryTest, ARecordThatCannotBeRepairedIsKeptAsideOnlyOnce) {
    // Removes ids 3 and 7, so ById() gives null for both starters and nothing can be seeded. It
    // has to happen before Launch(), because the scene then stores pointers to the elements of
    // this vector.
    home.catalogue.erase(home.catalogue.begin(), home.catalogue.begin() + 2);  // no starters
    const std::string stored = "not json";
    Stored(stored);
    home.Launch();
    EXPECT_TRUE(home.inventory().monsterInfos.empty());
    home.Relaunch();
    // Together with the launch and the relaunch this makes three loads of the same text. They must
    // share one kept copy, and the record itself stays as it was because an empty collection is
    // not saved.
    home.scene->RequestReload();
    home.scene->Step(2);
    ASSERT_EQ(DamagedKeys().size(), 1u);
    EXPECT_EQ(home.store().GetString(DamagedKeys()[0]), stored);
    EXPECT_EQ(home.store().GetString(SavedKeys::Inventory), stored);
}

TEST_F(InventoryTest, ACollectionFoundOnAFirstLaunchIsKeptAsideBeforeTheStartersReplaceIt) {
    struct Case {
        const char* stored;
        bool keptAside;
    };
    const Case cases[] = {
        // A save from another device, or a store that lost only "FirstOpenGame".
        {R"({"monsterList":[{"uniqueId":8,"level":3,"equipped":true},{"uniqueId":11,"level":1,"equipped":false}]})",
         true},
        {"{\"monsterList\":[{\"uniqueId\":8,", true},
        // Nothing in it to lose.
        {R"({"monsterList":[]})", false},
    };
    for (const Case& c : cases) {
        CollectionScene fresh;
        // FirstOpenGame is left unset on purpose, so the launch seeds the starters over whatever
        // is stored. A cut-off text is kept as well, since it may still hold something, while an
        // empty list is dropped without a message.
        fresh.store().SetString(SavedKeys::Inventory, c.stored);
        ::testing::internal::CaptureStderr();
        fresh.Launch();
        const std::string err = ::testing::internal::GetCapturedStderr();

        // The first launch goes on as always: the mark, the starters, the first one equipped.
        EXPECT_EQ(fresh.store().GetInt(SavedKeys::FirstOpenGame, 0), 1) << c.stored;
        EXPECT_EQ(fresh.SavedString(SavedKeys::Inventory), kStarters) << c.stored;
        EXPECT_EQ(fresh.DeckIds(), std::vector<int>{3}) << c.stored;

        const std::string aside = Inventory::kReplacedRecordPrefix + std::to_string(0);
        if (c.keptAside) {
            EXPECT_EQ(fresh.SavedString(aside), c.stored);
            EXPECT_NE(err.find("first launch"), std::string::npos) << err;
            EXPECT_NE(err.find(aside), std::string::npos) << err;
        } else {
            EXPECT_FALSE(fresh.store().HasKey(aside)) << c.stored;
            EXPECT_EQ(err, "");
        }
        // The starters are not damage, and the next launch finds nothing more to keep.
        fresh.Relaunch();
        EXPECT_EQ(fresh.store().GetString(SavedKeys::Inventory), kStarters);
        std::vector<std::string> asideKeys;
        const nlohmann::json entries = fresh.store().EntriesAsJson();
        for (const auto& [key, value] : entries.items()) {
            // Matches by the common start of the key, so a further copy under another number would
            // show up too. The live record's own key must not match.
            if (key.rfind("Inventory.", 0) == 0) asideKeys.push_back(key);
        }
        EXPECT_EQ(asideKeys,
                  c.keptAside ? std::vector<std::string>{aside} : std::vector<std::string>{})
            << c.stored;
    }
}

TEST_F(InventoryTest, ListShowsUnequippedMonstersByTierThenByAge) {
    Stored(
        R"({"monsterList":[{"uniqueId":11,"level":0,"equipped":false},{"uniqueId":8,"level":0,"equipped":false},{"uniqueId":10,"level":0,"equipped":false},{"uniqueId":3,"level":0,"equipped":true},{"uniqueId":9,"level":0,"equipped":false},{"uniqueId":7,"level":0,"equipped":false}]})");
    home.Launch();
    // Age is the position in the record, not the id: 10 and 7 share a tier, and 10 is stored
    // earlier, so it comes first. Then follow 9, 8 and 11 by rising tier.
    EXPECT_EQ(home.ListedIds(), (std::vector<int>{10, 7, 9, 8, 11}));
    EXPECT_EQ(home.inventory().spawnedMonsterSlots.size(), 5u);
}

TEST_F(InventoryTest, AddItemAppendsAndRebuildsTheListWithoutSaving) {
    home.Launch();
    MonsterInfoPtr added = home.inventory().AddItem(home.ById(9), 1, false);
    ASSERT_TRUE(added);
    EXPECT_EQ(home.inventory().monsterInfos.back(), added);
    EXPECT_EQ(home.ListedIds(), (std::vector<int>{7, 9}));
    EXPECT_EQ(home.store().GetString(SavedKeys::Inventory), kStarters);
    // A null monster is refused with a null result, and the collection keeps its size of three.
    EXPECT_FALSE(home.inventory().AddItem(nullptr, 0, false));
    EXPECT_EQ(home.inventory().monsterInfos.size(), 3u);
}

TEST_F(InventoryTest, MergedAwayMonstersAreMatchedByIdentity) {
    home.Launch();
    Inventory& inventory = home.inventory();
    MonsterInfoPtr first = inventory.monsterInfos[0];
    // Same content as the second monster but another object. Only the pointer counts, so the real
    // 7 stays although its copy is on the removal list.
    auto lookalike = std::make_shared<MonsterInfo>(*inventory.monsterInfos[1]);
    inventory.RemoveMergedItemsFromList({first, lookalike});
    ASSERT_EQ(inventory.monsterInfos.size(), 1u);
    EXPECT_EQ(inventory.monsterInfos[0]->monster->monsterID, 7);
}

TEST_F(InventoryTest, TheCollectionReachesTheStoreAtBattleStartAndAtQuit) {
    home.Launch();
    home.inventory().monsterInfos[1]->level = 3;
    // Changing a monster in memory does not touch the store; GameStart() below is what triggers
    // the save.
    EXPECT_EQ(home.store().GetString(SavedKeys::Inventory), kStarters);
    GameManager::Instance()->GameStart();
    home.scene->Step();  // the store writes at the end of a frame
    EXPECT_NE(home.SavedString(SavedKeys::Inventory).find(R"({"uniqueId":7,"level":3,)"),
              std::string::npos);

    // AddItem() does not save, so the third monster can only survive the relaunch through the save
    // made at quit.
    home.inventory().AddItem(home.ById(11), 0, false);
    home.Relaunch();
    EXPECT_EQ(home.inventory().monsterInfos.size(), 3u);
}

TEST_F(InventoryTest, DisablingTakesTheCardsAwayAndEnablingShowsThemAgain) {
    home.Launch();
    Inventory& inventory = home.inventory();
    // The cards and the list of spawned slots must go together, or the inventory would hold on to
    // cards that are gone. The collection itself stays, and enabling rebuilds the cards from it.
    inventory.gameObject().SetActive(false);
    EXPECT_TRUE(home.ListedIds().empty());
    EXPECT_TRUE(inventory.spawnedMonsterSlots.empty());
    inventory.gameObject().SetActive(true);
    EXPECT_EQ(home.ListedIds(), std::vector<int>{7});
}

}  // namespace
