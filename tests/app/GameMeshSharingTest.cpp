// Every game made from one designer data set walks on the one lane mesh that data built, through
// every reload, and plays exactly as a game on another build of the same mesh does.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "TestFiles.h"
#include "app/AutoPlayer.h"
#include "app/StateHash.h"
#include "platform/Navigation.h"

namespace game {
namespace {

using testing::ShippedData;

struct Played {
    const platform::NavMesh* mesh = nullptr;  // at the first load
    const platform::NavMesh* meshAfterReload = nullptr;
    std::vector<StateHash::Digest> digests;  // every second of the first battle
    std::string record;
};

// The built-in player's first battle from a first launch, then on into the next scene load.
Played PlayFirstBattle(std::shared_ptr<const GameData> data) {
    testing::ResetServices();
    Game game(std::move(data), std::make_unique<platform::PreferenceStore>(), 7);
    auto owned = std::make_unique<AutoPlayer>(AutoPlayer::Scope::ALL);
    AutoPlayer* player = owned.get();
    game.SetAutoPlayer(std::move(owned));
    game.Start();
    Played out;
    out.mesh = &game.scene().System<platform::Navigation>().mesh();
    for (int frame = 1; player->battles().empty() && frame < 60 * 60 * 10; ++frame) {
        game.Step(1);
        if (frame % 60 == 0) out.digests.push_back(StateHash().Take(game.scene()));
    }
    EXPECT_EQ(player->battles().size(), 1u);
    if (!player->battles().empty()) out.record = AutoPlayer::FormatRecord(1, player->battles()[0]);
    for (int frame = 0; game.scene().loadCount() < 2 && frame < 60 * 30; ++frame) game.Step(1);
    EXPECT_EQ(game.scene().loadCount(), 2);
    out.meshAfterReload = &game.scene().System<platform::Navigation>().mesh();
    game.Quit();
    testing::ResetServices();
    return out;
}

// The ability records' counters run on from game to game of one data set, so a second game
// is compared with the second game of another load of the same data.
TEST(GameMeshSharing, GamesFromOneDataShareItsMeshAndPlayAsOnAnotherLoad) {
    auto data = std::make_shared<const GameData>(ShippedData());
    auto other = std::make_shared<const GameData>(ShippedData());
    const Played first = PlayFirstBattle(data);
    const Played otherFirst = PlayFirstBattle(other);
    const Played second = PlayFirstBattle(data);
    const Played otherSecond = PlayFirstBattle(other);

    EXPECT_EQ(second.mesh, first.mesh);
    EXPECT_EQ(first.meshAfterReload, first.mesh);
    EXPECT_EQ(second.meshAfterReload, first.mesh);
    EXPECT_EQ(data->navMeshes->builds(), 1);
    EXPECT_EQ(otherSecond.mesh, otherFirst.mesh);
    EXPECT_NE(otherFirst.mesh, first.mesh);
    EXPECT_EQ(other->navMeshes->builds(), 1);

    ASSERT_FALSE(first.digests.empty());
    EXPECT_EQ(otherFirst.digests, first.digests);
    EXPECT_EQ(otherFirst.record, first.record);
    EXPECT_EQ(otherSecond.digests, second.digests);
    EXPECT_EQ(otherSecond.record, second.record);
}

TEST(GameMeshSharing, AnotherLaneGetsAMeshOfItsOwn) {
    GameData wide = ShippedData();
    wide.tuning.field.lane.width += 2.0f;
    auto data = std::make_shared<const GameData>(std::move(wide));
    auto shipped = std::make_shared<const GameData>(ShippedData());
    // The mesh each game walks on, held past the game's end.
    auto meshOf = [](std::shared_ptr<const GameData> d) {
        testing::ResetServices();
        Game game(std::move(d), std::make_unique<platform::PreferenceStore>(), 1);
        game.Start();
        std::shared_ptr<const platform::NavMesh> mesh =
            game.scene().System<platform::Navigation>().sharedMesh();
        game.Quit();
        testing::ResetServices();
        return mesh;
    };
    const std::shared_ptr<const platform::NavMesh> wideMesh = meshOf(data);
    const std::shared_ptr<const platform::NavMesh> shippedMesh = meshOf(shipped);
    ASSERT_TRUE(wideMesh->IsBuilt());
    EXPECT_NE(wideMesh, shippedMesh);
    // The shipped lane's edge: its erosion keeps it off its mesh, the wider lane walks there.
    const glm::vec3 edge{shipped->tuning.field.lane.width * 0.5f, 0.0f,
                         shipped->tuning.field.lane.startZ + 10.0f};
    EXPECT_TRUE(wideMesh->IsOnMesh(edge));
    EXPECT_FALSE(shippedMesh->IsOnMesh(edge));
}

// A start of the game with a cache folder: the first builds the lane's mesh and keeps it, the
// next reads it back and runs no Recast, and its battle plays to the same hashes.
TEST(GameMeshSharing, AGameOnAMeshReadBackFromTheCacheFolderPlaysAsOnTheBuiltOne) {
    const std::filesystem::path folder = testing_support::FreshDir("game-mesh-cache");
    constexpr std::uint64_t kFingerprint = 0x5eed;
    auto built = std::make_shared<const GameData>(ShippedData());
    built->navMeshes->KeepOnDisk(folder, kFingerprint);
    const Played first = PlayFirstBattle(built);
    EXPECT_EQ(built->navMeshes->recastRuns(), 1);
    EXPECT_EQ(built->navMeshes->diskReads(), 0);

    auto read = std::make_shared<const GameData>(ShippedData());
    read->navMeshes->KeepOnDisk(folder, kFingerprint);
    const Played next = PlayFirstBattle(read);
    EXPECT_EQ(read->navMeshes->recastRuns(), 0);
    EXPECT_EQ(read->navMeshes->diskReads(), 1);

    ASSERT_FALSE(first.digests.empty());
    EXPECT_EQ(next.digests, first.digests);
    EXPECT_EQ(next.record, first.record);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
