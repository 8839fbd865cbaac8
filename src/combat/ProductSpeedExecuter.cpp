/*
 * Looks the controller up in the scene on each run and raises its speed in place.
 */
#include "combat/ProductSpeedExecuter.h"

#include "combat/GameplayDeckController.h"
#include "platform/Scene.h"

namespace game {

void ProductSpeedExecuter::Execute() {
    gameplayDeckController = scene().FindComponent<GameplayDeckController>();
    GameplayDeckController* deck = gameplayDeckController.Get();
    if (!deck) return;
    // With 0.2, a speed of 0.5 becomes 0.6, then 0.72; zero stays zero.
    deck->energyRegenSpeedMultiplier += deck->energyRegenSpeedMultiplier * speedIncreaseAmount;
}

}  // namespace game
