// Whole runs recorded with --record and played back with `lanekeep replay`: a faithful replay
// matches every hash, one changed input is caught at its own frame, other designer data and a
// damaged file are refused with exit code 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// Entry n is line n + 1 of the file. A file that cannot be opened gives an empty list, which the
// size check in SetUp turns into a failure.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& l : lines) out << l << '\n';
}

// The first input line of that kind ("tap", "key", "deploy", "pointer").
std::size_t FindInput(const std::vector<std::string>& lines, const std::string& kind,
                      const std::string& value = "") {
    // Starts at 1 to pass over the header. Check and end lines are parsed too, but are skipped
    // because they lack the key looked for.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const json line = json::parse(lines[i]);
        if (line.contains(kind) && (value.empty() || line[kind] == value)) return i;
    }
    // Throwing makes a bare call to this function a check in itself that such an input was
    // recorded.
    throw std::runtime_error("no " + kind + " line in the recording");
}

int FrameOf(const std::string& line) { return json::parse(line)["frame"].get<int>(); }

// A short battle: a card, a deployment, a press on the field and the key that adds gems.
const std::vector<std::string> kBattle = {
    R"({"cmd":"tap","name":"BattleButton"})",
    R"({"cmd":"frames","n":90})",
    R"({"cmd":"tap","name":"Card","index":0})",
    R"({"cmd":"frames","n":45})",
    R"({"cmd":"deploy","monsterId":101})",
    R"({"cmd":"frames","n":70})",
    R"({"cmd":"pointer","x":540,"y":1500})",
    R"({"cmd":"key","key":"A"})",
    R"({"cmd":"frames","n":200})",
    R"({"cmd":"state"})",
};

// Records the short battle afresh for each test, so a test may edit its copy of the lines without
// touching another's. Edited recordings go into the same folder under another name, and TearDown
// removes them with it.
class Recorded : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = FreshDir("replay");
        file_ = folder_ / "battle.replay";
        // The script goes in through standard input, while the recording goes to a file in the
        // test's own folder. A failed ASSERT here keeps the test body from running, but TearDown
        // still cleans up.
        run_ = RunGame(kBattle, "--headless --script - --record '" + file_.string() + "'");
        ASSERT_EQ(run_.exitCode, 0) << run_.stderrText;
        lines_ = Lines(file_);
        ASSERT_GT(lines_.size(), 4u);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        std::filesystem::remove_all(run_.saveDir);
    }
    // The extra arguments are appended as they stand, so they must begin with a space.
    ScriptRun Replay(const std::filesystem::path& file, const std::string& more = "") {
        return RunCommand({}, "replay '" + file.string() + "'" + more);
    }

    std::filesystem::path folder_, file_;
    ScriptRun run_;
    std::vector<std::string> lines_;
};

TEST_F(Recorded, ReplaysWithEveryHashEqual) {
    // Every kind of input went in, each at the frame that took it.
    EXPECT_EQ(FrameOf(lines_[FindInput(lines_, "tap", "Card")]),
              run_.replies[1]["frame"].get<int>() + 1);
    // The results are not needed: FindInput throws if the line is missing. The single pointer
    // command of the script has to appear as both a press and a release.
    FindInput(lines_, "deploy");
    FindInput(lines_, "pointer", "down");
    FindInput(lines_, "pointer", "up");
    FindInput(lines_, "key", "A");
    // The run ends on a check point whose hash the last state showed.
    const json end = json::parse(lines_.back());
    // The end is the last line and its check point the one before it. Both must carry the frame of
    // the final state command, and the check point its hash as well.
    const json last = json::parse(lines_[lines_.size() - 2]);
    const json& state = run_.replies.back()["state"];
    EXPECT_EQ(end["end"], state["frame"]);
    EXPECT_EQ(last["frame"], state["frame"]);
    EXPECT_EQ(last["hash"], state["hash"]);

    ScriptRun replay = Replay(file_);
    EXPECT_EQ(replay.exitCode, 0) << replay.stdoutText << replay.stderrText;
    EXPECT_NE(replay.stdoutText.find("every hash matches"), std::string::npos) << replay.stdoutText;
}

// One change to a faithful recording, with the place where the replay has to notice it.
struct Edit {
    const char* tag;
    // Changes one input; answers the frame the replay must name.
    std::function<int(std::vector<std::string>&)> apply;
    std::string part;  // the part named first
};

void PrintTo(const Edit& e, std::ostream* out) { *out << e.tag; }

const Edit kEdits[] = {
    {"CardTappedLater",
     [](std::vector<std::string>& l) {
         const std::size_t i = FindInput(l, "tap", "Card");
         const int frame = FrameOf(l[i]);
         json line = json::parse(l[i]);
         // Five frames later is still ahead of the deployment, which the script sends 45 frames
         // after the card, so the inputs keep their order. The frame to report is the old one,
         // because there the recorded run took a tap that the replay does not.
         line["frame"] = frame + 5;
         l[i] = line.dump();
         return frame;
     },
     "energy"},
    {"AnotherCard",
     [](std::vector<std::string>& l) {
         const std::size_t i = FindInput(l, "tap", "Card");
         json line = json::parse(l[i]);
         line["index"] = 3;  // a locked card: the tap cannot land
         l[i] = line.dump();
         return FrameOf(l[i]);
     },
     "input"},
    {"AnotherMonsterDeployed",
     [](std::vector<std::string>& l) {
         const std::size_t i = FindInput(l, "deploy");
         json line = json::parse(l[i]);
         // The frame stays the same and only the monster differs, so the difference is expected in
         // the units and not in the input.
         line["deploy"] = 201;
         l[i] = line.dump();
         return FrameOf(l[i]);
     },
     "units"},
    {"KeyLeftOut",
     [](std::vector<std::string>& l) {
         const std::size_t i = FindInput(l, "key", "A");
         // Read before the erase, since afterwards index i holds the line that followed the key.
         const int frame = FrameOf(l[i]);
         l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
         return frame;
     },
     "currencies"},
};

// Recorded brings the recording and WithParamInterface adds GetParam, so every edit is applied to
// a new recording of the same battle.
class ChangedInput : public Recorded, public ::testing::WithParamInterface<Edit> {};

TEST_P(ChangedInput, FailsAtThatFrame) {
    std::vector<std::string> lines = lines_;
    const int frame = GetParam().apply(lines);
    const auto changed = folder_ / "changed.replay";
    WriteLines(changed, lines);
    ScriptRun replay = Replay(changed);
    // Exit code 1 means that the file was accepted and played but a hash differed; 2 is kept for
    // files that are refused.
    EXPECT_EQ(replay.exitCode, 1) << replay.stdoutText << replay.stderrText;
    EXPECT_NE(replay.stdoutText.find("frame " + std::to_string(frame) + " differs first, in " +
                                     GetParam().part),
              std::string::npos)
        << replay.stdoutText;
}

INSTANTIATE_TEST_SUITE_P(Table, ChangedInput, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(Recorded, OtherDesignerDataIsRefusedWithExit2) {
    const auto data = ShippedDataCopy("replay-data");
    // A line break at the end leaves the JSON values as they were, so the refusal has to come from
    // the content of the file and not from a changed setting. The temporary stream closes at the
    // end of this statement, which puts the change on disk before the replay starts.
    std::ofstream(data / "tuning.json", std::ios::app) << "\n";
    ScriptRun replay = Replay(file_, " --data '" + data.string() + "'");
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.stderrText.find("recorded with other designer data"), std::string::npos)
        << replay.stderrText;
    // This copy is not one of the folders that TearDown knows about.
    std::filesystem::remove_all(data);
}

TEST_F(Recorded, ADamagedFileIsRefusedWithExit2AndItsLine) {
    std::vector<std::string> lines = lines_;
    lines[3].resize(lines[3].size() / 2);
    const auto damaged = folder_ / "damaged.replay";
    WriteLines(damaged, lines);
    ScriptRun replay = Replay(damaged);
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.stderrText.find(": line 4: not a JSON object"), std::string::npos)
        << replay.stderrText;
    // A folder and a file that does not exist both have to end in exit code 2, with the path in
    // the message.
    for (const std::string& path : {folder_.string(), (folder_ / "missing.replay").string()}) {
        ScriptRun missing = Replay(path);
        EXPECT_EQ(missing.exitCode, 2) << path;
        EXPECT_NE(missing.stderrText.find(path), std::string::npos) << missing.stderrText;
    }
}

// Both styles: a casual player hesitates by chance, and a chance it took from the game's own
// engine would be missing when the taps are played back without it.
TEST(Replay, TheBuiltInPlayersBattlesReplay) {
    for (const std::string player : {"expert", "casual"}) {
        const auto folder = FreshDir("replay-auto-" + player);
        const auto file = folder / "auto.replay";
        ScriptRun run = RunCommand(
            {}, "--headless --autoplay --player " + player + " --battles 2 --seed 7 --save-dir '" +
                    (folder / "save").string() + "' --record '" + file.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << player << run.stderrText;
        const std::vector<std::string> lines = Lines(file);
        EXPECT_GT(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("\"tap\"") != l.npos; }),
                  5)
            << player;
        ScriptRun replay = RunCommand({}, "replay '" + file.string() + "'");
        EXPECT_EQ(replay.exitCode, 0) << player << replay.stdoutText << replay.stderrText;
        std::filesystem::remove_all(folder);
    }
}

}  // namespace

namespace {

// A replay starts from the save the recording started from, not from a fresh one.
TEST(Replay, StartsFromTheRecordedSave) {
    const auto folder = FreshDir("replay-save");
    const auto file = folder / "saved.replay";
    // A higher level and an odd number of gems set this save apart from a fresh one, so a replay
    // that ignored it would not reach the same hashes. The number is also easy to find in the
    // header later on.
    const auto save = SaveWith({{"LevelIndex", {{"int", 2}}},
                                {"gems", {{"float", 321.5}}},
                                {"FirstOpenGame", {{"int", 1}}},
                                {"FirstTutorialBattle", {{"int", 1}}}});
    ScriptRun run =
        RunGame({R"({"cmd":"tap","name":"BattleButton"})", R"({"cmd":"frames","n":130})"},
                "--headless --script - --record '" + file.string() + "'", save);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ScriptRun replay = RunCommand({}, "replay '" + file.string() + "'");
    EXPECT_EQ(replay.exitCode, 0) << replay.stdoutText << replay.stderrText;

    std::vector<std::string> lines = Lines(file);
    const std::size_t at = lines[0].find("321.5");
    ASSERT_NE(at, std::string::npos) << lines[0];
    // Swaps five characters for five inside the save held by the header, which leaves the rest of
    // the line as it was. The file stays well formed, so the replay runs and ends with 1, not 2,
    // and the one gem less shows up in the currencies.
    lines[0] = lines[0].substr(0, at) + "320.5" + lines[0].substr(at + 5);
    WriteLines(file, lines);
    replay = RunCommand({}, "replay '" + file.string() + "'");
    EXPECT_EQ(replay.exitCode, 1) << replay.stdoutText << replay.stderrText;
    EXPECT_NE(replay.stdoutText.find("differs first, in currencies"), std::string::npos)
        << replay.stdoutText;
    std::filesystem::remove_all(folder);
    // The starting save was made by SaveWith outside this test's folder variable, so it is removed
    // on its own.
    std::filesystem::remove_all(save);
}

}  // namespace

namespace {

// A part hash edited in the file is caught at its own check point, named by its part, though
// the whole hash on the line still matches; a whole hash edited alone is named as such.
struct HashEdit {
    const char* tag;
    std::function<void(json&)> apply;
    std::string named;  // after "differs first, in "
};

void PrintTo(const HashEdit& e, std::ostream* out) { *out << e.tag; }

const HashEdit kHashEdits[] = {
    {"OnePart", [](json& l) { l["parts"]["units"] = "0123456789abcdef"; }, "units ("},
    {"LastPart", [](json& l) { l["parts"]["random"] = "0123456789abcdef"; }, "random ("},
    {"WholeHashOnly", [](json& l) { l["hash"] = "0123456789abcdef"; }, "its recorded hash ("},
};

class EditedHash : public Recorded, public ::testing::WithParamInterface<HashEdit> {};

TEST_P(EditedHash, FailsTheReplayNamingItsFrameAndPart) {
    std::vector<std::string> lines = lines_;
    // The check point after the card's tap, well inside the run.
    std::size_t at = FindInput(lines, "tap", "Card");
    while (json::parse(lines[at]).count("hash") == 0) ++at;
    json line = json::parse(lines[at]);
    GetParam().apply(line);
    lines[at] = line.dump();
    const auto edited = folder_ / "edited.replay";
    WriteLines(edited, lines);
    ScriptRun replay = Replay(edited);
    EXPECT_EQ(replay.exitCode, 1) << replay.stdoutText << replay.stderrText;
    EXPECT_NE(replay.stdoutText.find("frame " + std::to_string(line["frame"].get<int>()) +
                                     " differs first, in " + GetParam().named),
              std::string::npos)
        << replay.stdoutText;
}

INSTANTIATE_TEST_SUITE_P(Table, EditedHash, ::testing::ValuesIn(kHashEdits),
                         [](const auto& info) { return std::string(info.param.tag); });

// The options of a run are not a replay's: each is refused rather than ignored.
TEST_F(Recorded, OptionsAReplayDoesNotTakeExit2) {
    ScriptRun replay = Replay(file_, " --seed 3 --frames 10 --battles 2 --headless");
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.stderrText.find("not expected: --headless --battles --seed --frames"),
              std::string::npos)
        << replay.stderrText;
    EXPECT_EQ(replay.stdoutText, "");
}

// A header and an end line that says the last frame a recording can name: without a check
// point within reach, it is refused before a frame is played, not run for hours.
TEST_F(Recorded, AnEndFarBeyondItsCheckPointsIsRefusedAtOnce) {
    const std::string far = "2147483647";
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{
              lines_[0],
              R"({"frame":)" + far + R"(,"hash":)" + json::parse(lines_.end()[-2])["hash"].dump() +
                  R"(,"parts":)" + json::parse(lines_.end()[-2])["parts"].dump() + "}",
              R"({"end":)" + far + "}"},
          std::vector<std::string>{lines_[0], R"({"frame":1,"key":"A"})",
                                   R"({"end":)" + far + "}"}}) {
        const auto forged = folder_ / "forged.replay";
        WriteLines(forged, lines);
        ScriptRun replay = Replay(forged);
        EXPECT_EQ(replay.exitCode, 2) << replay.stdoutText;
        EXPECT_NE(replay.stderrText.find("frames after the start, frame 0; check points come at "
                                         "least every 600 frames"),
                  std::string::npos)
            << replay.stderrText;
        EXPECT_EQ(replay.stdoutText, "");
    }
}

// A replay is read only from a regular file: a device (behind a link as well), a FIFO and a
// folder are refused by their kind before anything waits on them, and a file beyond the size
// cap before a byte of it is read.
struct NotAReplay {
    const char* tag;
    std::function<void(const std::filesystem::path&)> make;
    std::string error;
};

void PrintTo(const NotAReplay& c, std::ostream* out) { *out << c.tag; }

const NotAReplay kNotReplays[] = {
    {"DevZeroLink", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "a device, not a regular file"},
    {"Fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "a FIFO, not a regular file"},
    {"Folder", [](const auto& p) { std::filesystem::create_directory(p); },
     "a folder, not a regular file"},
    {"BeyondTheCap",
     [](const auto& p) {
         std::ofstream(p).close();
         std::filesystem::resize_file(p, (std::uintmax_t{256} << 20) + 1);
     },
     "more than the 256 MiB a replay may hold"},
};

class UnreadableReplay : public ::testing::TestWithParam<NotAReplay> {};

TEST_P(UnreadableReplay, IsRefusedWithExit2) {
    const auto folder = FreshDir("replay-kind");
    const auto path = folder / "battle.replay";
    GetParam().make(path);
    // Should the open ever wait for a writer again, this one comes once the run is over, so
    // the test fails instead of hanging.
    std::thread writer;
    if (GetParam().tag == std::string("Fifo")) {
        writer = std::thread([path] {
            const int fd = ::open(path.c_str(), O_WRONLY);
            if (fd >= 0) ::close(fd);
        });
    }
    ScriptRun replay = RunCommand({}, "replay '" + path.string() + "'");
    if (writer.joinable()) {
        const int both = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        writer.join();
        if (both >= 0) ::close(both);
    }
    EXPECT_EQ(replay.exitCode, 2) << replay.stdoutText;
    EXPECT_NE(replay.stderrText.find(path.string()), std::string::npos) << replay.stderrText;
    EXPECT_NE(replay.stderrText.find(GetParam().error), std::string::npos) << replay.stderrText;
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableReplay, ::testing::ValuesIn(kNotReplays),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
