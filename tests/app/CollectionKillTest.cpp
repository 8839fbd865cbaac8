#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "ScriptRunner.h"
#include "platform/PreferenceStore.h"

using namespace testing_support;
using nlohmann::json;

namespace {

constexpr double kStartingGems = 100000.0;
constexpr int kSkeleton = 101;  // COMMON; thirty of them make ten merges
constexpr int kNagaRare = 303;  // the deck's one monster, levelled up
constexpr int kCycles = 10;
constexpr const char* kSeed = "7";
// Trials in an ordinary test run; LANEKEEP_KILL_TRIALS asks for more (the 100+ of a release).
constexpr int kDefaultTrials = 24;
constexpr int kAtOnce = 8;

// What the save says about the collection and its price: the gems, the packs counted and the
// monsters, each as (definition id, level, equipped).
struct Ledger {
    double gems = 0;
    int packs = 0;
    std::vector<std::tuple<int, int, bool>> monsters;
    bool operator==(const Ledger&) const = default;
};

std::vector<std::tuple<int, int, bool>> Monsters(const std::string& record) {
    std::vector<std::tuple<int, int, bool>> out;
    const json parsed = json::parse(record, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("monsterList")) return out;
    for (const json& m : parsed["monsterList"])
        out.emplace_back(m["uniqueId"].get<int>(), m["level"].get<int>(),
                         m["equipped"].get<bool>());
    return out;
}

std::string StartingRecord() {
    json list = json::array();
    list.push_back({{"uniqueId", kNagaRare}, {"level", 0}, {"equipped", true}});
    for (int i = 0; i < kCycles * 3; ++i)
        list.push_back({{"uniqueId", kSkeleton}, {"level", 0}, {"equipped", false}});
    return json{{"monsterList", list}}.dump();
}

void WriteStartingSave(const std::filesystem::path& dir) {
    WriteSave(dir, {{"FirstOpenGame", {{"int", 1}}},
                    {"gems", {{"float", kStartingGems}}},
                    {"Inventory", {{"string", StartingRecord()}}}});
}

// Each cycle levels the deck's Naga up, buys a pack and merges three Skeletons, one change per
// command, with the state after every command.
std::vector<std::string> Session() {
    const std::vector<std::string> cycle = {
        R"({"cmd":"tap","name":"MenuButton_Collection"})",
        R"({"cmd":"tap","name":"DeckCard","index":0})",
        R"({"cmd":"tap","name":"LevelUpButton"})",
        R"({"cmd":"seconds","s":0.3})",
        R"({"cmd":"tap","name":"CloseDetailButton"})",
        R"({"cmd":"tap","name":"MenuButton_Shop"})",
        R"({"cmd":"tap","name":"BuyMonsterButton"})",
        R"({"cmd":"until","path":"reward.closeShown","equals":true,"maxFrames":300})",
        R"({"cmd":"tap","name":"RewardCloseButton"})",
        R"({"cmd":"tap","name":"MenuButton_Merge"})",
        // The Skeletons lead the list; once one is on the board, the others are the first
        // cards it takes.
        R"({"cmd":"tap","name":"InventoryCard","index":0})",
        R"({"cmd":"tap","name":"InventoryCard","index":0})",
        R"({"cmd":"tap","name":"InventoryCard","index":0})",
        R"({"cmd":"tap","name":"MergeButton"})",
        R"({"cmd":"until","path":"merge.slots.0","equals":null,"maxFrames":300})",
        R"({"cmd":"until","path":"reward.closeShown","equals":true,"maxFrames":300})",
        R"({"cmd":"tap","name":"RewardCloseButton"})",
    };
    std::vector<std::string> lines;
    for (int c = 0; c < kCycles; ++c) {
        for (const std::string& command : cycle) {
            lines.push_back(command);
            lines.push_back(R"({"cmd":"state"})");
        }
    }
    return lines;
}

// The shipped prices and lines: level-up price tables by id, and each id's next tier.
struct Catalogue {
    std::map<int, std::vector<double>> levelPrices;
    std::map<int, int> nextTier;
    std::map<int, std::string> tier;
    double packStart = 0, packIncrease = 0;

    Catalogue() {
        const json monsters = ShippedJson("monsters.json")["monsters"];
        std::map<std::pair<std::string, std::string>, int> byNameAndTier;
        for (const json& m : monsters) {
            const int id = m["monsterID"];
            levelPrices[id] = m["upgradeCoinValue"].get<std::vector<double>>();
            tier[id] = m["monsterTier"];
            byNameAndTier[{m["monsterName"], m["monsterTier"]}] = id;
        }
        const std::vector<std::string> tiers = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
        for (const json& m : monsters) {
            auto at = std::find(tiers.begin(), tiers.end(), m["monsterTier"].get<std::string>());
            if (at == tiers.end() || at + 1 == tiers.end()) continue;
            auto next = byNameAndTier.find({m["monsterName"], *(at + 1)});
            if (next != byNameAndTier.end()) nextTier[m["monsterID"]] = next->second;
        }
        const json packs = ShippedJson("tuning.json")["packs"];
        packStart = packs["newMonsterStartingPrice"];
        packIncrease = packs["newMonsterPriceIncreaseValue"];
    }

    // Empty when `after` follows from `before` by one pack paid and granted, one level paid
    // and raised, or one merge of three of a kind; otherwise what is wrong.
    std::string Explain(const Ledger& before, const Ledger& after) const {
        const auto& a = before.monsters;
        const auto& b = after.monsters;
        const double spent = before.gems - after.gems;
        if (after.packs == before.packs + 1) {
            const double price = packStart + before.packs * packIncrease;
            if (std::abs(spent - price) > 1e-3) return "a pack counted but its price not paid";
            if (b.size() != a.size() + 1 || !std::equal(a.begin(), a.end(), b.begin()))
                return "a pack paid for but not granted";
            const auto& [id, level, equipped] = b.back();
            if (level != 0 || equipped || !tier.count(id))
                return "a pack granted a strange monster";
            const std::string& t = tier.at(id);
            if (t != "COMMON" && t != "UNCOMMON" && t != "RARE")
                return "a pack of a tier it never rolls";
            return "";
        }
        if (after.packs != before.packs) return "the pack count jumped";
        if (b.size() == a.size()) {
            int changed = -1;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (a[i] == b[i]) continue;
                if (changed >= 0) return "two monsters changed at once";
                changed = static_cast<int>(i);
            }
            if (changed < 0) return spent == 0 ? "" : "gems spent on nothing";
            const auto& [id, level, equipped] = a[changed];
            if (b[changed] != std::make_tuple(id, level + 1, equipped))
                return "a monster changed other than by one level";
            const std::vector<double>& prices = levelPrices.at(id);
            if (level >= static_cast<int>(prices.size()) || std::abs(spent - prices[level]) > 1e-3)
                return "a level raised without its price paid";
            return "";
        }
        if (b.size() + 2 == a.size()) {
            if (spent != 0) return "a merge that cost gems";
            // The three that left are of one kind, and the newest is their next tier.
            std::vector<std::tuple<int, int, bool>> gone = a;
            for (std::size_t i = 0; i + 1 < b.size(); ++i) {
                auto it = std::find(gone.begin(), gone.end(), b[i]);
                if (it == gone.end()) return "a monster appeared from nowhere";
                gone.erase(it);
            }
            if (gone.size() != 3) return "a merge did not take three";
            const int kind = std::get<0>(gone[0]);
            int highest = 0;
            bool anyEquipped = false;
            for (const auto& [id, level, equipped] : gone) {
                if (id != kind) return "a merge of different monsters";
                highest = std::max(highest, level);
                anyEquipped = anyEquipped || equipped;
            }
            if (!nextTier.count(kind)) return "a merge of a line without its next tier";
            if (b.back() != std::make_tuple(nextTier.at(kind), highest, anyEquipped))
                return "a merge made the wrong monster";
            return "";
        }
        return "monsters lost or gained";
    }
};

Ledger FromState(const json& state) {
    const json& prefs = state["prefs"];
    Ledger l;
    l.gems = prefs.value("gems", 0.0);
    l.packs = prefs.value("NewMonster", 0);
    l.monsters = Monsters(prefs.value("Inventory", ""));
    return l;
}

Ledger FromDisk(const std::filesystem::path& dir) {
    platform::PreferenceStore disk(dir);
    Ledger l;
    l.gems = disk.GetFloat("gems", -1.0f);
    l.packs = disk.GetInt("NewMonster", 0);
    l.monsters = Monsters(disk.GetString("Inventory", ""));
    return l;
}

// A session of level-ups, packs and merges, killed at random moments: every save it leaves is
// one the whole session passes through, and each of those follows from the one before by a
// purchase paid and granted, a level paid and raised, or a merge; so no gem is spent on
// nothing, no monster is granted unpaid and none is lost.
TEST(CollectionKill, AKillAtAnyMomentOfPurchasesMergesAndLevelUpsLeavesASaveThatAddsUp) {
    const Catalogue catalogue;
    const std::vector<std::string> lines = Session();

    // The whole session once, unkilled: every save it makes, in order.
    const auto referenceDir = FreshDir("collection-kill-reference");
    WriteStartingSave(referenceDir);
    const Ledger starting = FromDisk(referenceDir);
    const auto began = std::chrono::steady_clock::now();
    ScriptRun reference =
        RunGame(lines, std::string("--headless --script - --seed ") + kSeed, referenceDir);
    const auto took = std::chrono::steady_clock::now() - began;
    ASSERT_EQ(reference.replies.size(), lines.size()) << reference.stderrText;
    std::vector<Ledger> saves = {starting};
    for (const json& reply : reference.replies) {
        if (!reply.contains("state")) continue;
        const Ledger now = FromState(reply["state"]);
        if (now == saves.back()) continue;
        const std::string wrong = catalogue.Explain(saves.back(), now);
        ASSERT_EQ(wrong, "") << "after save " << saves.size() - 1;
        saves.push_back(now);
    }
    int packs = 0, levelUps = 0, merges = 0;
    for (std::size_t i = 1; i < saves.size(); ++i) {
        if (saves[i].packs > saves[i - 1].packs) {
            ++packs;
        } else if (saves[i].monsters.size() < saves[i - 1].monsters.size()) {
            ++merges;
        } else {
            ++levelUps;
        }
    }
    // The session really does all three, over and over.
    EXPECT_EQ(packs, kCycles);
    EXPECT_EQ(merges, kCycles);
    EXPECT_GE(levelUps, kCycles - 1);  // the Naga tops out at its last level
    std::filesystem::remove_all(referenceDir);

    // Killed anywhere from the start to the end of the same session.
    const auto script = FreshDir("collection-kill-script") / "script.txt";
    {
        std::ofstream out(script);
        for (const std::string& l : lines) out << l << '\n';
    }
    const int span = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(took).count() * 11 / 10);
    std::mt19937 chance(20240612);
    std::uniform_int_distribution<int> killAfterMs(20, std::max(40, span));
    auto launch = [&] {
        KillTrial t;
        t.save = FreshDir("collection-kill");
        WriteStartingSave(t.save);
        t.delay = killAfterMs(chance);
        t.pid = SpawnGame({"--headless", "--script", script.string(), "--save-dir", t.save.string(),
                           "--seed", kSeed});
        return t;
    };
    const int trials = CountFromEnvironment("LANEKEEP_KILL_TRIALS", kDefaultTrials);
    std::vector<int> landed(saves.size(), 0);
    auto check = [&](const KillTrial& t) {
        const Ledger disk = FromDisk(t.save);
        auto found = std::find(saves.begin(), saves.end(), disk);
        EXPECT_NE(found, saves.end())
            << "killed after " << t.delay << " ms: a save the session never makes, " << disk.packs
            << " packs, " << disk.gems << " gems, " << disk.monsters.size() << " monsters";
        if (found != saves.end()) ++landed[found - saves.begin()];
    };
    ASSERT_TRUE(RunKillTrials(trials, kAtOnce, launch, check)) << "a game did not start";
    // The kills fell along the session, not all before its first purchase.
    const int pastStart = trials - landed[0];
    EXPECT_GT(pastStart, 0);
    ::testing::Test::RecordProperty("trials", trials);
    ::testing::Test::RecordProperty("killsAfterTheFirstChange", pastStart);
    ::testing::Test::RecordProperty("savesInTheSession", static_cast<int>(saves.size()));
    std::filesystem::remove_all(script.parent_path());
}

}  // namespace
