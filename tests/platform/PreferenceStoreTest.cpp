/*
 * Drives a PreferenceStore through real files in a throwaway folder and compares both what it
 * reads back and the exact bytes it leaves. Many tests set values, save, then open a second store
 * on the same folder, since a fresh one shows what reached the disk. Faults come from TestHooks (a
 * fixed clock, a write that fails after some bytes, a stop before a chosen save step), from
 * damaged files written by hand, or from permissions. Plain construction reads without a claim,
 * while Claim holds the folder as long as its store lives. The last fixture swaps environment
 * variables instead of files.
 */
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>

#include "TestFiles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using testing_support::FreshDir;
using testing_support::ReadFile;

// The stream is a temporary, so it is flushed and closed before the function returns and a store
// opened next sees the whole text. Binary mode keeps the bytes as given, which the exact
// comparisons rely on. The parent folder must exist already.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// What a save leaves behind when it goes wrong or is cut short: its temp files.
std::vector<std::string> TempFiles(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        // Matches anywhere in the name, so both prefs.json.tmp-Ab12Cd and
        // prefs.json.tmp-Ef34Gh.bak count, while prefs.json.bak does not.
        if (name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
}

// Gives each test a folder of its own and removes it afterwards, so no test meets the files of
// another.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = FreshDir("prefs"); }
    void TearDown() override { fs::remove_all(dir); }

    // The suffix is glued to the name, not added as a path part: File(".bak") is prefs.json.bak in
    // the same folder, and File() is the main file.
    fs::path File(const std::string& suffix = "") const {
        return dir / (std::string("prefs.json") + suffix);
    }
    // Pins the time stamp used in the names of set-aside copies, so a test can spell out the full
    // name, such as prefs.json.bad-20260102T030405. Without it the name would change from run to
    // run.
    static PreferenceStore::TestHooks FixedClock() {
        PreferenceStore::TestHooks hooks;
        hooks.utcStamp = [] { return std::string("20260102T030405"); };
        return hooks;
    }

    fs::path dir;
};

TEST_F(PreferenceStoreTest, ValuesSurviveASaveAndReload) {
    {
        PreferenceStore store(dir);
        store.SetInt("LevelIndex", 3);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("gems", 37.5f);
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("tiny", 7.038531e-26f);  // its shortest text misreads through a double
        store.SetFloat("negativeZero", -0.0f);
        store.SetString("Inventory", "{\"m\":[1,2]}\n\t\"ü\\");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(dir);
    EXPECT_EQ(store.GetInt("LevelIndex"), 3);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("gems"), 37.5f);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), 7.038531e-26f);
    // Negative zero compares equal to zero, so the sign bit is tested instead. The default of 1
    // has a positive sign, which makes a missing key fail here as well.
    EXPECT_TRUE(std::signbit(store.GetFloat("negativeZero", 1)));
    EXPECT_EQ(store.GetString("Inventory"), "{\"m\":[1,2]}\n\t\"ü\\");
    EXPECT_TRUE(store.HasKey("empty"));
    // The default differs from the stored empty string, so a store that took empty for missing
    // would return "def" and fail.
    EXPECT_EQ(store.GetString("empty", "def"), "");
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherKindsReadAsTheDefault) {
    PreferenceStore store;
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", 9), 9);
    EXPECT_EQ(store.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("absent", "d"), "d");
    EXPECT_FALSE(store.HasKey("absent"));

    // Kinds are not converted into each other: the int 5 asked for as a float gives the default,
    // not 5.0. HasKey ignores the kind and still finds the entry.
    EXPECT_EQ(store.GetFloat("i", -1), -1);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1), -1);
    EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));

    // A write of another kind replaces the entry's kind.
    store.SetFloat("i", 4.0f);
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetFloat("i"), 4.0f);
}

TEST_F(PreferenceStoreTest, FileTextIsExact) {
    PreferenceStore store(dir);
    store.SetInt("LevelIndex", 0);
    store.SetFloat("gems", 37.5f);
    store.SetFloat("coins", 10.0f);
    store.SetString("Inventory", "a\"b");
    ASSERT_TRUE(store.Save());
    // Keys stand in byte order whatever the order of the Set calls, and capitals sort before small
    // letters: Inventory, LevelIndex, coins, gems. The whole float keeps its fraction as 10.0, and
    // the kind is written beside each value, so an int and a float stay apart on reading.
    EXPECT_EQ(ReadFile(File()),
              R"({"version":1,"entries":{"Inventory":{"string":"a\"b"},"LevelIndex":{"int":0},)"
              R"("coins":{"float":10.0},"gems":{"float":37.5}}})");
}

TEST_F(PreferenceStoreTest, EntriesAsJsonArePlainValuesInKeyOrder) {
    PreferenceStore store;
    store.SetString("b", "x");
    store.SetFloat("a", 0.1f);
    store.SetInt("C", 7);
    // The float 0.1f has to come out as its short decimal 0.1; widened to a double and printed in
    // full it would read 0.10000000149011612.
    EXPECT_EQ(store.EntriesAsJson().dump(), R"({"C":7,"a":0.1,"b":"x"})");
}

TEST_F(PreferenceStoreTest, InMemoryStoreSavesNothing) {
    PreferenceStore store;
    store.SetInt("k", 1);
    // With no folder given there is nowhere to write, and that counts as success, not as a failed
    // save.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.Folder().empty());
}

TEST_F(PreferenceStoreTest, FolderIsCreatedByTheFirstSaveOnly) {
    const fs::path nested = dir / "a" / "b";
    PreferenceStore store(nested);
    // Opening a store on a folder that does not exist must leave the disk as it was; reading
    // preferences is no reason to create anything.
    EXPECT_FALSE(fs::exists(nested));
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(nested).GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, SaveKeepsThePreviousFileAsBackup) {
    PreferenceStore store(dir);
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    const std::string first = ReadFile(File());
    store.SetInt("k", 2);
    ASSERT_TRUE(store.Save());
    // The backup is always one save behind: after k = 1 and k = 2 it holds the text with 1, byte
    // for byte.
    EXPECT_EQ(ReadFile(File(".bak")), first);
    EXPECT_EQ(PreferenceStore(dir).GetInt("k"), 2);
    EXPECT_TRUE(TempFiles(dir).empty());
}

TEST_F(PreferenceStoreTest, TheBackupIsTheVeryFileThatWasReplaced) {
    PreferenceStore store(dir);
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    struct stat before {};
    ASSERT_EQ(::stat(File().c_str(), &before), 0);
    store.SetInt("k", 2);
    ASSERT_TRUE(store.Save());
    // A second name for the old file, made before the replace: nothing was copied or re-read.
    struct stat backup {};
    ASSERT_EQ(::stat(File(".bak").c_str(), &backup), 0);
    // The same inode number means the same file under another name; a copy would have a number of
    // its own.
    EXPECT_EQ(backup.st_ino, before.st_ino);
    // The old file briefly had two names, prefs.json and the backup. The replace took the first
    // one away, so a single link is left, and a count of 2 would mean some other name still holds
    // it.
    EXPECT_EQ(backup.st_nlink, 1u);
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndTheBackupUsed) {
    // Cut off in the middle of a kind name, as an interrupted write would leave it; the sound
    // backup beside it holds 4.
    const std::string torn = R"({"version":1,"entries":{"k":{"in)";
    WriteText(File(), torn);
    WriteText(File(".bak"), R"({"version":1,"entries":{"k":{"int":4}}})");
    // An earlier damaged file with the same time stamp must not be replaced.
    WriteText(File(".bad-20260102T030405"), "older");

    testing::internal::CaptureStderr();
    PreferenceStore store(dir, FixedClock());
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(store.GetInt("k"), 4);
    // The stamp is already taken by a different text, so the new copy gets the suffix -1 and the
    // older one keeps its bytes.
    EXPECT_EQ(ReadFile(File(".bad-20260102T030405")), "older");
    EXPECT_EQ(ReadFile(File(".bad-20260102T030405-1")), torn);
    EXPECT_NE(err.find(File(".bad-20260102T030405-1").string()), std::string::npos) << err;

    // prefs.json stays until a save replaces it, and the good backup is not given up for it.
    EXPECT_EQ(ReadFile(File()), torn);
    store.SetInt("k", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(dir).GetInt("k"), 5);
    // The damaged file was not rotated into the backup by the save, so the backup still holds 4
    // and not the torn text.
    EXPECT_EQ(ReadFile(File(".bak")), R"({"version":1,"entries":{"k":{"int":4}}})");

    // Met again by a later run, the same damaged file is not copied a second time.
    WriteText(File(), torn);
    testing::internal::CaptureStderr();
    PreferenceStore again(dir, FixedClock());
    testing::internal::GetCapturedStderr();
    // The -1 copy already holds these very bytes, so a third name would add nothing. Without that
    // comparison a damaged file that stays in place would gain a copy at each start.
    EXPECT_FALSE(fs::exists(File(".bad-20260102T030405-2")));
}

TEST_F(PreferenceStoreTest, FilesOfTheWrongShapeAreSetAside) {
    // Each text fails as a whole: empty, not an object, not UTF-8, a version that is missing, 2 or
    // a string, entries that are an array or absent, and finally broken syntax such as text after
    // the end or a trailing comma. None of them may yield a partial set of entries.
    const std::string texts[] = {
        "",
        "[1]",
        "\xff\xfe",
        R"({"entries":{}})",
        R"({"version":2,"entries":{}})",
        R"({"version":"1","entries":{}})",
        R"({"version":1,"entries":[]})",
        R"({"version":1})",
        R"({"version":1,"entries":{}} x)",
        R"({"version":1,"entries":{"k":{"int":1}})",
        R"({"version":1,"entries":{"k" {"int":1}}})",
        R"({"version":1,"entries":{"k":{"int":1},}})",
    };
    for (const auto& text : texts) {
        // Starting from an empty folder frees the fixed stamp, so each text lands under the plain
        // .bad- name with no -1. It also leaves no backup to fall back on, which is why the store
        // must come up empty.
        fs::remove_all(dir);
        fs::create_directory(dir);
        WriteText(File(), text);
        testing::internal::CaptureStderr();
        PreferenceStore store(dir, FixedClock());
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.EntriesAsJson().empty()) << text;
        EXPECT_EQ(ReadFile(File()), text);
        EXPECT_EQ(ReadFile(File(".bad-20260102T030405")), text);
    }
}

TEST_F(PreferenceStoreTest, EntriesOfUnknownKindAreSkipped) {
    // Two of these entries read. The float written as 2 is accepted and becomes 2.0, but the int
    // 1.5 is not rounded. 4294967296 is 2 to the power 32 and does not fit 32 bits, 1e300 exceeds
    // a float, and an entry naming two kinds at once is refused instead of one being picked.
    const std::string text =
        R"({"version":1,"entries":{"good":{"int":1},"bool":{"bool":true},)"
        R"("half":{"int":1.5},"wide":{"int":4294967296},"two":{"int":1,"float":2},)"
        R"("word":{"float":"x"},"huge":{"float":1e300},"bare":3,)"
        R"("text":{"string":7},"f":{"float":2}}})";
    WriteText(File(), text);
    testing::internal::CaptureStderr();
    PreferenceStore store(dir, FixedClock());
    const std::string err = testing::internal::GetCapturedStderr();
    // Without the fixed choice of kinds the int 1.5 or the bare 3 could slip in here; the dump
    // shows exactly which entries came through.
    EXPECT_EQ(store.EntriesAsJson().dump(), R"({"f":2.0,"good":1})");
    EXPECT_NE(err.find("\"bool\""), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(File()));
    // What was left out is kept, in a copy of the file.
    EXPECT_EQ(ReadFile(File(".bad-20260102T030405")), text);
}

TEST_F(PreferenceStoreTest, AnEntryThatDoesNotReadCostsThatEntryAlone) {
    struct Case {
        const char* name;
        std::string entry;  // the bad entry's text, between two sound ones
        const char* key;    // as the message names it
        const char* why;
    };
    // The byte cases break UTF-8 in different ways: 0xFF never occurs in it, C0 AF spells a slash
    // in two bytes where one is required, and C3 must be followed by a continuation byte but meets
    // 28, an opening parenthesis. The message shows such a key as In\xC3(, with the bad byte
    // spelled out and the good one kept.
    const Case cases[] = {
        {"a float out of range", R"("gems":{"float":1e999})", "gems", "out of range"},
        {"an int out of range", R"("LevelIndex":{"int":-1e999})", "LevelIndex", "out of range"},
        {"a string that is not UTF-8", "\"Inventory\":{\"string\":\"{\\\"m\\\":[\xff]}\"}",
         "Inventory", "not UTF-8"},
        {"an overlong UTF-8 form", "\"name\":{\"string\":\"\xc0\xaf\"}", "name", "not UTF-8"},
        {"a key that is not UTF-8", "\"In\xc3\x28\":{\"int\":1}", "In\\xC3(", "not UTF-8"},
        {"a value of the wrong kind", R"("TutDeck":{"int":"2"})", "TutDeck", "not a 32-bit"},
        {"a word that is not JSON", R"("FirstCard":{"int":tru})", "FirstCard", "not read as JSON"},
        {"a bracket that does not close its own", R"("energy":{"int":[1}})", "energy",
         "not read as JSON"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        // The bad entry sits between two sound ones, so the reader has to find where it ends and
        // carry on. The string in the last entry contains a quote and a brace, which a reader that
        // merely counted braces would trip over.
        const std::string text = R"({"version":1,"entries":{"before":{"int":1},)" + c.entry +
                                 R"(,"after":{"string":"x\"}"}}})";
        WriteText(File(), text);
        testing::internal::CaptureStderr();
        PreferenceStore store(dir, FixedClock());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.EntriesAsJson().dump(), R"({"after":"x\"}","before":1})") << c.name;
        const fs::path copy = File(".bad-20260102T030405");
        EXPECT_EQ(ReadFile(copy), text) << c.name;
        // The message has to give the key, the reason and the path of the copy, which is what
        // someone needs to restore the lost entry by hand.
        const std::string said = std::string("entry \"") + c.key + "\"";
        EXPECT_NE(err.find(said), std::string::npos) << c.name << "\n" << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << c.name << "\n" << err;
        EXPECT_NE(err.find(copy.string()), std::string::npos) << c.name << "\n" << err;

        // The next save writes the sound entries alone; the copy stays.
        ASSERT_TRUE(store.Save()) << c.name;
        EXPECT_EQ(PreferenceStore(dir).EntriesAsJson().dump(), R"({"after":"x\"}","before":1})");
        EXPECT_EQ(ReadFile(copy), text) << c.name;
    }
}

TEST_F(PreferenceStoreTest, AFileDamagedAfterLoadIsSetAsideNotReplaced) {
    PreferenceStore store(dir, FixedClock());
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("k", 2);
    ASSERT_TRUE(store.Save());
    // At this point the main file holds 2 and the backup holds 1. The garbage written next is what
    // the third save finds in the main file's place.
    const std::string backup = ReadFile(File(".bak"));
    WriteText(File(), "garbage");
    store.SetInt("k", 3);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Save());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(File(".bad-20260102T030405")), "garbage");
    // A save looks at the file it is about to replace. Rotating the garbage would have destroyed
    // the last good backup, so the backup keeps its 1 and the garbage goes to a .bad- copy.
    EXPECT_EQ(ReadFile(File(".bak")), backup);
    EXPECT_EQ(PreferenceStore(dir).GetInt("k"), 3);
}

TEST_F(PreferenceStoreTest, AFullDiskLeavesTheOldFile) {
    PreferenceStore store(dir);
    store.SetString("Inventory", "old");
    ASSERT_TRUE(store.Save());
    const std::string old = ReadFile(File());
    store.SetString("Inventory", "new and longer");
    // The limits stop the write before the first byte, after one, partway, and at the length of
    // the old file. The new text is longer than the old one, so even the last limit leaves it
    // incomplete.
    for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{20}, old.size()}) {
        PreferenceStore::TestHooks hooks;
        hooks.failWriteAfterBytes = bytes;
        store.SetTestHooks(hooks);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save()) << bytes;
        const std::string err = testing::internal::GetCapturedStderr();
        // The reason stays available from the store at each failure, even when nothing more is
        // printed.
        EXPECT_NE(store.saveFailure().find("No space"), std::string::npos) << bytes;
        // Said once, not at every attempt of a disk that stays full.
        EXPECT_EQ(err.find("No space") != std::string::npos, bytes == 0) << bytes << err;
        EXPECT_EQ(ReadFile(File()), old) << bytes;
        // A failed save removes its own temp file, or repeated attempts would take up still more
        // of a full disk.
        EXPECT_TRUE(TempFiles(dir).empty()) << bytes;
    }
    EXPECT_EQ(PreferenceStore(dir).GetString("Inventory"), "old");
}

TEST_F(PreferenceStoreTest, ACrashAtAnyStepLeavesAWholeFile) {
    using Step = PreferenceStore::SaveStep;
    struct Case {
        Step crashBefore;
        int expected;
    };
    // The replace is the moment the new value counts. Stopping before the backup or before the
    // replace leaves k at 1; stopping before the folder sync comes after it, so k is already 2.
    const Case cases[] = {{Step::ROTATE_BACKUP, 1}, {Step::REPLACE, 1}, {Step::SYNC_FOLDER, 2}};
    for (const auto& c : cases) {
        const fs::path folder = dir / std::to_string(static_cast<int>(c.crashBefore));
        PreferenceStore store(folder);
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("k", 2);
        // The hook is set after the first save, so that one completes and gives the cut-short save
        // an old file to keep or replace.
        PreferenceStore::TestHooks hooks;
        hooks.crashBefore = c.crashBefore;
        store.SetTestHooks(hooks);
        // A save that stops before the folder sync reports failure too, although the new file is
        // already in place: false means not finished, not that the old value is still there.
        EXPECT_FALSE(store.Save());
        // Whatever step it stopped at, prefs.json is there and whole, and so is any backup.
        ASSERT_TRUE(fs::is_regular_file(folder / "prefs.json"));
        for (const char* file : {"prefs.json", "prefs.json.bak"}) {
            // The first save had nothing to back up, so a stop before the rotation leaves no
            // backup at all, and that is accepted.
            if (!fs::exists(folder / file)) continue;
            EXPECT_TRUE(nlohmann::json::accept(ReadFile(folder / file))) << file;
        }

        testing::internal::CaptureStderr();
        std::string inUse;
        // The store above was opened without a claim, so it holds no lock and this claim succeeds
        // although that object still exists.
        auto after = PreferenceStore::Claim(folder, inUse);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(after);
        // The claim clears what the cut-short save left.
        EXPECT_TRUE(TempFiles(folder).empty()) << static_cast<int>(c.crashBefore);
        EXPECT_EQ(after->GetInt("k"), c.expected) << static_cast<int>(c.crashBefore);
        // The next run saves normally over whatever the crash left.
        after->SetInt("k", 3);
        ASSERT_TRUE(after->Save());
        EXPECT_EQ(PreferenceStore(folder).GetInt("k"), 3);
    }
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreNotWritten) {
    PreferenceStore store(dir);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("gems", 1.0f);
    testing::internal::CaptureStderr();
    // Leaving out a value JSON cannot hold does not fail the save. One bad float would otherwise
    // keep all other entries from being written.
    ASSERT_TRUE(store.Save());
    testing::internal::GetCapturedStderr();
    PreferenceStore after(dir);
    EXPECT_FALSE(after.HasKey("nan"));
    EXPECT_EQ(after.GetFloat("gems"), 1.0f);
}

// Each case runs a number of frames and lists those whose EndFrame wrote. The store has no folder,
// yet its write counter still moves, so the timing can be tested without a disk.
TEST_F(PreferenceStoreTest, RequestsAreCoalescedIntoOneWriteAtTheEndOfAFrame) {
    struct Case {
        const char* name;
        int frames;
        std::function<void(PreferenceStore&, int)> frame;
        std::vector<int> written;
    };
    // A change in frame 0 is written by the sixtieth EndFrame, frame 59. With a change in each
    // frame the wait still runs from the first: frames 0 to 59 give one write, the change in frame
    // 60 starts the next wait, and so on to 119 and 179. A wait restarted by each change would
    // never end.
    const Case cases[] = {
        {"a change is written within a second",
         130,
         [](PreferenceStore& s, int f) {
             if (f == 0) s.SetInt("TutDeck", 2);
         },
         {59}},
        {"the second counts from the first change, not the last",
         200,
         [](PreferenceStore& s, int f) { s.SetFloat("gems", static_cast<float>(f)); },
         {59, 119, 179}},
        {"save now is written at the end of the same frame",
         130,
         [](PreferenceStore& s, int f) {
             if (f == 3) {
                 s.SetFloat("gems", 10);
                 s.SaveNow();
             }
         },
         {3}},
        {"one write however many requests a frame makes",
         5,
         [](PreferenceStore& s, int f) {
             for (int i = 0; i < 4; ++i) {
                 // Values run 0 to 3 in frame 0 and 10 to 13 in frame 1, so each frame brings a
                 // real change and the expected write is not skipped as nothing new.
                 s.SetInt("LevelIndex", f * 10 + i);
                 s.SaveNow();
                 s.SaveSoon();
             }
         },
         {0, 1, 2, 3, 4}},
        {"save now takes a pending change with it",
         130,
         [](PreferenceStore& s, int f) {
             if (f == 0) s.SetInt("TutDeck", 2);
             // The write in frame 10 also ends the wait begun in frame 0; otherwise a second write
             // would show up at frame 59.
             if (f == 10) s.SaveNow();
         },
         {10}},
        {"the coins alone ask for nothing",
         200,
         [](PreferenceStore& s, int f) { s.SetFloat("coins", static_cast<float>(f)); },
         {}},
        {"the same value again is no change",
         130,
         [](PreferenceStore& s, int) {
             // The first Set of a zero creates the key and so counts as a change, though reading a
             // missing key also gives 0. Repeats of the same value after that do not, which leaves
             // the single write at 59.
             s.SetInt("LevelIndex", 0);
             s.SetFloat("gems", 0);
         },
         {59}},
        {"save now with nothing new writes nothing",
         130,
         [](PreferenceStore& s, int f) {
             if (f == 0) s.SetInt("LevelIndex", 1);
             // The request in frame 0 takes the new value along. Those in frames 1 and 70 find
             // nothing changed and are dropped, not kept for a later change.
             if (f == 0 || f == 1 || f == 70) s.SaveNow();
         },
         {0}},
    };
    for (const Case& c : cases) {
        PreferenceStore store;
        // A quiet key changes the store without asking for a write. In the coins case 200 frames
        // of changes therefore end with none.
        store.AddQuietKey("coins");
        std::vector<int> written;
        for (int f = 0; f < c.frames; ++f) {
            const int before = store.writeCount();
            c.frame(store, f);
            const bool wrote = store.EndFrame();
            // The return value and the counter have to agree, and a frame may never count more
            // than one write.
            EXPECT_EQ(store.writeCount() - before, wrote ? 1 : 0) << c.name << " frame " << f;
            if (wrote) written.push_back(f);
        }
        EXPECT_EQ(written, c.written) << c.name;
    }
}

TEST_F(PreferenceStoreTest, WhatARequestWritesIsOnDiskWhenTheFrameEnds) {
    PreferenceStore store(dir);
    store.AddQuietKey("coins");
    store.SetFloat("coins", 40);
    // The quiet change starts no write, yet it does count as unsaved, so it goes out with the next
    // write or at the quit.
    EXPECT_FALSE(store.EndFrame());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(store.HasUnsavedChanges());

    store.SetFloat("gems", 12.5f);
    store.SaveNow();
    ASSERT_TRUE(store.EndFrame());
    PreferenceStore disk(dir);
    EXPECT_EQ(disk.GetFloat("gems"), 12.5f);
    // The quiet coins went with it.
    EXPECT_EQ(disk.GetFloat("coins"), 40);
    EXPECT_FALSE(store.HasUnsavedChanges());

    // The quit writes a quiet change too, and nothing when nothing changed.
    store.SetFloat("coins", 3);
    ASSERT_TRUE(store.SaveIfChanged());
    EXPECT_EQ(PreferenceStore(dir).GetFloat("coins"), 3);
    // Two writes so far: the EndFrame above and this quit. The second SaveIfChanged finds nothing
    // changed and still returns true, so true means the disk is up to date, not that something was
    // written.
    EXPECT_EQ(store.writeCount(), 2);
    ASSERT_TRUE(store.SaveIfChanged());
    EXPECT_EQ(store.writeCount(), 2);
}

TEST_F(PreferenceStoreTest, AFailedWriteIsTriedAgainASecondLater) {
    PreferenceStore store(dir);
    store.SetInt("LevelIndex", 1);
    PreferenceStore::TestHooks full;
    // Zero bytes makes the very first write fail, as on a disk with no room at all.
    full.failWriteAfterBytes = 0;
    store.SetTestHooks(full);
    store.SaveNow();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.EndFrame());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No space"), std::string::npos);
    EXPECT_NE(store.saveFailure(), "");
    store.SetTestHooks({});
    // Counts the frames that end without a write. The limit of 1000 makes a store that never tries
    // again fail the test instead of hanging it.
    int frames = 0;
    while (!store.EndFrame() && frames < 1000) ++frames;
    // The frame that wrote is not in the count, hence the 1: 59 frames without a write and one
    // with it would make 60. A failed write so waits as long as an ordinary change does and is not
    // repeated in each frame.
    EXPECT_EQ(frames + 1, PreferenceStore::kSaveSoonFrames);
    EXPECT_EQ(store.saveFailure(), "");
    // The count of failures is a running total and survives the success, while the reason is
    // cleared by it.
    EXPECT_EQ(store.failedWriteCount(), 1);
    EXPECT_EQ(PreferenceStore(dir).GetInt("LevelIndex"), 1);
}

TEST_F(PreferenceStoreTest, AStoreReadFromTheBackupPutsTheMainFileBack) {
    WriteText(File(".bak"), R"({"version":1,"entries":{"k":{"int":4}}})");
    testing::internal::CaptureStderr();
    PreferenceStore store(dir);
    testing::internal::GetCapturedStderr();
    // Values that came from the backup count as unsaved although no Set was called. Without that
    // SaveNow would find nothing new, and prefs.json would stay missing.
    EXPECT_TRUE(store.HasUnsavedChanges());
    store.SaveNow();
    ASSERT_TRUE(store.EndFrame());
    EXPECT_EQ(ReadFile(File()), R"({"version":1,"entries":{"k":{"int":4}}})");
}

TEST_F(PreferenceStoreTest, ASaveThatFailsSaysWhyUntilOneSucceeds) {
    struct Case {
        const char* name;
        // Each pair puts one obstacle in the way and takes it out again, through the folder or
        // through the store's hooks, so the same store object can be seen to recover.
        std::function<void(PreferenceStore&, const fs::path&folder)> breakIt, mend;
        const char* why;  // in the reason the player is shown
    };
    const Case cases[] = {
        {"prefs.json is a folder",
         [](PreferenceStore&, const fs::path& f) {
             // The file has to go first, because a folder cannot be created under a name that is
             // taken.
             fs::remove(f / "prefs.json");
             fs::create_directory(f / "prefs.json");
         },
         [](PreferenceStore&, const fs::path& f) { fs::remove(f / "prefs.json"); },
         "prefs.json: Is a directory"},
        {"the save folder is a file",
         [](PreferenceStore&, const fs::path& f) {
             fs::remove_all(f);
             WriteText(f, "not a folder");
         },
         [](PreferenceStore&, const fs::path& f) { fs::remove(f); },
         "cannot create the save folder"},
        {"a full disk",
         [](PreferenceStore& s, const fs::path&) {
             PreferenceStore::TestHooks full;
             // Ten bytes is less than the shortest file with an entry, so the write breaks off
             // partway.
             full.failWriteAfterBytes = 10;
             s.SetTestHooks(full);
         },
         [](PreferenceStore& s, const fs::path&) { s.SetTestHooks({}); },
         "No space left on device"},
    };
    for (const Case& c : cases) {
        const fs::path folder = dir / "save";
        fs::remove_all(folder);
        PreferenceStore store(folder);
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save()) << c.name;
        EXPECT_EQ(store.saveFailure(), "");

        c.breakIt(store, folder);
        store.SetInt("k", 2);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save()) << c.name;
        // The second attempt has to fail like the first and be counted as well, which gives the 2
        // below.
        EXPECT_FALSE(store.Save()) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(store.saveFailure().find(c.why), std::string::npos)
            << c.name << ": " << store.saveFailure();
        EXPECT_NE(err.find(store.saveFailure()), std::string::npos) << c.name << "\n" << err;
        EXPECT_EQ(store.failedWriteCount(), 2) << c.name;
        // A failed save must not mark the changes as written, or SaveIfChanged would skip them
        // later.
        EXPECT_TRUE(store.HasUnsavedChanges()) << c.name;

        c.mend(store, folder);
        // The value 2 was never set again; it is still in memory from before the failures. In the
        // case where the folder was replaced by a file, this save also has to create the folder
        // anew.
        ASSERT_TRUE(store.Save()) << c.name;
        EXPECT_EQ(store.saveFailure(), "") << c.name;
        EXPECT_EQ(store.failedWriteCount(), 2) << c.name;
        EXPECT_EQ(PreferenceStore(folder).GetInt("k"), 2) << c.name;
    }
}

TEST_F(PreferenceStoreTest, AReadOnlyFolderFailsEverySaveAndKeepsTheFile) {
    const fs::path folder = dir / "readonly";
    {
        PreferenceStore store(folder);
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadFile(folder / "prefs.json");
    // The child may give up root, and then it needs read and search rights for others on the
    // parent to reach the folder. The folder itself loses write permission for everyone, so no
    // temp file can be created in it.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // The store runs in a child, as an ordinary user when the tests run as root: permissions
    // do not stop root.
    int report[2];
    // Memory is not shared after the fork, so the child sends its failure text back through this
    // pipe.
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // The group goes first: once the user id is dropped, the process no longer has the right
        // to change its group. Exit code 3 tells that this step failed, apart from 4 for a refused
        // claim and 5 for a failed report.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::freopen("/dev/null", "w", stderr);
        std::string inUse;
        // The claim has to succeed even though the folder cannot be written to; saving is what
        // fails.
        auto store = PreferenceStore::Claim(folder, inUse);
        if (!store) ::_exit(4);
        store->SetInt("k", 2);
        const bool saved = store->Save();
        const std::string why = store->saveFailure();
        // The child leaves through _exit on each path, so it never returns into the test framework
        // or runs TearDown on the folder the parent still uses.
        if (::write(report[1], why.data(), why.size()) < 0) ::_exit(5);
        ::_exit(saved || store->GetInt("k") != 2 ? 1 : 0);
    }
    ::close(report[1]);
    std::string why;
    char buffer[512];
    // The read gives 0 once no write end is open. That takes both the parent's close just above
    // and the child's exit; with the parent's end still open this loop would wait forever.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) why.append(buffer, n);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Write permission has to come back before TearDown, since files in a folder without it cannot
    // be removed by an ordinary user.
    fs::permissions(folder, fs::perms::owner_all);
    // A child ended by a signal fails here too. Code 1 would mean that the save claimed success or
    // that the store lost the value 2 after failing.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(why, "cannot write to " + folder.string() + ": Permission denied");
    EXPECT_EQ(ReadFile(folder / "prefs.json"), before);
    EXPECT_TRUE(TempFiles(folder).empty());
}

TEST_F(PreferenceStoreTest, ASymlinkedPrefsFileIsWrittenThroughToItsTarget) {
    struct Case {
        const char* name;
        // A leading @ stands for the test folder and makes the link absolute. Other targets are
        // relative to the folder the link lies in, so ../real/store.json in save leads to
        // real/store.json.
        std::vector<std::pair<std::string, std::string>> links;  // name in dir -> its target
        std::string target;                                      // the file finally written
        bool targetExists;
    };
    const Case cases[] = {
        {"a relative link", {{"save/prefs.json", "../real/store.json"}}, "real/store.json", true},
        {"an absolute link", {{"save/prefs.json", "@real/store.json"}}, "real/store.json", true},
        {"a chain of links",
         {{"save/prefs.json", "../real/link.json"}, {"real/link.json", "store.json"}},
         "real/store.json",
         true},
        {"a link to nothing yet",
         {{"save/prefs.json", "../real/new.json"}},
         "real/new.json",
         false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "save");
        fs::remove_all(dir / "real");
        fs::create_directories(dir / "save");
        fs::create_directories(dir / "real");
        if (c.targetExists) WriteText(dir / c.target, R"({"version":1,"entries":{"k":{"int":1}}})");
        for (const auto& [name, to] : c.links) {
            // The target need not exist when the link is made, which is how the last case gets a
            // link to nothing.
            fs::path target = to[0] == '@' ? dir / to.substr(1) : fs::path(to);
            fs::create_symlink(target, dir / name);
        }
        PreferenceStore store(dir / "save");
        // A link to nothing reads like a missing file: the store starts empty and k is 0.
        EXPECT_EQ(store.GetInt("k"), c.targetExists ? 1 : 0) << c.name;
        store.SetInt("k", 2);
        ASSERT_TRUE(store.Save()) << c.name;
        // Two saves are needed for the backup check: the first puts 2 in the file, the second
        // moves that to the backup and writes 3. This holds for the link to nothing too, whose
        // first save creates the target.
        store.SetInt("k", 3);
        ASSERT_TRUE(store.Save()) << c.name;

        // A rename onto the link's own name would have put a plain file in its place, and the real
        // file would no longer be updated.
        for (const auto& link : c.links)
            EXPECT_TRUE(fs::is_symlink(dir / link.first)) << c.name << " " << link.first;
        EXPECT_EQ(ReadFile(dir / c.target), R"({"version":1,"entries":{"k":{"int":3}}})") << c.name;
        // The backup lies beside the file finally written, not beside the link. Both folders are
        // searched for temp files for the same reason.
        fs::path backup = dir / c.target;
        backup += ".bak";
        EXPECT_EQ(ReadFile(backup), R"({"version":1,"entries":{"k":{"int":2}}})") << c.name;
        EXPECT_TRUE(TempFiles(dir / "save").empty() && TempFiles(dir / "real").empty());
        EXPECT_EQ(PreferenceStore(dir / "save").GetInt("k"), 3) << c.name;
    }
}

TEST_F(PreferenceStoreTest, AClaimedFolderTurnsASecondGameAway) {
    const fs::path folder = dir / "a" / "b";
    std::string inUse;
    auto first = PreferenceStore::Claim(folder, inUse);
    ASSERT_TRUE(first);
    EXPECT_TRUE(fs::is_directory(folder));  // a claim makes its folder
    first->SetInt("k", 1);
    ASSERT_TRUE(first->Save());

    // The first store is still alive in this same process, so the claim has to hold between two
    // stores of one process and not just between two games.
    EXPECT_FALSE(PreferenceStore::Claim(folder, inUse));
    EXPECT_EQ(inUse, "the save folder " + folder.string() + " is in use by another game");
    // A tool that only reads is not turned away.
    EXPECT_EQ(PreferenceStore(folder).GetInt("k"), 1);

    // Destroying the store gives up the claim; no separate call is needed.
    first.reset();
    // Emptied so the check below does not see the refusal from before.
    inUse.clear();
    auto next = PreferenceStore::Claim(folder, inUse);
    ASSERT_TRUE(next);
    EXPECT_EQ(inUse, "");
    EXPECT_EQ(next->GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, AClaimClearsWhatKilledSavesLeft) {
    {
        PreferenceStore store(dir);
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save());
    }
    // One leftover is torn and the other is whole but holds an old 0. Neither may be taken for the
    // preferences: k still reads 1 after the claim.
    WriteText(File(".tmp-Ab12Cd"), R"({"version":1,"entries":{"k":{"in)");
    WriteText(File(".tmp-Ef34Gh.bak"), R"({"version":1,"entries":{"k":{"int":0}}})");
    PreferenceStore unclaimed(dir);
    EXPECT_EQ(TempFiles(dir).size(), 2u);  // another game's save may be under way

    std::string inUse;
    auto store = PreferenceStore::Claim(dir, inUse);
    ASSERT_TRUE(store);
    EXPECT_TRUE(TempFiles(dir).empty());
    EXPECT_EQ(store->GetInt("k"), 1);
}

// The environment belongs to the whole process, so the three variables are recorded before the
// test and put back after it. Otherwise later tests would look for saves under a made-up home.
class DefaultFolderTest : public ::testing::Test {
  protected:
    static constexpr const char* kVars[] = {"LANEKEEP_SAVE_DIR", "XDG_DATA_HOME", "HOME"};
    void SetUp() override {
        for (const char* name : kVars) {
            const char* value = std::getenv(name);
            // An unset variable is kept apart from an empty one, so it is unset again afterwards
            // and not left as an empty string.
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Values are matched to names by position, so the list filled in SetUp must follow the
        // order of kVars.
        for (std::size_t i = 0; i < saved.size(); ++i) Set(kVars[i], saved[i]);
    }
    // No value means the variable is removed, while an empty string sets it to empty. The cases
    // below need both.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::vector<std::optional<std::string>> saved;
};

TEST_F(DefaultFolderTest, Precedence) {
    using O = std::optional<std::string>;
    struct Case {
        O option, saveDir, xdg;
        std::string expected;
    };
    // The option wins, then LANEKEEP_SAVE_DIR, each taken as it stands, relative or not, and
    // skipped when empty. XDG_DATA_HOME gets lanekeep appended but counts only as an absolute
    // path: xdg/relative is passed over like an empty value, and the folder under HOME is used.
    const Case cases[] = {
        {"/opt/save", "/env/save", "/xdg", "/opt/save"},
        {"rel/save", std::nullopt, std::nullopt, "rel/save"},
        {"", "/env/save", "/xdg", "/env/save"},
        {std::nullopt, "/env/save", "/xdg", "/env/save"},
        {std::nullopt, "env/relative", "/xdg", "env/relative"},
        {std::nullopt, "", "/xdg", "/xdg/lanekeep"},
        {std::nullopt, std::nullopt, "/xdg", "/xdg/lanekeep"},
        {std::nullopt, std::nullopt, "", "/home/player/.local/share/lanekeep"},
        {std::nullopt, std::nullopt, "xdg/relative", "/home/player/.local/share/lanekeep"},
        {std::nullopt, std::nullopt, std::nullopt, "/home/player/.local/share/lanekeep"},
    };
    Set("HOME", "/home/player");
    for (const auto& c : cases) {
        Set("LANEKEEP_SAVE_DIR", c.saveDir);
        Set("XDG_DATA_HOME", c.xdg);
        std::optional<fs::path> option;
        // An empty option arrives as an empty path, not as no option. The third case rests on that
        // difference and expects both to be treated alike.
        if (c.option) option = fs::path(*c.option);
        EXPECT_EQ(PreferenceStore::DefaultFolder(option), fs::path(c.expected))
            << c.option.value_or("-") << " " << c.saveDir.value_or("-") << " "
            << c.xdg.value_or("-");
    }
}

}  // namespace
}  // namespace platform
