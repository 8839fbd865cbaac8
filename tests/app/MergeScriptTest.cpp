#include <gtest/gtest.h>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// Shipped records: a line's id is line × 100 + tier + 1.
constexpr int kSkeleton = 101, kSkeletonUncommon = 102, kFishmanUncommon = 202, kNaga = 301;

json Entry(int id, int level, bool equipped) {
    return {{"uniqueId", id}, {"level", level}, {"equipped", equipped}};
}

// A save folder whose collection holds the Naga and the level-0 Skeleton in the deck, an
// UNCOMMON Fishman, and two more Skeletons at levels 4 and 2.
std::filesystem::path ThreeSkeletons() {
    const json collection = {
        {"monsterList",
         {Entry(kNaga, 0, true), Entry(kSkeleton, 0, true), Entry(kFishmanUncommon, 1, false),
          Entry(kSkeleton, 4, false), Entry(kSkeleton, 2, false)}}};
    return SaveWith(
        {{"FirstOpenGame", {{"int", 1}}}, {"Inventory", {{"string", collection.dump()}}}});
}

const json* Owned(const json& state, int id) {
    for (const json& m : state["inventory"]) {
        if (m["id"] == id) return &m;
    }
    return nullptr;
}

TEST(MergeScript, ThreeSkeletonsBecomeOneUncommonAtTheHighestLevelInTheDeckAndOnDisk) {
    ScriptRun run = RunScript(
        {R"({"cmd":"tap","name":"MenuButton_Merge"})", R"({"cmd":"state"})",
         // The Skeleton of the deck first (list index 1, after the Naga), then the two others.
         R"({"cmd":"tap","name":"InventoryCard","index":1})", R"({"cmd":"state"})",
         R"({"cmd":"tap","name":"InventoryCard","index":0})",
         R"({"cmd":"tap","name":"InventoryCard","index":0})", R"({"cmd":"state"})",
         R"({"cmd":"tap","name":"MergeButton"})",
         R"({"cmd":"until","path":"merge.slots.0","equals":null,"maxFrames":300})",
         R"({"cmd":"state"})",
         // The reveal lies over the board until it is tapped away.
         R"({"cmd":"until","path":"reward.closeShown","equals":true,"maxFrames":300})",
         R"({"cmd":"tap","name":"RewardCloseButton"})",
         R"({"cmd":"tap","name":"CloseMergeButton"})", R"({"cmd":"state"})",
         R"({"cmd":"tap","name":"DeckCard","index":1})", R"({"cmd":"state"})"},
        ThreeSkeletons());
    ASSERT_EQ(run.exitCode, 0) << run.stdoutText << run.stderrText;
    ASSERT_EQ(run.replies.size(), 16u);
    EXPECT_EQ(run.replies[11]["clicked"], true);
    EXPECT_EQ(run.replies[12]["clicked"], true);

    const json& opened = run.replies[1]["state"];
    EXPECT_EQ(opened["merge"]["open"], true);
    EXPECT_EQ(opened["ui"]["state"], "MERGEPANEL");
    EXPECT_EQ(opened["ui"]["tab"], "Merge");
    EXPECT_EQ(opened["merge"]["candidates"],
              json({kNaga, kSkeleton, kSkeleton, kSkeleton, kFishmanUncommon}));
    EXPECT_EQ(run.replies[3]["state"]["merge"]["candidates"], json({kSkeleton, kSkeleton}));
    EXPECT_EQ(run.replies[3]["state"]["merge"]["mergeButtonShown"], false);
    const json& full = run.replies[6]["state"]["merge"];
    EXPECT_EQ(full["slots"], json({kSkeleton, kSkeleton, kSkeleton}));
    EXPECT_EQ(full["mergeButtonShown"], true);
    EXPECT_EQ(full["candidates"], json::array());
    EXPECT_EQ(run.replies[7]["clicked"], true);

    // Merged: one UNCOMMON Skeleton at level 4 (shown as 5), equipped, newest of its tier.
    const json& merged = run.replies[9]["state"];
    ASSERT_EQ(merged["inventory"].size(), 3u);
    const json* skeleton = Owned(merged, kSkeletonUncommon);
    ASSERT_TRUE(skeleton);
    EXPECT_EQ((*skeleton)["name"], "Skeleton");
    EXPECT_EQ((*skeleton)["tier"], "UNCOMMON");
    EXPECT_EQ((*skeleton)["level"], 4);
    EXPECT_EQ((*skeleton)["equipped"], true);
    EXPECT_EQ(Owned(merged, kSkeleton), nullptr);
    EXPECT_EQ(merged["merge"]["candidates"], json({kNaga, kFishmanUncommon, kSkeletonUncommon}));
    EXPECT_EQ((*skeleton)["index"], 2);
    EXPECT_EQ(merged["merge"]["mergeButtonShown"], false);
    // The deck follows once the board closes.
    EXPECT_EQ(merged["deck"], json({kNaga, kSkeleton}));

    const json& closed = run.replies[13]["state"];
    EXPECT_EQ(closed["merge"]["open"], false);
    EXPECT_EQ(closed["ui"]["state"], "INVENTORYPANEL");
    EXPECT_EQ(closed["ui"]["tab"], "Collection");  // back to the deck, which the board covered
    EXPECT_EQ(closed["deck"], json({kNaga, kSkeletonUncommon}));
    EXPECT_EQ(run.replies[15]["state"]["detail"]["id"], kSkeletonUncommon);
    EXPECT_EQ(run.replies[15]["state"]["detail"]["levelText"], "Lvl 5");
    EXPECT_EQ(run.replies[15]["state"]["detail"]["tierText"], "UNCOMMON");

    // A restart reads the same collection back.
    const std::string record =
        R"({"monsterList":[{"uniqueId":301,"level":0,"equipped":true},)"
        R"({"uniqueId":202,"level":1,"equipped":false},{"uniqueId":102,"level":4,"equipped":true}]})";
    ScriptRun again = RunScript({R"({"cmd":"state"})"}, run.saveDir);
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    const json& restarted = again.replies[0]["state"];
    EXPECT_EQ(restarted["prefs"]["Inventory"], record);
    EXPECT_EQ(restarted["deck"], json({kNaga, kSkeletonUncommon}));
    ASSERT_EQ(restarted["inventory"].size(), 3u);
    EXPECT_EQ(restarted["inventory"][2]["id"], kSkeletonUncommon);
    const json* reloaded = Owned(restarted, kSkeletonUncommon);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ((*reloaded)["level"], 4);
    EXPECT_EQ((*reloaded)["equipped"], true);
}

}  // namespace
