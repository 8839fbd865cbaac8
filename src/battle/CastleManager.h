// The castle. It has no health of its own: its life is the battle coins. Every hit costs
// twice its damage in coins, and a hit that leaves them at 0 or below ends the battle as lost.
// Enemies never hit it directly; its proxies pass their hits on.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace game {

class EconomyManager;

class CastleManager : public platform::Component {
  public:
    platform::Ref<EconomyManager> economyManager;
    // Raised after every hit, once the coins have changed and before the loss test.
    static platform::EventView<> OnCastleDamage() { return platform::EventView<>(onCastleDamage_); }

    void OnStart() override;
    void TakeDamage(float damage);
    bool IsAlive() const;
    // The coins the latest hit cost, for whoever shows it while OnCastleDamage is raised.
    float lastHitCoins() const { return lastHitCoins_; }

  private:
    EconomyManager* Economy();

    float lastHitCoins_ = 0.0f;

    static inline platform::Event<> onCastleDamage_;
};

}  // namespace game
