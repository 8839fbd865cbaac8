/*
 * Plays whole runs of the game from lists of JSON commands and judges the sounds by the play
 * counters in the state replies. Each test puts state commands around the stretch it cares about,
 * and the counter of the earlier reply is taken from that of the later one, so what sounded before
 * doesn't count. The difference is then held to a range for each sound. A reply is found by the
 * position of its command in the list, so adding or removing a command shifts the indices used
 * below it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// Shipped records: a line's id is line × 100 + tier + 1.
constexpr int kSkeleton = 101, kNaga = 301;

// How often `key` was played between two state replies.
std::uint64_t Between(const ScriptRun& run, std::size_t from, std::size_t to,
                      const std::string& key) {
    // The subtraction is unsigned, so `from` must be the earlier reply; swapped, a counter that
    // had grown would wrap to a huge number. Both replies must come from a state command and list
    // the key, because a const json can't add a missing one.
    return run.replies[to]["state"]["sounds"][key].get<std::uint64_t>() -
           run.replies[from]["state"]["sounds"][key].get<std::uint64_t>();
}

// Both bounds are inclusive: {1, 1} means exactly once, {0, 0} means the sound must stay silent.
struct Heard {
    const char* key;
    std::uint64_t least, most;
};

// Uses EXPECT, so one run reports all the sounds that are out of range, each by its key.
void ExpectHeard(const ScriptRun& run, std::size_t from, std::size_t to,
                 std::initializer_list<Heard> table) {
    for (const Heard& h : table) {
        const std::uint64_t n = Between(run, from, to, h.key);
        EXPECT_GE(n, h.least) << h.key;
        EXPECT_LE(n, h.most) << h.key;
    }
}

// Stands for "no fixed upper count", yet is low enough to fail a difference that wrapped below
// zero.
constexpr std::uint64_t kMany = 1'000'000;

TEST(SoundScript, AWonBattleSoundsItsCardsBlowsShotsKillsCoinsWavesOfferAndVictory) {
    // The two starters: a melee Skeleton and a ranged Naga.
    ScriptRun run = RunScript({R"({"cmd":"state"})", R"({"cmd":"tap","name":"BattleButton"})",
                               R"({"cmd":"autoplay","on":true,"scope":"battle"})",
                               R"({"cmd":"until","path":"battle.result","equals":"victory",)"
                               R"("maxFrames":30000})",
                               R"({"cmd":"state"})"});
    ASSERT_EQ(run.exitCode, 0) << run.stdoutText << run.stderrText;
    ASSERT_EQ(run.replies.size(), 5u);
    // The home screen's music from the first frame on.
    EXPECT_EQ(run.replies[0]["state"]["sounds"]["music_home"], 1);
    EXPECT_EQ(run.replies[0]["state"]["sounds"]["music_battle"], 0);
    // Counts from before the battle button to after the victory, so the tap and the single start
    // of the battle music both fall inside.
    ExpectHeard(run, 0, 4,
                {{"button_tap", 1, kMany},
                 {"music_battle", 1, 1},
                 {"deploy", 1, kMany},
                 {"wave_start", 2, kMany},
                 {"melee_hit", 1, kMany},
                 {"ranged_shot", 1, kMany},
                 {"death", 1, kMany},
                 {"skill_offer", 1, kMany},
                 {"victory", 1, 1},
                 {"defeat", 0, 0}});
    // One death and one coin for every kill.
    const json& end = run.replies[4]["state"];
    // A lower bound only: more coin sounds than kills would pass, fewer would not.
    EXPECT_GE(Between(run, 0, 4, "coin"), end["battle"]["kills"].get<std::uint64_t>());
}

TEST(SoundScript, ALostBattleSoundsTheCastlesHitsAndTheDefeat) {
    // Neither autoplay nor a deploy command is sent, so the castle stands alone and falls; the {0,
    // 0} for "deploy" below confirms that no card was played.
    ScriptRun run = RunScript({R"({"cmd":"state"})", R"({"cmd":"tap","name":"BattleButton"})",
                               R"({"cmd":"until","path":"battle.result","equals":"defeat",)"
                               R"("maxFrames":30000})",
                               R"({"cmd":"state"})"});
    ASSERT_EQ(run.exitCode, 0) << run.stdoutText << run.stderrText;
    ExpectHeard(run, 0, 3,
                {{"castle_hit", 1, kMany},
                 {"wave_start", 1, kMany},
                 {"defeat", 1, 1},
                 {"victory", 0, 0},
                 {"deploy", 0, 0}});
}

TEST(SoundScript, TheHomeScreenSoundsTapsLevelUpsPacksAndMerges) {
    // Three Skeletons of level 0, one in the deck and two spare, give the merge its material.
    const json collection = {{"monsterList",
                              {{{"uniqueId", kNaga}, {"level", 0}, {"equipped", true}},
                               {{"uniqueId", kSkeleton}, {"level", 0}, {"equipped", true}},
                               {{"uniqueId", kSkeleton}, {"level", 0}, {"equipped", false}},
                               {{"uniqueId", kSkeleton}, {"level", 0}, {"equipped", false}}}}};
    // The state commands at 0, 4, 8 and 17 cut the run into a level-up, a pack and a merge. The
    // gems in the save pay for the first two. The `until` waits for the first merge slot to empty,
    // so the last snapshot comes after the merge.
    ScriptRun run = RunScript(
        {R"({"cmd":"state"})", R"({"cmd":"tap","name":"MenuButton_Collection"})",
         R"({"cmd":"tap","name":"DeckCard","index":0})", R"({"cmd":"tap","name":"LevelUpButton"})",
         R"({"cmd":"state"})", R"({"cmd":"tap","name":"CloseDetailButton"})",
         R"({"cmd":"tap","name":"MenuButton_Shop"})", R"({"cmd":"tap","name":"BuyMonsterButton"})",
         R"({"cmd":"state"})", R"({"cmd":"seconds","s":1})",
         R"({"cmd":"tap","name":"RewardCloseButton"})",
         R"({"cmd":"tap","name":"MenuButton_Merge"})",
         R"({"cmd":"tap","name":"InventoryCard","index":1})",
         R"({"cmd":"tap","name":"InventoryCard","index":0})",
         R"({"cmd":"tap","name":"InventoryCard","index":0})",
         R"({"cmd":"tap","name":"MergeButton"})",
         R"({"cmd":"until","path":"merge.slots.0","equals":null,"maxFrames":300})",
         R"({"cmd":"state"})"},
        SaveWith({{"FirstOpenGame", {{"int", 1}}},
                  {"gems", {{"float", 5000.0}}},
                  {"Inventory", {{"string", collection.dump()}}}}));
    ASSERT_EQ(run.exitCode, 0) << run.stdoutText << run.stderrText;
    ASSERT_EQ(run.replies.size(), 18u);
    // Each sound must fall in its own stretch and be silent in a neighbouring one, so one played
    // late or twice shows up.
    ExpectHeard(run, 0, 4, {{"level_up", 1, 1}, {"button_tap", 2, kMany}, {"pack_open", 0, 0}});
    ExpectHeard(run, 4, 8, {{"pack_open", 1, 1}, {"level_up", 0, 0}});
    ExpectHeard(run, 8, 17, {{"merge", 1, 1}, {"pack_open", 0, 0}});
}

}  // namespace
