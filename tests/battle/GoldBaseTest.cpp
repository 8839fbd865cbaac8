/*
 * Checks how a coin pile shows the balance and reacts to hits on the castle. A battle start makes
 * the pile visible, and from then on a change of coins moves one blend shape toward a target
 * weight over several frames. Running out of coins hides it again. Castle damage plays a particle
 * effect and bounces the pile's parent, unless the effect is still running.
 */
#include "battle/GoldBase.h"

#include "battle/CastleManager.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

class GoldBaseTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        platform::SceneObject* root = scene.CreateObject("CoinPile");
        platform::SceneObject* base = scene.CreateObject("Base", root);
        platform::SceneObject* mesh = scene.CreateObject("Mesh", base);
        pile = mesh->AddComponent<platform::SkinnedMesh>();
        // Two shapes, of which the pile is told to drive index 1. Index 0 staying at 0 shows that
        // the other one is left alone.
        pile->blendShapeWeights = {0.0f, 0.0f};
        // Starts hidden, so a visible pile must be the work of the battle start.
        mesh->SetActive(false);
        particle = scene.CreateObject("Hit", root)->AddComponent<platform::ParticleSystem>();
        gold = root->AddComponent<GoldBase>();
        gold->skinnedMeshRenderer = pile;
        gold->baseParent = base;
        gold->blendShapeIndex = 1;
        gold->damageParticle = particle;
        // Called for the castle it creates, which the bounce test hits directly.
        Proxy({0, 0, 0});
        scene.Step();
    }
    platform::SkinnedMesh* pile = nullptr;
    platform::ParticleSystem* particle = nullptr;
    GoldBase* gold = nullptr;
};

TEST_F(GoldBaseTest, ThePileFollowsTheCoinsOnlyOnceTheBattleHasStarted) {
    SetCoins(300.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(pile->GetBlendShapeWeight(1), 0.0f);
    EXPECT_FALSE(pile->gameObject().activeSelf());

    flow->GameStart();
    EXPECT_TRUE(pile->gameObject().activeSelf());
    // The weights fit coins / 5 with a cap of 100: 250 gives 50, 800 would give 160 and is capped,
    // and 100 gives 20. Going from 800 down to 100 also checks that the pile shrinks.
    for (auto [coins, weight] : {std::pair{250.0f, 50.0f}, {800.0f, 100.0f}, {100.0f, 20.0f}}) {
        SetCoins(coins);
        EXPECT_FLOAT_EQ(gold->targetWeight(), weight) << coins;
        // The target changes at once, while the shown weight needs frames to reach it.
        StepSeconds(0.3f);
        EXPECT_NEAR(pile->GetBlendShapeWeight(1), weight, 1e-3f) << coins;
    }
    EXPECT_FLOAT_EQ(pile->GetBlendShapeWeight(0), 0.0f);

    // Out of coins: hidden until the next battle start.
    SetCoins(0.0f);
    EXPECT_FALSE(pile->gameObject().activeSelf());
    SetCoins(50.0f);
    EXPECT_FALSE(pile->gameObject().activeSelf());
    flow->GameStart();
    EXPECT_TRUE(pile->gameObject().activeSelf());
}

TEST_F(GoldBaseTest, AShapeIndexThePileDoesNotHaveChangesNothing) {
    // Valid indices are 0 and 1, so both weights must come through the start and the coin change
    // untouched.
    gold->blendShapeIndex = 7;
    flow->GameStart();
    SetCoins(250.0f);
    StepSeconds(0.3f);
    EXPECT_EQ(pile->blendShapeWeights, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(GoldBaseTest, HitsBounceThePileOnlyWhileItsParticlesAreNotPlaying) {
    SetCoins(100.0f);
    platform::Transform& base = gold->baseParent->transform();
    castle->TakeDamage(1.0f);
    EXPECT_TRUE(particle->isPlaying());
    // Three frames catch the bounce on its way; 0.3 s later the scale is back at 1.
    scene.Step(3);
    EXPECT_GT(base.localScale.x, 1.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(base.localScale.x, 1.0f);
    // Still playing: no new bounce.
    castle->TakeDamage(1.0f);
    scene.Step(3);
    EXPECT_FLOAT_EQ(base.localScale.x, 1.0f);
}

}  // namespace
}  // namespace game::testing
