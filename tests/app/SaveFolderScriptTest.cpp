// The game on save folders that refuse its saves or belong to another game: the player is
// told, a headless run fails, and nothing of the other game's save is touched.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kNotice = R"({"cmd":"object","name":"SaveNotice"})";

TEST(SaveFolderScript, ASaveThatFailsIsShownUntilOneSucceedsAndTheRunExitsOne) {
    const fs::path save = FreshDir("refusing-save");
    fs::create_directory(save / "prefs.json");  // no file can replace a folder
    const std::string errors = (save / "stderr.txt").string();
    GameProcess game({"--save-dir", save.string()}, errors);

    // The first frame's save has failed; the notice shows from the next frame on.
    json frame = game.Send(R"({"cmd":"frames","n":1})");
    ASSERT_TRUE(frame.value("ok", false)) << frame.dump() << ReadFile(errors);
    json shown = game.Send(kNotice)["object"];
    EXPECT_EQ(shown["activeInHierarchy"], true);
    EXPECT_EQ(shown["text"], "Progress could not be saved: cannot replace " +
                                 (save / "prefs.json").string() + ": Is a directory");

    // Still there a battle later, and gone once a save goes through.
    EXPECT_TRUE(game.Send(R"({"cmd":"tap","name":"BattleButton"})").value("ok", false));
    EXPECT_EQ(game.Send(kNotice)["object"]["activeInHierarchy"], true);
    fs::remove(save / "prefs.json");
    EXPECT_TRUE(game.Send(R"({"cmd":"frames","n":61})").value("ok", false));
    EXPECT_EQ(game.Send(kNotice)["object"]["activeInHierarchy"], false);
    EXPECT_TRUE(fs::is_regular_file(save / "prefs.json"));

    // Every reply was ok, yet a save failed: the run has failed.
    EXPECT_EQ(game.Finish(), 1);
    EXPECT_NE(ReadFile(errors).find("save(s) failed"), std::string::npos) << ReadFile(errors);
    fs::remove_all(save);
}

TEST(SaveFolderScript, AScriptStoppedByASignalAfterAFailedSaveSaysSoOnceAndExitsOne) {
    const fs::path save = FreshDir("refusing-save");
    fs::create_directory(save / "prefs.json");
    const std::string errors = (save / "stderr.txt").string();
    GameProcess game({"--save-dir", save.string()}, errors);
    ASSERT_TRUE(game.Send(R"({"cmd":"frames","n":1})").value("ok", false)) << ReadFile(errors);

    // Every reply was ok; the failed save, not the signal, decides the exit code.
    EXPECT_EQ(game.Stop(SIGTERM), 1);
    const std::string text = ReadFile(errors);
    EXPECT_NE(text.find("after the quit hooks ran"), std::string::npos) << text;
    const std::size_t first = text.find("save(s) failed");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("save(s) failed", first + 1), std::string::npos) << text;
    fs::remove_all(save);
}

TEST(SaveFolderScript, EveryHeadlessRunThatCouldNotSaveExitsOne) {
    const fs::path save = FreshDir("refusing-save");
    fs::create_directory(save / "prefs.json");
    struct Case {
        std::vector<std::string> script;
        std::string args;
    };
    const Case cases[] = {
        {{R"({"cmd":"frames","n":3})"}, "--headless --script -"},
        {{}, "--headless --frames 3"},
        {{}, "--screenshot '" + (save / "home.png").string() + "' --frames 3"},
    };
    for (const Case& c : cases) {
        ScriptRun run = RunGame(c.script, c.args, save);
        EXPECT_EQ(run.exitCode, 1) << c.args << "\n" << run.stderrText;
        EXPECT_NE(run.stderrText.find("Is a directory"), std::string::npos) << run.stderrText;
        if (c.script.empty()) continue;
        ASSERT_EQ(run.replies.size(), c.script.size());
        for (const json& reply : run.replies) EXPECT_EQ(reply.dump(), R"({"frame":4,"ok":true})");
    }
    // The notice is part of what the screen says.
    ScriptRun headless = RunGame({}, "--headless --frames 3", save);
    EXPECT_NE(headless.stdoutText.find("SaveNoticeText: Progress could not be saved: "),
              std::string::npos)
        << headless.stdoutText;
    fs::remove_all(save);
}

TEST(SaveFolderScript, ASecondGameOnTheSameFolderIsTurnedAwayAndTearsNothing) {
    const fs::path save = FreshDir("shared-save");
    const std::string errors = (save / "stderr.txt").string();
    GameProcess first({"--save-dir", save.string()}, errors);
    ASSERT_TRUE(first.Send(R"({"cmd":"key","key":"A"})").value("ok", false));
    ASSERT_TRUE(first.Send(R"({"cmd":"frames","n":60})").value("ok", false));
    const std::string saved = ReadFile(save / "prefs.json");

    for (const std::string args : {"--headless --script -", "--headless --frames 2"}) {
        ScriptRun second = RunGame({R"({"cmd":"key","key":"A"})"}, args, save);
        EXPECT_EQ(second.exitCode, 2) << args;
        EXPECT_NE(second.stderrText.find("the save folder " + save.string() +
                                         " is in use by another game"),
                  std::string::npos)
            << second.stderrText;
        EXPECT_TRUE(second.replies.empty()) << args;
    }
    EXPECT_EQ(ReadFile(save / "prefs.json"), saved);

    // The first game plays on and saves as before; once it is gone, the folder is free.
    json state = first.Send(R"({"cmd":"state"})");
    EXPECT_FLOAT_EQ(state["state"]["prefs"]["gems"].get<float>(), 55.0f);
    first.Stop(SIGKILL);
    ScriptRun after = RunScript({R"({"cmd":"state"})"}, save);
    EXPECT_EQ(after.exitCode, 0) << after.stderrText;
    EXPECT_FLOAT_EQ(after.replies.at(0)["state"]["prefs"]["gems"].get<float>(), 55.0f);
    fs::remove_all(save);
}

}  // namespace
