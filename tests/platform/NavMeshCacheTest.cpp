/*
 * Asks mesh caches for small grounds and reads their counters to see where each mesh came from:
 * memory, a file on disk or a fresh Recast run. The disk tests call KeepOnDisk with a folder of
 * their own before the first Get, and a second NavMeshCache over the same folder plays the next
 * start of the game. Files are damaged or swapped between the two to show that a bad one costs a
 * rebuild and not a wrong mesh. The last two tests leave the cache aside: one loads tile bytes
 * straight into a NavMesh, the other sets environment variables to see which cache folder results.
 */
#include "platform/NavMeshCache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <DetourCommon.h>

#include "TestFiles.h"
#include "platform/CacheFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::FreshDir;
using testing_support::ReadFile;

// Names the game data a mesh file belongs to. Caches that are to share files must pass the same
// value; kData + 1 is enough to have a file turned down.
constexpr std::uint64_t kData = 0x1234abcd5678ef01ull;

// Replaces what the file held. The stream closes on return, so the bytes are in the file before a
// cache opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A point a few metres into the lane, as the walking code asks for it.
std::optional<NavPoint> Probe(const NavMesh& mesh) {
    return mesh.Nearest({1.3f, 0.4f, 20.7f}, {2.0f, 2.0f, 2.0f});
}

// x runs from -4 to 4 and z from 0 to 34. The probe points and the wider ground below are chosen
// against these edges.
const std::vector<GroundRect> kLane = {{-4.0f, 0.0f, 4.0f, 34.0f, 0.0f}};

TEST(NavMeshCache, HandsOutOneMeshPerGroundAndSettings) {
    NavMeshCache cache;
    const std::shared_ptr<const NavMesh> first = cache.Get(kLane);
    ASSERT_TRUE(first && first->IsBuilt());
    // Compares the pointers: the same mesh object, not an equal one.
    EXPECT_EQ(cache.Get(kLane), first);
    EXPECT_EQ(cache.builds(), 1);

    // Anything that would build another mesh gets another mesh; the first stays as it was.
    NavMeshSettings finer;
    finer.cellSize = 0.1f;
    const std::vector<GroundRect> wider = {{-5.0f, 0.0f, 5.0f, 34.0f, 0.0f}};
    const std::shared_ptr<const NavMesh> otherSettings = cache.Get(kLane, finer);
    const std::shared_ptr<const NavMesh> otherGround = cache.Get(wider);
    ASSERT_TRUE(otherSettings && otherGround);
    EXPECT_NE(otherSettings, first);
    EXPECT_NE(otherGround, first);
    EXPECT_EQ(otherSettings->Settings().cellSize, 0.1f);
    // x 4.2 lies past the lane's edge at 4 but within the wider ground's edge at 5, so it tells
    // the two meshes apart.
    EXPECT_TRUE(otherGround->IsOnMesh({4.2f, 0.0f, 17.0f}));
    EXPECT_FALSE(first->IsOnMesh({4.2f, 0.0f, 17.0f}));
    EXPECT_EQ(cache.Get(kLane), first);
    // Five requests, three different ones. The first mesh was still held after the other two were
    // made.
    EXPECT_EQ(cache.builds(), 3);
}

TEST(NavMeshCache, AGroundThatDoesNotBuildIsNullAndNotTriedAgain) {
    NavMeshCache cache;
    const std::vector<GroundRect> flat = {{1.0f, 0.0f, 1.0f, 5.0f, 0.0f}};  // no width
    EXPECT_EQ(cache.Get(flat), nullptr);
    EXPECT_EQ(cache.Get(flat), nullptr);
    // The failed try counts as a build and its null is remembered; otherwise each request for this
    // ground would run the build again.
    EXPECT_EQ(cache.builds(), 1);
}

TEST(NavMeshCache, ANextStartReadsTheMeshBackInsteadOfBuildingIt) {
    // The last folder is not there yet, so the cache has to make it before it can write.
    const fs::path dir = FreshDir("navcache") / "made-on-demand";
    NavMeshCache first;
    first.KeepOnDisk(dir, kData);
    const std::shared_ptr<const NavMesh> built = first.Get(kLane);
    ASSERT_TRUE(built && built->IsBuilt());
    EXPECT_EQ(first.recastRuns(), 1);
    EXPECT_EQ(first.diskReads(), 0);
    ASSERT_TRUE(fs::is_regular_file(first.FileFor(kLane)));

    NavMeshCache next;
    next.KeepOnDisk(dir, kData);
    const std::shared_ptr<const NavMesh> read = next.Get(kLane);
    ASSERT_TRUE(read && read->IsBuilt());
    EXPECT_EQ(next.recastRuns(), 0);
    EXPECT_EQ(next.diskReads(), 1);
    // The very tile Recast made, so every walk on it goes the same way.
    EXPECT_EQ(read->TileData(), built->TileData());
    EXPECT_EQ(read->PolygonCount(), built->PolygonCount());
    const auto a = Probe(*built), b = Probe(*read);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->position, b->position);
    EXPECT_EQ(a->polygon, b->polygon);
    // Once in memory, the file is not read again.
    EXPECT_EQ(next.Get(kLane), read);
    EXPECT_EQ(next.diskReads(), 1);
}

TEST(NavMeshCache, AStaleOrDamagedFileIsBuiltAgainAndReplaced) {
    struct Case {
        const char* what;
        // Takes its string by value, so a case changes a copy and `whole` stays good for the next
        // one.
        std::function<std::string(std::string)> damage;
    };
    // The cases fail in different ways: some change the length, while the flipped bytes and the
    // 'z' file keep it, so a check of the size alone would let those through.
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"torn in half", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"one byte short", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"a byte more", [](std::string b) { return b + "x"; }},
        {"a byte of the tile flipped",
         [](std::string b) {
             // An exclusive or with a nonzero mask changes the byte whatever it held, so the case
             // cannot turn into a whole file by chance.
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
             return b;
         }},
        {"the hash flipped",
         [](std::string b) {
             b.back() = static_cast<char>(b.back() ^ 1);
             return b;
         }},
        {"another file version",
         [](std::string b) {
             b[8] = static_cast<char>(b[8] + 1);
             return b;
         }},
        {"not a mesh file", [](std::string b) { return std::string(b.size(), 'z'); }},
    };
    const fs::path dir = FreshDir("navcache-damage");
    std::string whole;
    {
        NavMeshCache writer;
        writer.KeepOnDisk(dir, kData);
        ASSERT_TRUE(writer.Get(kLane));
        whole = ReadFile(writer.FileFor(kLane));
    }
    for (const Case& c : cases) {
        NavMeshCache cache;
        cache.KeepOnDisk(dir, kData);
        const fs::path file = cache.FileFor(kLane);
        WriteBytes(file, c.damage(whole));
        const std::shared_ptr<const NavMesh> mesh = cache.Get(kLane);
        ASSERT_TRUE(mesh && mesh->IsBuilt()) << c.what;
        EXPECT_EQ(cache.recastRuns(), 1) << c.what;
        // A file that was opened but refused does not count as a disk read.
        EXPECT_EQ(cache.diskReads(), 0) << c.what;
        // Put right for the next start.
        EXPECT_EQ(ReadFile(file), whole) << c.what;
    }
}

TEST(NavMeshCache, AFileOfOtherDataGroundOrSettingsIsNotTaken) {
    const fs::path dir = FreshDir("navcache-stale");
    NavMeshCache writer;
    writer.KeepOnDisk(dir, kData);
    ASSERT_TRUE(writer.Get(kLane));
    const std::string written = ReadFile(writer.FileFor(kLane));
    NavMeshSettings finer;
    finer.cellSize = 0.1f;
    const std::vector<GroundRect> wider = {{-5.0f, 0.0f, 5.0f, 34.0f, 0.0f}};
    struct Case {
        const char* what;
        std::uint64_t data;
        std::vector<GroundRect> ground;
        NavMeshSettings settings;
    };
    // Each case differs from the writer in one thing, so each of the three must be checked by
    // itself.
    const Case cases[] = {
        {"other data", kData + 1, kLane, {}},
        {"other ground", kData, wider, {}},
        {"other settings", kData, kLane, finer},
    };
    for (const Case& c : cases) {
        NavMeshCache cache;
        cache.KeepOnDisk(dir, c.data);
        // Even under the name of the other's file (a copy, a rename), it is not that mesh.
        WriteBytes(cache.FileFor(c.ground, c.settings), written);
        const std::shared_ptr<const NavMesh> mesh = cache.Get(c.ground, c.settings);
        ASSERT_TRUE(mesh && mesh->IsBuilt()) << c.what;
        // The file was planted under the very name this cache looks for, so the Recast run means
        // that it was refused for its contents and not merely missed.
        EXPECT_EQ(cache.recastRuns(), 1) << c.what;
        EXPECT_EQ(cache.diskReads(), 0) << c.what;
        EXPECT_EQ(mesh->Settings(), c.settings) << c.what;
    }
}

TEST(NavMeshCache, AFolderThatCannotBeWrittenLeavesTheMeshInMemory) {
    const fs::path root = FreshDir("navcache-blocked");
    WriteBytes(root / "file", "in the way");
    NavMeshCache cache;
    // A regular file stands where a parent folder is needed, so making the folder fails whatever
    // rights the test runs with.
    cache.KeepOnDisk(root / "file" / "cache", kData);
    const std::shared_ptr<const NavMesh> mesh = cache.Get(kLane);
    ASSERT_TRUE(mesh && mesh->IsBuilt());
    EXPECT_EQ(cache.Get(kLane), mesh);
    EXPECT_EQ(cache.recastRuns(), 1);
}

TEST(NavMeshCache, GamesStartingTogetherAllGetWholeMeshes) {
    const fs::path dir = FreshDir("navcache-together");
    std::string expected;
    {
        NavMeshCache alone;
        // Without KeepOnDisk this cache leaves the shared folder empty, so the threads below start
        // with no file and race to write it.
        expected = alone.Get(kLane)->TileData();
    }
    constexpr int kGames = 6;
    // Sized before the threads start: each writes its own element and the vector does not grow, so
    // no lock is needed.
    std::vector<std::string> tiles(kGames);
    std::vector<std::thread> games;
    for (int g = 0; g < kGames; ++g) {
        // `g` is captured by value because the loop goes on changing it while the threads run.
        games.emplace_back([&, g] {
            for (int round = 0; round < 4; ++round) {
                // A new cache each round has nothing in memory and must go to the folder again: 6
                // games of 4 rounds make 24 lookups.
                NavMeshCache cache;
                cache.KeepOnDisk(dir, kData);
                const auto mesh = cache.Get(kLane);
                tiles[g] = mesh ? mesh->TileData() : std::string();
                // Stops at the first wrong tile, so that a good later round cannot overwrite it
                // before the check after the join.
                if (tiles[g] != expected) return;
            }
        });
    }
    for (std::thread& t : games) t.join();
    for (const std::string& tile : tiles) EXPECT_EQ(tile, expected);
    // One file, no temporaries left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
    }
    EXPECT_EQ(files, 1);
}

TEST(NavMeshTile, BytesThatAreNoTileAreRefusedBeforeDetourReadsThem) {
    NavMesh built;
    ASSERT_TRUE(built.BuildFromRects(kLane, {}));
    const std::string tile = built.TileData();
    ASSERT_FALSE(tile.empty());
    dtMeshHeader header;
    // Copied out, not cast, because the bytes of a string need not be aligned for the header.
    std::memcpy(&header, tile.data(), sizeof header);
    // Gives a copy of the good tile with one change to its header; `header` and `tile` stay as
    // they were for the next case.
    auto withHeader = [&](auto change) {
        dtMeshHeader h = header;
        change(h);
        std::string bytes = tile;
        std::memcpy(bytes.data(), &h, sizeof h);
        return bytes;
    };
    // The first polygon's first corner, pointed past the vertex table.
    std::string badVertex = tile;
    // In a tile the vertices follow the header and the polygons follow the vertices, each part
    // rounded up to 4 bytes. A vertex is three floats, hence 12 bytes.
    const std::size_t polys = dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(12 * header.vertCount);
    // Corners are indices from 0 to vertCount - 1, so vertCount itself is the first one out of
    // range: with 10 vertices, 10.
    const unsigned short past = static_cast<unsigned short>(header.vertCount);
    std::memcpy(badVertex.data() + polys + offsetof(dtPoly, verts), &past, sizeof past);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"nothing", ""},
        {"a header only", tile.substr(0, sizeof header)},
        {"cut short", tile.substr(0, tile.size() - 4)},
        {"another magic", withHeader([](dtMeshHeader& h) { h.magic ^= 1; })},
        {"another Detour version", withHeader([](dtMeshHeader& h) { h.version += 1; })},
        {"more polygons than bytes", withHeader([](dtMeshHeader& h) { h.polyCount += 1; })},
        {"a negative count", withHeader([](dtMeshHeader& h) { h.vertCount = -3; })},
        {"a corner out of range", badVertex},
    };
    for (const Case& c : cases) {
        NavMesh mesh;
        EXPECT_FALSE(mesh.LoadTileData(c.bytes, {})) << c.what;
        // A refusal must also leave the mesh unbuilt, not half filled.
        EXPECT_FALSE(mesh.IsBuilt()) << c.what;
    }
    NavMesh whole;
    // The untouched tile loads, so the refusals above come from the changes and not from the way
    // the test loads.
    EXPECT_TRUE(whole.LoadTileData(tile, {}));
    EXPECT_EQ(whole.TileData(), tile);
}

TEST(CacheFolder, Precedence) {
    using O = std::optional<std::string>;
    static constexpr const char* kVars[] = {"LANEKEEP_CACHE_DIR", "XDG_CACHE_HOME", "HOME"};
    // Optionals keep an unset variable apart from an empty one, so that each can be put back as it
    // was.
    std::vector<O> saved;
    for (const char* name : kVars) {
        const char* value = std::getenv(name);
        saved.push_back(value ? O(value) : std::nullopt);
    }
    auto set = [](const char* name, const O& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    struct Case {
        O cacheDir, xdg, home;
        std::optional<fs::path> expected;
    };
    // "off" means no folder at all, and an empty variable counts as unset. A relative path is
    // taken from LANEKEEP_CACHE_DIR but passed over in XDG_CACHE_HOME, where the choice falls to
    // HOME.
    const Case cases[] = {
        {"/env/cache", "/xdg", "/home/p", fs::path("/env/cache")},
        {"rel/cache", std::nullopt, "/home/p", fs::path("rel/cache")},
        {"off", "/xdg", "/home/p", std::nullopt},
        {"", "/xdg", "/home/p", fs::path("/xdg/lanekeep")},
        {std::nullopt, "/xdg", "/home/p", fs::path("/xdg/lanekeep")},
        {std::nullopt, "xdg/relative", "/home/p", fs::path("/home/p/.cache/lanekeep")},
        {std::nullopt, "", "/home/p", fs::path("/home/p/.cache/lanekeep")},
        {std::nullopt, std::nullopt, "/home/p", fs::path("/home/p/.cache/lanekeep")},
    };
    for (const Case& c : cases) {
        set("LANEKEEP_CACHE_DIR", c.cacheDir);
        set("XDG_CACHE_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(CacheFolder::Default(), c.expected)
            << c.cacheDir.value_or("-") << " " << c.xdg.value_or("-");
    }
    // The environment belongs to the whole process, so later tests would see the last case's
    // values. The loop above uses EXPECT, which lets a failed case go on to this line.
    for (std::size_t i = 0; i < saved.size(); ++i) set(kVars[i], saved[i]);
}

}  // namespace
}  // namespace platform
