// The castle under attack as the player sees it: every hit flashes the castle's walls, shakes
// them for a moment and sends the coins it cost up from the coin pile as a "−N"; beside the
// castle a bar in the coin colour shows the coins as the castle's life, emptying towards 0,
// from the battle start until the battle is won or lost.
// Feedback only: it moves the castle's drawn body, never the castle or its proxies.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/FloatingNumbers.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace game {

class CastleManager;
class DamageFlash;
class EconomyManager;

class CastleFeedback : public platform::Component {
  public:
    platform::Ref<CastleManager> castle;
    platform::Ref<DamageFlash> flash;                // on the castle's body
    platform::Ref<platform::SceneObject> body;       // what shakes
    platform::Ref<platform::SceneObject> coinPile;   // where the "−N" leave from
    platform::Ref<platform::SceneObject> lifePanel;  // shown while a battle runs
    platform::Ref<platform::Slider> lifeBar;
    platform::Ref<platform::Text> lifeText;
    platform::FloatingNumbers::Style coinNumber;  // the look of the "−N"
    float shakeAmplitude = 0.18f;                 // metres at the start of a shake
    float shakeDuration = 0.3f;                   // seconds of game time

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    // The share of the battle's most coins that the castle still holds, 0..1.
    float lifeFill() const;
    float shakeLeft() const { return shakeLeft_; }

  private:
    void OnBattleStart();
    void OnBattleOver();
    void OnCastleHit();
    void ShowCoins();
    void SetBodyOffset(glm::vec3 offset);

    float mostCoins_ = 0.0f;
    float coins_ = 0.0f;
    float shakeLeft_ = 0.0f;
    float shakeAge_ = 0.0f;
    glm::vec3 restPosition_{0.0f};
    platform::Ref<EconomyManager> heard_;  // whose coins it listens to
};

}  // namespace game
