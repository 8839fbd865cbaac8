// The replays the window keeps of its last battles: three files at most, the newest first,
// each a whole replay that plays back with every hash equal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "TestFiles.h"
#include "app/AutomationSession.h"
#include "app/BattleReplays.h"
#include "app/Game.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ShippedGame.h"
#include "data/DataFingerprint.h"
#include "platform/Time.h"

namespace {

using game::BattleReplays;
using testing_support::FreshDir;
using testing_support::ReadFile;

// Five texts push the limit twice: after "three" the files hold three, two, one; "four" drops
// "one" and "five" drops "two".
TEST(BattleReplays, KeepsTheLastThreeNewestFirst) {
    const auto folder = FreshDir("kept");
    BattleReplays kept(folder);
    std::string error;
    for (const char* text : {"one", "two", "three", "four", "five"}) {
        ASSERT_TRUE(kept.Keep(text, error)) << error;
    }
    EXPECT_EQ(ReadFile(folder / "battle-1.replay"), "five");
    EXPECT_EQ(ReadFile(folder / "battle-2.replay"), "four");
    EXPECT_EQ(ReadFile(folder / "battle-3.replay"), "three");
    // Counting the directory entries also catches a leftover under some other name, which the
    // three reads above would miss.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3);
    std::filesystem::remove_all(folder);
}

// Whatever a crash (or anyone) left under the temporary name, even a FIFO that would hold an
// open for ever, the battle is kept whole.
TEST(BattleReplays, WhatLiesUnderTheTemporaryNameIsReplaced) {
    const auto folder = FreshDir("kept-temp");
    const auto temp = folder / (BattleReplays::FileName(1) + ".tmp");
    BattleReplays kept(folder);
    std::string error;
    std::ofstream(temp) << "a torn replay from a crash";
    ASSERT_TRUE(kept.Keep("one", error)) << error;
    ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0);
    // Held open both ways, so that should the FIFO ever be opened again, the open returns and
    // the test fails instead of hanging.
    const int held = ::open(temp.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    const bool keptTwo = kept.Keep("two", error);
    ::close(held);
    ASSERT_TRUE(keptTwo) << error;
    ASSERT_TRUE(std::filesystem::is_regular_file(folder / "battle-1.replay"));
    EXPECT_EQ(ReadFile(folder / "battle-1.replay"), "two");
    EXPECT_EQ(ReadFile(folder / "battle-2.replay"), "one");
    EXPECT_FALSE(std::filesystem::exists(temp));
    std::filesystem::remove_all(folder);
}

// The path must not exist on the machine running the test. The message has to name the folder, so
// that a user can tell which one failed.
TEST(BattleReplays, AFolderThatRefusesTheFileIsAnErrorNotASilentLoss) {
    std::string error;
    EXPECT_FALSE(BattleReplays("/no/such/folder").Keep("x", error));
    EXPECT_NE(error.find("/no/such/folder"), std::string::npos) << error;
}

// The built-in player plays four battles in a recorded game whose battles are kept; each
// kept replay then plays back on a fresh game, as `lanekeep replay` would.
TEST(BattleReplays, EachKeptBattleReplaysWithEqualHashes) {
    // The folder, the hash, the error text and the counter live outside the block below, because
    // the recorder's callback holds references to the test's variables and the playback loop needs
    // them after the recorded game is gone.
    const auto folder = FreshDir("kept-play");
    std::uint64_t dataHash = 0;
    std::string error;
    ASSERT_TRUE(game::DataFingerprint::Of(LANEKEEP_SOURCE_DATA_DIR, dataHash, error)) << error;
    int kept = 0;
    {
        // Each game in this test follows the same order: reset the services, make the preference
        // store, build the game, and at the end Quit and reset again.
        game::testing::ResetServices();
        auto prefs = std::make_unique<platform::PreferenceStore>();
        game::ReplayFile::Header header;
        header.seed = 11;
        header.dataHash = dataHash;
        // Taken before the store moves into the game, as the pointer is empty afterwards. The
        // header thus holds the save as it was before the first battle.
        header.save = prefs->SavedText();
        game::Game game(std::make_shared<const game::GameData>(game::testing::ShippedData()),
                        std::move(prefs), header.seed);
        auto recorder = std::make_unique<game::ReplayRecorder>(header, nullptr, true);
        // The counter rises before the file is written, so it counts battles handed over. A failed
        // ASSERT here leaves only the lambda; the test marks the failure and plays on.
        recorder->onBattleKept = [&](const std::string& replay) {
            ++kept;
            ASSERT_TRUE(BattleReplays(folder).Keep(replay, error)) << error;
        };
        // The callback is set before the recorder is moved away, and the recorder is in place
        // before Start, so the recording covers the game from its start.
        game.SetRecorder(std::move(recorder));
        game.Start();
        game::AutomationSession session(game);
        session.Execute(R"({"cmd":"autoplay","on":true,"scope":"all"})");
        // At most 72000 steps, so a player that stops finishing battles fails the count below
        // instead of hanging the test. Four battles are one more than the folder keeps, so the
        // replays read back have been through the dropping of an old file.
        for (int i = 0; i < 60 * 60 * 20 && kept < 4; ++i) game.Step(1);
        game.Quit();
        game::testing::ResetServices();
    }
    ASSERT_GE(kept, 4);
    for (int age = 1; age <= BattleReplays::kKept; ++age) {
        SCOPED_TRACE(age);
        std::istringstream in(ReadFile(folder / BattleReplays::FileName(age)));
        game::ReplayFile::Contents replay;
        ASSERT_TRUE(game::ReplayFile::Read(in, replay, error)) << error;
        // Playback starts on a newly built game, so a recording that began at a later frame would
        // have nothing to continue from.
        ASSERT_EQ(replay.header.startFrame, 0);
        game::testing::ResetServices();
        auto prefs = std::make_unique<platform::PreferenceStore>();
        // The seed comes from the replay itself and not from the recording block, so the file has
        // to carry it.
        game::Game game(std::make_shared<const game::GameData>(game::testing::ShippedData()),
                        std::move(prefs), replay.header.seed);
        const game::ReplayPlayer::Outcome outcome = game::ReplayPlayer::Play(game, replay);
        EXPECT_TRUE(outcome.matched)
            << "frame " << outcome.frame << " " << outcome.part << " " << outcome.detail;
        // Equal hashes alone would also hold for a playback that stopped early; the last frame
        // shows that it ran to the end.
        EXPECT_EQ(outcome.frame, replay.endFrame);
        game.Quit();
        game::testing::ResetServices();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
