/*
 * Checks that hits on a castle proxy are paid for in coins and that the castle falls when the
 * coins run out. A hit goes from the proxy to the castle manager it shares, which takes the coins
 * and raises the damage event; the loss then raises the fail event. The tests read the result from
 * the balance and the two counters.
 */
#include "battle/CastleManager.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

class CastleManagerTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        proxy = Proxy({0, 0, -7.5f});
        damage = scene.CreateObject("DamageCounter")->AddComponent<EventCounter>();
        CastleManager::OnCastleDamage().Subscribe(damage, &EventCounter::Hit);
        // The castle and its proxy were made after the base fixture's frame, so they get their
        // first frame here.
        scene.Step();
    }
    FakeCastleUnit* proxy = nullptr;
    EventCounter* damage = nullptr;
};

TEST_F(CastleManagerTest, EveryHitCostsTwiceItsDamage) {
    SetCoins(100.0f);
    proxy->TakeDamage(10.0f);
    // 100 - 2 x 10 = 80.
    EXPECT_FLOAT_EQ(Coins(), 80.0f);
    EXPECT_EQ(damage->hits, 1);
    EXPECT_EQ(fail->hits, 0);
    EXPECT_TRUE(castle->IsAlive());
    EXPECT_TRUE(proxy->IsAlive());
}

TEST_F(CastleManagerTest, TheCastleFallsOnceAndProxiesThenIgnoreHits) {
    SetCoins(15.0f);
    proxy->TakeDamage(10.0f);
    // -5 after the hit, then set to exactly 0 by the loss.
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_EQ(damage->hits, 1);
    EXPECT_EQ(fail->hits, 1);
    EXPECT_FALSE(castle->IsAlive());
    EXPECT_FALSE(proxy->IsAlive());

    proxy->TakeDamage(10.0f);
    proxy->TakeDamage(50.0f);
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_EQ(fail->hits, 1);
    // The damage event was emptied by the fall.
    SetCoins(40.0f);
    // With coins back, a hit is charged again, 40 - 2 x 5 = 30, although the castle has already
    // fallen.
    proxy->TakeDamage(5.0f);
    EXPECT_FLOAT_EQ(Coins(), 30.0f);
    EXPECT_EQ(damage->hits, 1);
}

}  // namespace
}  // namespace game::testing
