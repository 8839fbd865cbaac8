// A screenshot that cannot be written whole is a failure the caller hears of, from the
// command line and from the protocol alike, and it leaves no file (and no part of one) behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Where a screenshot is asked for, what stops it, and what stands there before the run.
struct Target {
    std::string label;
    fs::path path;
    std::string reason;       // the end of the message
    std::string environment;  // put before the game's command line
    std::string earlier;      // the file already at `path`, which must survive
};

class ScreenshotFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshDir("shots");
        std::ofstream(dir / "plain") << "a file, not a folder";
        fs::create_directory(dir / "locked");
        fs::permissions(dir / "locked", fs::perms(0555));
        std::ofstream(dir / "short.png") << "the earlier screenshot";
        fs::permissions(dir / "short.png", fs::perms(0600));
    }
    void TearDown() override {
        fs::permissions(dir / "locked", fs::perms(0755));
        fs::remove_all(dir);
    }
    std::vector<Target> Targets() const {
        return {
            {"a device", "/dev/full", "not a regular file", "", ""},
            {"a file as the folder", dir / "plain" / "shot.png", "Not a directory", "", ""},
            // A file size limit ends the write part way, as a full disk does.
            {"a write that ends short", dir / "short.png", "File too large",
             "trap '' XFSZ; ulimit -f 16;", "the earlier screenshot"},
        };
    }
    // Nothing new in the folder: the earlier files only, and no temporary.
    void ExpectNothingLeft(const Target& t) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"locked", "plain", "short.png"})) << t.label;
        EXPECT_TRUE(fs::is_empty(dir / "locked")) << t.label;
        if (!t.earlier.empty()) {
            EXPECT_EQ(ReadFile(t.path), t.earlier) << t.label;
        }
    }
    // `lanekeep --screenshot` on the target: its exit code, checked for the message.
    int FromTheCommandLine(const Target& t) {
        const fs::path save = FreshDir("save");
        ScriptRun run = RunCommand(
            {}, "--screenshot '" + t.path.string() + "' --save-dir '" + save.string() + "'",
            t.environment);
        EXPECT_NE(run.stderrText.find("lanekeep: cannot write " + t.path.string() + ": " +
                                      t.reason + "\n"),
                  std::string::npos)
            << t.label << ": " << run.stderrText;
        fs::remove_all(save);
        return run.exitCode;
    }
    // The protocol's screenshot command on the target, then one more command: the first
    // reply, checked for the second and the exit code.
    json FromTheProtocol(const Target& t) {
        const fs::path save = FreshDir("save");
        ScriptRun run =
            RunCommand({json({{"cmd", "screenshot"}, {"path", t.path.string()}}).dump(),
                        R"({"cmd":"frames","n":1})"},
                       "--headless --script - --save-dir '" + save.string() + "'", t.environment);
        fs::remove_all(save);
        EXPECT_EQ(run.exitCode, 1) << t.label << ": " << run.stderrText;
        if (run.replies.size() != 2) {
            ADD_FAILURE() << t.label << ": " << run.stdoutText << run.stderrText;
            return json();
        }
        EXPECT_EQ(run.replies[1]["ok"], true) << t.label;
        return run.replies[0];
    }
    json Refusal(const Target& t) const {
        return {{"ok", false}, {"error", "cannot write " + t.path.string() + ": " + t.reason}};
    }
    fs::path dir;
};

TEST_F(ScreenshotFailure, TheCommandLineExitsOneWithTheReason) {
    for (const Target& t : Targets()) {
        EXPECT_EQ(FromTheCommandLine(t), 1) << t.label;
        ExpectNothingLeft(t);
    }
}

TEST_F(ScreenshotFailure, TheProtocolAnswersNotOkWithTheReasonAndGoesOn) {
    for (const Target& t : Targets()) {
        EXPECT_EQ(FromTheProtocol(t), Refusal(t)) << t.label;
        ExpectNothingLeft(t);
    }
}

TEST_F(ScreenshotFailure, AFolderWithoutWritePermissionIsRefusedBothWays) {
    if (::geteuid() == 0) GTEST_SKIP() << "as root, a folder's permissions stop no write";
    const Target t{"a folder without write permission", dir / "locked" / "shot.png",
                   "Permission denied", "", ""};
    EXPECT_EQ(FromTheCommandLine(t), 1);
    EXPECT_EQ(FromTheProtocol(t), Refusal(t));
    ExpectNothingLeft(t);
}

TEST_F(ScreenshotFailure, AScreenshotThatCanBeWrittenReplacesTheEarlierOneWhole) {
    const fs::path save = FreshDir("save");
    ScriptRun run = RunCommand({}, "--screenshot '" + (dir / "short.png").string() +
                                       "' --save-dir '" + save.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string png = ReadFile(dir / "short.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The file ends with the PNG's closing chunk, so nothing was cut off.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    EXPECT_EQ(fs::status(dir / "short.png").permissions() & fs::perms::all, fs::perms(0600))
        << "the earlier file's mode is kept";
    fs::remove_all(save);
}

}  // namespace
