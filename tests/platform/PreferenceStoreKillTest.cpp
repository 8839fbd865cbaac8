// Saves cut short by SIGKILL at random moments, and two writers on one folder: prefs.json is
// there after every kill and at every read, and always holds one whole state. The counts are
// small here; LANEKEEP_SAVE_KILLS and LANEKEEP_SAVE_READS raise them (scripts/kill-saves).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "platform/PreferenceStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using testing_support::CountFromEnvironment;
using testing_support::FreshDir;
using testing_support::ReadFile;

// One state a writer saves: of a length of its own, so that a mix of two passes for neither.
struct State {
    int turn;
    std::string inventory;
    json entries;
};

State MakeState(int turn) {
    State s{turn, {}, {}};
    std::string card = "{\"uniqueId\":" + std::to_string(turn) + ",\"level\":\"" +
                       std::string(static_cast<std::size_t>(turn + 1), '"') + "\"}";
    for (std::size_t i = 0; i < 600 + 500 * static_cast<std::size_t>(turn); ++i)
        s.inventory += card;
    s.entries = {{"Inventory", {{"string", s.inventory}}},
                 {"turn", {{"int", turn}}},
                 {"gems", {{"float", 37.5 + turn}}}};
    return s;
}

void Put(PreferenceStore& store, const State& s) {
    store.SetString("Inventory", s.inventory);
    store.SetInt("turn", s.turn);
    store.SetFloat("gems", 37.5f + static_cast<float>(s.turn));
}

// The turn of the state the file holds whole; -1 when it is none of them, -2 when missing.
int WhichState(const fs::path& file, const std::vector<State>& states) {
    if (!fs::is_regular_file(file)) return -2;
    json doc = json::parse(ReadFile(file), nullptr, false);
    if (doc.is_discarded() || doc.value("version", 0) != 1) return -1;
    for (const State& s : states) {
        if (doc["entries"] == s.entries) return s.turn;
    }
    return -1;
}

// A game that saves its two states in turn, as fast as it can, until it is killed.
[[noreturn]] void SaveForever(const fs::path& folder, bool claim, const State& a, const State& b) {
    std::freopen("/dev/null", "w", stderr);
    std::unique_ptr<PreferenceStore> store;
    std::string inUse;
    if (claim) {
        store = PreferenceStore::Claim(folder, inUse);
    } else {
        store = std::make_unique<PreferenceStore>(folder);
    }
    if (!store) ::_exit(3);
    for (bool first = true;; first = !first) {
        Put(*store, first ? a : b);
        store->Save();
    }
}

class Children {
  public:
    ~Children() {
        for (pid_t pid : pids_) Kill(pid);
    }
    pid_t Start(const fs::path& folder, bool claim, const State& a, const State& b) {
        pid_t pid = ::fork();
        if (pid == 0) SaveForever(folder, claim, a, b);
        pids_.push_back(pid);
        return pid;
    }
    void Kill(pid_t pid) {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::erase(pids_, pid);
    }

  private:
    std::vector<pid_t> pids_;
};

class PreferenceStoreKillTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = FreshDir("kill"); }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(PreferenceStoreKillTest, KilledAtRandomMomentsWhileTwoSavesAlternate) {
    const int kills = CountFromEnvironment("LANEKEEP_SAVE_KILLS", 20);
    const std::vector<State> states = {MakeState(0), MakeState(1)};
    {
        PreferenceStore first(dir);
        Put(first, states[0]);
        ASSERT_TRUE(first.Save());
    }
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // From the start of the game (its claim and read) to a few saves in.
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int held[2] = {0, 0}, cutShort = 0;
    Children children;
    for (int kill = 0; kill < kills; ++kill) {
        pid_t game = children.Start(dir, true, states[0], states[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        children.Kill(game);

        const int main = WhichState(dir / "prefs.json", states);
        ASSERT_GE(main, 0) << "kill " << kill << " (seed " << seed << "): prefs.json is "
                           << (main == -2 ? "missing" : "torn");
        ++held[main];
        if (fs::exists(dir / "prefs.json.bak")) {
            ASSERT_GE(WhichState(dir / "prefs.json.bak", states), 0) << "kill " << kill;
        }
        for (const auto& item : fs::directory_iterator(dir)) {
            if (item.path().filename().string().find(".tmp-") != std::string::npos) {
                ++cutShort;
                break;
            }
        }
    }
    std::printf(
        "%d kills (seed %u): prefs.json whole every time (%d the first state, %d the "
        "second), the backup whole every time; %d kills cut a save short\n",
        kills, seed, held[0], held[1], cutShort);
    // The next game reads what the last kill left, and clears its leftovers.
    std::string inUse;
    auto after = PreferenceStore::Claim(dir, inUse);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->GetInt("turn") == 0 || after->GetInt("turn") == 1);
    for (const auto& item : fs::directory_iterator(dir))
        EXPECT_EQ(item.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST_F(PreferenceStoreKillTest, TwoWritersWithoutTheLockNeverTearTheFile) {
    // As on a file system that ignores the lock: the unique temp files and the one rename
    // alone keep every read whole.
    const int reads = CountFromEnvironment("LANEKEEP_SAVE_READS", 500);
    const std::vector<State> states = {MakeState(0), MakeState(1), MakeState(2), MakeState(3)};
    {
        PreferenceStore first(dir);
        Put(first, states[0]);
        ASSERT_TRUE(first.Save());
    }
    Children children;
    children.Start(dir, false, states[0], states[1]);
    children.Start(dir, false, states[2], states[3]);
    int seen[4] = {0, 0, 0, 0};
    for (int read = 0; read < reads; ++read) {
        const int state = WhichState(dir / "prefs.json", states);
        ASSERT_GE(state, 0) << "read " << read << ": prefs.json is "
                            << (state == -2 ? "missing" : "torn");
        ++seen[state];
    }
    std::printf(
        "%d reads while two writers saved in turn: every one whole (%d, %d, %d, %d of "
        "the four states)\n",
        reads, seen[0], seen[1], seen[2], seen[3]);
}

TEST_F(PreferenceStoreKillTest, AKilledGameLeavesItsFolderFree) {
    const State state = MakeState(0);
    Children children;
    pid_t game = children.Start(dir, true, state, state);
    std::string inUse;
    // Once the game has its claim, a second one is turned away...
    for (int i = 0; i < 500 && !fs::exists(dir / "prefs.json"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(PreferenceStore::Claim(dir, inUse));
    EXPECT_NE(inUse.find("in use by another game"), std::string::npos);
    // ...and its death, however sudden, lets the next one in.
    children.Kill(game);
    EXPECT_TRUE(PreferenceStore::Claim(dir, inUse));
}

}  // namespace
}  // namespace platform
