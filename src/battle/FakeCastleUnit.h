// A castle proxy: an object on the lane that enemies attack in the castle's place. It passes
// every hit on to the castle while the coins last, and ignores hits once they are gone.
#pragma once

#include "battle/CastleManager.h"
#include "battle/IDamageable.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class FakeCastleUnit : public platform::Component, public IDamageable {
  public:
    static constexpr const char* kTag = "fakeunit";

    platform::Ref<CastleManager> castleManager;

    void TakeDamage(float damage) override;
    bool IsAlive() const override;
    platform::Transform& MyTransform() override { return transform(); }
    platform::Component& AsComponent() override { return *this; }
};

}  // namespace game
