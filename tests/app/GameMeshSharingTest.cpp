// Every game made from one designer data set walks on the one lane mesh that data built, through
// every reload, and plays exactly as a game on a freshly built mesh does.
#include <gtest/gtest.h>

#include "ShippedGame.h"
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

TEST(GameMeshSharing, GamesFromOneDataShareItsMeshAndPlayAsOnAFreshOne) {
    auto data = std::make_shared<const GameData>(ShippedData());
    const Played first = PlayFirstBattle(data);
    const Played second = PlayFirstBattle(data);
    EXPECT_EQ(first.mesh, second.mesh);
    EXPECT_EQ(first.meshAfterReload, first.mesh);
    EXPECT_EQ(second.meshAfterReload, first.mesh);
    EXPECT_EQ(data->navMeshes->builds(), 1);

    // The same data loaded again builds its own mesh, which plays the battle to the same bits.
    auto reloaded = std::make_shared<const GameData>(ShippedData());
    const Played fresh = PlayFirstBattle(reloaded);
    EXPECT_NE(fresh.mesh, first.mesh);
    EXPECT_EQ(reloaded->navMeshes->builds(), 1);
    ASSERT_FALSE(first.digests.empty());
    EXPECT_EQ(second.digests, first.digests);
    EXPECT_EQ(fresh.digests, first.digests);
    EXPECT_EQ(second.record, first.record);
    EXPECT_EQ(fresh.record, first.record);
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
    // Just inside the wider lane's edge, which the shipped lane's erosion keeps off its mesh.
    const glm::vec3 edge{shipped->tuning.field.lane.width * 0.5f + 0.3f, 0.0f,
                         shipped->tuning.field.lane.startZ + 10.0f};
    EXPECT_TRUE(wideMesh->IsOnMesh(edge));
    EXPECT_FALSE(shippedMesh->IsOnMesh(edge));
}

}  // namespace
}  // namespace game
