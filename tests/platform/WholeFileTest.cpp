/*
 * Checks that WholeFile::Write either replaces a file's whole content or fails with a reason and
 * leaves what was there. Each test works in a folder from FreshDir, lists it afterwards with Names
 * to catch stray temporaries, and removes it at the end. The interrupted write runs in a forked
 * child, so that its file size limit does not touch the test process.
 */
#include "platform/WholeFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.h"

using platform::WholeFile;
using testing_support::FreshDir;
using testing_support::ReadFile;
namespace fs = std::filesystem;

namespace {

// The unnamed stream is destroyed at the end of the statement, so the text is flushed and the file
// closed before the caller goes on.
void Put(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// Every name in `folder`, so a test sees any temporary left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WholeFile, ReplacesTheFileAndFollowsALink) {
    const fs::path dir = FreshDir("wholefile");
    std::string error;
    ASSERT_TRUE(WholeFile::Write(dir / "a.png", "first", error)) << error;
    ASSERT_TRUE(WholeFile::Write(dir / "a.png", "second", error)) << error;
    EXPECT_EQ(ReadFile(dir / "a.png"), "second");

    // The link's target is relative and resolves from the link's own folder. Writing through it
    // must change a.png and leave the link a link.
    fs::create_symlink("a.png", dir / "link.png");
    ASSERT_TRUE(WholeFile::Write(dir / "link.png", "third", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(ReadFile(dir / "a.png"), "third");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.png", "link.png"}));
    fs::remove_all(dir);
}

TEST(WholeFile, ATargetThatCannotTakeTheFileIsAnErrorThatWritesNothing) {
    const fs::path dir = FreshDir("wholefile");
    Put(dir / "plain", "kept");
    fs::create_directory(dir / "folder");
    fs::create_symlink("/dev/full", dir / "full.png");
    struct Case {
        fs::path target;
        std::string reason;
    };
    const Case cases[] = {
        {"/dev/full", "not a regular file"},
        {dir / "full.png", "not a regular file"},
        {dir / "folder", "it is a folder"},
        {dir / "plain" / "shot.png", "Not a directory"},
        {dir / "missing" / "shot.png", "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WholeFile::Write(c.target, "png bytes", error)) << c.target;
        // The message names the path as the caller gave it: for full.png that is the link, not the
        // device it points to.
        EXPECT_EQ(error, "cannot write " + c.target.string() + ": " + c.reason);
    }
    EXPECT_EQ(ReadFile(dir / "plain"), "kept");
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"folder", "full.png", "plain"}));
    fs::remove_all(dir);
}

TEST(WholeFile, AWriteThatEndsShortLeavesTheEarlierFileAndNoTemporary) {
    const fs::path dir = FreshDir("wholefile");
    Put(dir / "shot.png", "the earlier screenshot");
    // A file size limit stops the write part way, as a full disk does.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // By default SIGXFSZ would kill the child; ignored, it lets the write fail with EFBIG instead.
    // The 100000 bytes are far over the limit of 4096.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = WholeFile::Write(dir / "shot.png", std::string(100000, 'x'), error);
        // The child's result travels back as its exit code, since expectations failing there would
        // not reach the parent. Leaving by _exit skips the exit handlers and buffered output
        // inherited from the parent.
        const bool named =
            error == "cannot write " + (dir / "shot.png").string() + ": " + std::strerror(EFBIG);
        ::_exit(ok ? 1 : named ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write passed, 2: the reason was not named";
    EXPECT_EQ(ReadFile(dir / "shot.png"), "the earlier screenshot");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"shot.png"});
    fs::remove_all(dir);
}

}  // namespace
