#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lanekeep-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path File(const std::string& suffix = "") const {
        return dir / (std::string("prefs.json") + suffix);
    }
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
    EXPECT_TRUE(std::signbit(store.GetFloat("negativeZero", 1)));
    EXPECT_EQ(store.GetString("Inventory"), "{\"m\":[1,2]}\n\t\"ü\\");
    EXPECT_TRUE(store.HasKey("empty"));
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
    EXPECT_EQ(ReadText(File()),
              R"({"version":1,"entries":{"Inventory":{"string":"a\"b"},"LevelIndex":{"int":0},)"
              R"("coins":{"float":10.0},"gems":{"float":37.5}}})");
}

TEST_F(PreferenceStoreTest, EntriesAsJsonArePlainValuesInKeyOrder) {
    PreferenceStore store;
    store.SetString("b", "x");
    store.SetFloat("a", 0.1f);
    store.SetInt("C", 7);
    EXPECT_EQ(store.EntriesAsJson().dump(), R"({"C":7,"a":0.1,"b":"x"})");
}

TEST_F(PreferenceStoreTest, InMemoryStoreSavesNothing) {
    PreferenceStore store;
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.Folder().empty());
}

TEST_F(PreferenceStoreTest, FolderIsCreatedByTheFirstSaveOnly) {
    const fs::path nested = dir / "a" / "b";
    PreferenceStore store(nested);
    EXPECT_FALSE(fs::exists(nested));
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(nested).GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, SaveKeepsThePreviousFileAsBackup) {
    PreferenceStore store(dir);
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    const std::string first = ReadText(File());
    store.SetInt("k", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(File(".bak")), first);
    EXPECT_EQ(PreferenceStore(dir).GetInt("k"), 2);
    EXPECT_FALSE(fs::exists(File(".tmp")));
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndTheBackupUsed) {
    const std::string torn = R"({"version":1,"entries":{"k":{"in)";
    WriteText(File(), torn);
    WriteText(File(".bak"), R"({"version":1,"entries":{"k":{"int":4}}})");
    // An earlier damaged file with the same time stamp must not be replaced.
    WriteText(File(".bad-20260102T030405"), "older");

    testing::internal::CaptureStderr();
    PreferenceStore store(dir, FixedClock());
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(store.GetInt("k"), 4);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadText(File(".bad-20260102T030405")), "older");
    EXPECT_EQ(ReadText(File(".bad-20260102T030405-1")), torn);
    EXPECT_NE(err.find(File(".bad-20260102T030405-1").string()), std::string::npos) << err;
}

TEST_F(PreferenceStoreTest, FilesOfTheWrongShapeAreSetAside) {
    const std::string texts[] = {
        "",
        "[1]",
        "\xff\xfe",
        R"({"entries":{}})",
        R"({"version":2,"entries":{}})",
        R"({"version":"1","entries":{}})",
        R"({"version":1,"entries":[]})",
        R"({"version":1})",
    };
    for (const auto& text : texts) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        WriteText(File(), text);
        testing::internal::CaptureStderr();
        PreferenceStore store(dir, FixedClock());
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.EntriesAsJson().empty()) << text;
        EXPECT_FALSE(fs::exists(File())) << text;
        EXPECT_EQ(ReadText(File(".bad-20260102T030405")), text);
    }
}

TEST_F(PreferenceStoreTest, EntriesOfUnknownKindAreSkipped) {
    WriteText(File(), R"({"version":1,"entries":{"good":{"int":1},"bool":{"bool":true},)"
                      R"("half":{"int":1.5},"wide":{"int":4294967296},"two":{"int":1,"float":2},)"
                      R"("word":{"float":"x"},"huge":{"float":1e300},"bare":3,)"
                      R"("text":{"string":7},"f":{"float":2}}})");
    testing::internal::CaptureStderr();
    PreferenceStore store(dir);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.EntriesAsJson().dump(), R"({"f":2.0,"good":1})");
    EXPECT_NE(err.find("\"bool\""), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PreferenceStoreTest, AFileDamagedAfterLoadIsSetAsideNotReplaced) {
    PreferenceStore store(dir, FixedClock());
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("k", 2);
    ASSERT_TRUE(store.Save());
    const std::string backup = ReadText(File(".bak"));
    WriteText(File(), "garbage");
    store.SetInt("k", 3);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Save());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(File(".bad-20260102T030405")), "garbage");
    EXPECT_EQ(ReadText(File(".bak")), backup);
    EXPECT_EQ(PreferenceStore(dir).GetInt("k"), 3);
}

TEST_F(PreferenceStoreTest, AFullDiskLeavesTheOldFile) {
    PreferenceStore store(dir);
    store.SetString("Inventory", "old");
    ASSERT_TRUE(store.Save());
    const std::string old = ReadText(File());
    store.SetString("Inventory", "new and longer");
    for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{20}, old.size()}) {
        PreferenceStore::TestHooks hooks;
        hooks.failWriteAfterBytes = bytes;
        store.SetTestHooks(hooks);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save()) << bytes;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("No space"), std::string::npos);
        EXPECT_EQ(ReadText(File()), old) << bytes;
        EXPECT_FALSE(fs::exists(File(".tmp"))) << bytes;
    }
    EXPECT_EQ(PreferenceStore(dir).GetString("Inventory"), "old");
}

TEST_F(PreferenceStoreTest, ACrashAtAnyStepLeavesAWholeFile) {
    using Step = PreferenceStore::SaveStep;
    struct Case {
        Step crashBefore;
        int expected;
    };
    const Case cases[] = {{Step::ROTATE_BACKUP, 1}, {Step::REPLACE, 1}, {Step::SYNC_FOLDER, 2}};
    for (const auto& c : cases) {
        const fs::path folder = dir / std::to_string(static_cast<int>(c.crashBefore));
        PreferenceStore store(folder);
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("k", 2);
        PreferenceStore::TestHooks hooks;
        hooks.crashBefore = c.crashBefore;
        store.SetTestHooks(hooks);
        EXPECT_FALSE(store.Save());

        testing::internal::CaptureStderr();
        PreferenceStore after(folder);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(after.GetInt("k"), c.expected) << static_cast<int>(c.crashBefore);
        // The next run saves normally over whatever the crash left.
        after.SetInt("k", 3);
        ASSERT_TRUE(after.Save());
        EXPECT_EQ(PreferenceStore(folder).GetInt("k"), 3);
    }
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreNotWritten) {
    PreferenceStore store(dir);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("gems", 1.0f);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.Save());
    testing::internal::GetCapturedStderr();
    PreferenceStore after(dir);
    EXPECT_FALSE(after.HasKey("nan"));
    EXPECT_EQ(after.GetFloat("gems"), 1.0f);
}

TEST_F(PreferenceStoreTest, RequestsAreCoalescedIntoOneWriteAtTheEndOfAFrame) {
    struct Case {
        const char* name;
        int frames;
        std::function<void(PreferenceStore&, int)> frame;
        std::vector<int> written;
    };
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
             s.SetInt("LevelIndex", 0);
             s.SetFloat("gems", 0);
         },
         {59}},
        {"save now with nothing new writes nothing",
         130,
         [](PreferenceStore& s, int f) {
             if (f == 0) s.SetInt("LevelIndex", 1);
             if (f == 0 || f == 1 || f == 70) s.SaveNow();
         },
         {0}},
    };
    for (const Case& c : cases) {
        PreferenceStore store;
        store.AddQuietKey("coins");
        std::vector<int> written;
        for (int f = 0; f < c.frames; ++f) {
            const int before = store.writeCount();
            c.frame(store, f);
            const bool wrote = store.EndFrame();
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
    EXPECT_EQ(store.writeCount(), 2);
    ASSERT_TRUE(store.SaveIfChanged());
    EXPECT_EQ(store.writeCount(), 2);
}

TEST_F(PreferenceStoreTest, AFailedWriteIsTriedAgainASecondLater) {
    PreferenceStore store(dir);
    store.SetInt("LevelIndex", 1);
    PreferenceStore::TestHooks full;
    full.failWriteAfterBytes = 0;
    store.SetTestHooks(full);
    store.SaveNow();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.EndFrame());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No space"), std::string::npos);
    store.SetTestHooks({});
    int frames = 0;
    while (!store.EndFrame() && frames < 1000) ++frames;
    EXPECT_EQ(frames + 1, PreferenceStore::kSaveSoonFrames);
    EXPECT_EQ(PreferenceStore(dir).GetInt("LevelIndex"), 1);
}

TEST_F(PreferenceStoreTest, AStoreReadFromTheBackupPutsTheMainFileBack) {
    WriteText(File(".bak"), R"({"version":1,"entries":{"k":{"int":4}}})");
    testing::internal::CaptureStderr();
    PreferenceStore store(dir);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.HasUnsavedChanges());
    store.SaveNow();
    ASSERT_TRUE(store.EndFrame());
    EXPECT_EQ(ReadText(File()), R"({"version":1,"entries":{"k":{"int":4}}})");
}

class DefaultFolderTest : public ::testing::Test {
  protected:
    static constexpr const char* kVars[] = {"LANEKEEP_SAVE_DIR", "XDG_DATA_HOME", "HOME"};
    void SetUp() override {
        for (const char* name : kVars) {
            const char* value = std::getenv(name);
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i) Set(kVars[i], saved[i]);
    }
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
        if (c.option) option = fs::path(*c.option);
        EXPECT_EQ(PreferenceStore::DefaultFolder(option), fs::path(c.expected))
            << c.option.value_or("-") << " " << c.saveDir.value_or("-") << " "
            << c.xdg.value_or("-");
    }
}

}  // namespace
}  // namespace platform
