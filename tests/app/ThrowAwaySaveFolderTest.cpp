/*
 * Checks when a run gets a temporary save folder and what becomes of that folder. The first test
 * feeds command lines through the real parser and compares the decision with a table; the second
 * makes two folders on disk and destroys one of them. The folder lives as long as the object that
 * Make returns.
 */
#include "app/ThrowAwaySaveFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace game;

namespace {

TEST(ThrowAwaySaveFolder, OnlyAutoplayWithNoNamedFolderGetsOne) {
    struct Case {
        std::vector<std::string> args;
        const char* variable;  // $LANEKEEP_SAVE_DIR, null when unset
        bool wanted;
    };
    const Case cases[] = {
        {{"--headless", "--autoplay"}, nullptr, true},
        {{"--autoplay", "--headless", "--battles", "3"}, "", true},
        {{"--headless", "--autoplay", "--save-dir", "/saves"}, nullptr, false},
        {{"--headless", "--autoplay"}, "/saves", false},
        // The built-in player in a window, for a person to watch.
        {{"--autoplay"}, nullptr, true},
        {{"--autoplay", "--save-dir", "/saves"}, nullptr, false},
        // Not the built-in player's own run: the player's or a script's save.
        {{}, nullptr, false},
        {{"--headless"}, nullptr, false},
        {{"--headless", "--script", "-"}, nullptr, false},
        {{"--screenshot", "x.png"}, nullptr, false},
    };
    for (const Case& c : cases) {
        ParseResult parsed = ParseCommandLine(c.args);
        // A row with a mistyped option stops here, instead of being judged on options that were
        // never parsed.
        ASSERT_EQ(parsed.error, "");
        std::string args;
        for (const std::string& a : c.args) args += a + " ";
        EXPECT_EQ(ThrowAwaySaveFolder::IsWanted(parsed.options, c.variable), c.wanted)
            << args << (c.variable ? c.variable : "(unset)");
    }
}

TEST(ThrowAwaySaveFolder, IsANewEmptyFolderOfItsOwnAndGoesWithWhatItHolds) {
    std::string error;
    auto first = ThrowAwaySaveFolder::Make(error);
    auto second = ThrowAwaySaveFolder::Make(error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_NE(first->path(), second->path());
    EXPECT_EQ(first->path().parent_path(), std::filesystem::temp_directory_path());
    EXPECT_TRUE(std::filesystem::is_directory(first->path()));
    EXPECT_TRUE(std::filesystem::is_empty(first->path()));

    // A copy, because the path is still needed after the object is gone.
    const std::filesystem::path path = first->path();
    std::filesystem::create_directories(path / "inner");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // folder goes. With the inner directory, removal has to be recursive.
    std::ofstream(path / "prefs.json") << "{}";
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    // Destroying one folder must leave the other alone.
    EXPECT_TRUE(std::filesystem::exists(second->path()));
}

}  // namespace
