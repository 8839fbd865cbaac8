#include <gtest/gtest.h>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// Shipped records: a line's id is line × 100 + tier + 1.
constexpr int kSkeleton = 101, kSkeletonUncommon = 102, kFishmanUncommon = 202, kNaga = 301;

// Builds one monster in the form the save uses, where the id is called `uniqueId`; the state
// replies call it `id`.
json Entry(int id, int level, bool equipped) {
    return {{"uniqueId", id}, {"level", level}, {"equipped", equipped}};
}

// A save folder whose collection holds the Naga and the level-0 Skeleton in the deck, an
// UNCOMMON Fishman, and two more Skeletons at levels 4 and 2.
std::filesystem::path ThreeSkeletons() {
    // The order differs on purpose from what the board shows: the Fishman stands before two
    // Skeletons here, yet the board lists it last, after the COMMON monsters.
    const json collection = {
        {"monsterList",
         {Entry(kNaga, 0, true), Entry(kSkeleton, 0, true), Entry(kFishmanUncommon, 1, false),
          Entry(kSkeleton, 4, false), Entry(kSkeleton, 2, false)}}};
    // The collection is stored as a string preference, so it is JSON text inside the JSON of the
    // save and needs dump().
    return SaveWith(
        {{"FirstOpenGame", {{"int", 1}}}, {"Inventory", {{"string", collection.dump()}}}});
}

// Gives the first monster with this id, or null when there is none. The pointer leads into
// `state`, so the reply must outlive it.
const json* Owned(const json& state, int id) {
    for (const json& m : state["inventory"]) {
        if (m["id"] == id) return &m;
    }
    return nullptr;
}

TEST(MergeScript, ThreeSkeletonsBecomeOneUncommonAtTheHighestLevelInTheDeckAndOnDisk) {
    ScriptRun run =
        RunScript({R"({"cmd":"tap","name":"MenuButton_Merge"})", R"({"cmd":"state"})",
                   // The Skeleton of the deck first (list index 1, after the Naga), then the two
                   // others, the first cards the board then takes.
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

TEST(MergeScript, TheListKeepsItsPlacesCountsEachKindAndTheBoardPreviewsItsResult) {
    ScriptRun run =
        RunScript({R"({"cmd":"tap","name":"MenuButton_Merge"})", R"({"cmd":"state"})",
                   R"({"cmd":"tap","name":"InventoryCard","index":3})", R"({"cmd":"state"})",
                   // The Naga, which cannot join a Skeleton, and the gap the Skeleton left keep
                   // their places, but they are no cards of the list by name and answer no tap.
                   R"({"cmd":"tap","name":"MergePlace","index":0})",
                   R"({"cmd":"tap","name":"MergePlace","index":1})",
                   // The list's cards are what the board takes, in order: the two other Skeletons.
                   R"({"cmd":"tap","name":"InventoryCard","index":0})",
                   R"({"cmd":"tap","name":"InventoryCard","index":0})", R"({"cmd":"state"})",
                   R"({"cmd":"tap","name":"MergeButton"})",
                   R"({"cmd":"until","path":"reward.closeShown","equals":true,"maxFrames":300})",
                   R"({"cmd":"state"})"},
                  ThreeSkeletons());
    ASSERT_EQ(run.replies.size(), 12u) << run.stdoutText << run.stderrText;

    const json& opened = run.replies[1]["state"]["merge"];
    // One Naga, three Skeletons, one UNCOMMON Fishman: each card says how many of its kind.
    const json places = {{{"id", kNaga}, {"held", 1}, {"offered", true}},
                         {{"id", kSkeleton}, {"held", 3}, {"offered", true}},
                         {{"id", kSkeleton}, {"held", 3}, {"offered", true}},
                         {{"id", kSkeleton}, {"held", 3}, {"offered", true}},
                         {{"id", kFishmanUncommon}, {"held", 1}, {"offered", true}}};
    EXPECT_EQ(opened["places"], places);
    EXPECT_EQ(opened["candidateIndices"], json({0, 1, 2, 3, 4}));
    EXPECT_EQ(opened["preview"], nullptr);

    // The level-2 Skeleton on the board: its place stays, empty; the others keep theirs.
    const json& one = run.replies[3]["state"];
    EXPECT_EQ(one["merge"]["places"][3], nullptr);
    EXPECT_EQ(one["merge"]["places"][0]["offered"], false);
    EXPECT_EQ(one["merge"]["places"][4]["offered"], false);
    EXPECT_EQ(one["merge"]["candidates"], json({kSkeleton, kSkeleton}));
    EXPECT_EQ(one["merge"]["candidateIndices"], json({0, 1}));
    EXPECT_EQ(
        one["merge"]["preview"],
        json({{"id", kSkeletonUncommon}, {"name", "Skeleton"}, {"tierText", "UNCOMMON  Lvl 3"}}));
    EXPECT_EQ(one["merge"]["needText"], "2 more to pick");
    EXPECT_EQ(one["inventory"][4]["index"], nullptr);  // on the board, not in the list
    EXPECT_EQ(one["inventory"][3]["index"], 1);

    for (std::size_t i : {4u, 5u}) {
        EXPECT_EQ(run.replies[i]["clicked"], false) << i;
        EXPECT_EQ(run.replies[i]["reason"], "not interactable") << i;
    }
    const json& full = run.replies[8]["state"]["merge"];
    EXPECT_EQ(full["slots"], json({kSkeleton, kSkeleton, kSkeleton}));
    EXPECT_EQ(full["preview"]["tierText"], "UNCOMMON  Lvl 5");
    EXPECT_EQ(full["needText"], "");
    EXPECT_EQ(full["mergeButtonShown"], true);

    // The reveal says what happened, in the designer's words.
    const json& reward = run.replies[11]["state"]["reward"];
    EXPECT_EQ(reward["title"], ShippedJson("tuning.json")["merge"]["mergedMonsterText"]);
    EXPECT_EQ(reward["name"], "Skeleton");
    EXPECT_EQ(reward["tier"], "UNCOMMON");
}

}  // namespace
