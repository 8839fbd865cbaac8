/*
 * Checks how owned monsters are turned into a stored text record and back, against an in-memory
 * preference store. Writing saves ids, levels and equipped flags; reading looks the ids up in a
 * catalogue and builds new instances. Records that cannot be read are copied to keys of their own.
 */
#include "collection/CollectionRecord.h"

#include <gtest/gtest.h>

#include "collection/CollectionScene.h"
#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"

using namespace game;

namespace {

class CollectionRecordTest : public ::testing::Test {
  protected:
    CollectionRecordTest() {
        monsters = {game::testing::MakeMonster(3, "Skeleton", TierType::COMMON),
                    game::testing::MakeMonster(8, "Naga", TierType::RARE, {10, 20, 30, 40, 50})};
        // The catalogue points into the monsters vector, which must not grow or be reassigned
        // afterwards.
        for (const Monster& m : monsters) catalogue.push_back(&m);
        platform::Time::ResetForTests();
    }
    // The index is a position in the monsters vector, not an id: Owned(1, ...) yields the monster
    // with id 8.
    MonsterInfoPtr Owned(int index, int level, bool equipped) {
        auto info = std::make_shared<MonsterInfo>();
        info->monster = &monsters[static_cast<std::size_t>(index)];
        info->level = level;
        info->equipped = equipped;
        return info;
    }

    std::vector<Monster> monsters;
    std::vector<const Monster*> catalogue;
    platform::PreferenceStore prefs;  // in memory
    // Declared last because it is built from the two members above it. The catalogue is still
    // empty at that moment and is filled in the constructor's body.
    CollectionRecord record{prefs, catalogue};
};

TEST_F(CollectionRecordTest, AWrittenCollectionReadsBackInOrderAsNewInstances) {
    // The order is the reverse of the catalogue's, so the check shows that the collection's own
    // order is kept.
    const std::vector<MonsterInfoPtr> owned = {Owned(1, 4, false), Owned(0, 0, true)};
    ASSERT_TRUE(record.Write(owned));
    EXPECT_EQ(
        prefs.GetString(SavedKeys::Inventory),
        R"({"monsterList":[{"uniqueId":8,"level":4,"equipped":false},{"uniqueId":3,"level":0,"equipped":true}]})");
    // The write is asked for the end of this frame, not made here.
    EXPECT_EQ(prefs.writeCount(), 0);
    EXPECT_TRUE(prefs.EndFrame());

    CollectionRecord::Loaded loaded = record.Read();
    EXPECT_TRUE(loaded.found);
    EXPECT_FALSE(loaded.damaged);
    ASSERT_EQ(loaded.monsters.size(), 2u);
    EXPECT_NE(loaded.monsters[0], owned[0]);
    EXPECT_EQ(loaded.monsters[0]->monster, &monsters[1]);
    EXPECT_EQ(loaded.monsters[0]->level, 4);
    EXPECT_TRUE(loaded.monsters[1]->equipped);
}

TEST_F(CollectionRecordTest, NothingToWriteLeavesTheStoredRecordAndAsksForNoSave) {
    prefs.SetString(SavedKeys::Inventory, R"({"monsterList":[]})");
    // Settles the SetString above, so the false from EndFrame below speaks only for the two Write
    // calls.
    prefs.Save();
    auto orphan = std::make_shared<MonsterInfo>();  // no definition
    EXPECT_FALSE(record.Write({}));
    // Null entries and entries without a definition are skipped, which leaves nothing to write,
    // just as with an empty list.
    EXPECT_FALSE(record.Write({orphan, nullptr}));
    EXPECT_EQ(prefs.GetString(SavedKeys::Inventory), R"({"monsterList":[]})");
    EXPECT_FALSE(prefs.EndFrame());
}

TEST_F(CollectionRecordTest, NoRecordIsNotFoundAndKeepsNothingAside) {
    CollectionRecord::Loaded loaded = record.Read();
    EXPECT_FALSE(loaded.found);
    EXPECT_FALSE(loaded.damaged);
    EXPECT_TRUE(loaded.monsters.empty());
    EXPECT_EQ(prefs.EntriesAsJson().size(), 0u);
}

TEST_F(CollectionRecordTest, DifferentDamagedRecordsOfOneFrameEachGetAKeyOfTheirOwn) {
    const std::string first = "{\"monsterList\":[{\"uniqueId\":3,";
    // Unlike the first, this text is complete, but id 999 is not in the catalogue, and that also
    // counts as damage.
    const std::string second = R"({"monsterList":[{"uniqueId":999,"level":0,"equipped":true}]})";
    prefs.SetString(SavedKeys::Inventory, first);
    EXPECT_TRUE(record.Read().damaged);
    prefs.SetString(SavedKeys::Inventory, second);
    EXPECT_TRUE(record.Read().damaged);
    // The first again: an identical copy is already kept.
    prefs.SetString(SavedKeys::Inventory, first);
    EXPECT_TRUE(record.Read().damaged);

    const std::string key = std::string(CollectionRecord::kDamagedRecordPrefix) + "0";
    EXPECT_EQ(prefs.GetString(key), first);
    EXPECT_EQ(prefs.GetString(key + "-2"), second);
    // Three damaged reads leave two copies, because the repeated text matches one already kept.
    EXPECT_FALSE(prefs.HasKey(key + "-3"));
}

}  // namespace
