// Shows battle numbers: damage and heal numbers through the platform's floating-number
// spawner, and earned coins and energy as screen pop-ups taken in turn from two fixed lists
// (ten coin pop-ups, eleven energy pop-ups) that are made before the battle. A number that
// would land on one still shown is moved aside (NumberSpread), so a crowd's hits fan out; in a
// run that nothing draws the numbers are not made at all.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/Singleton.h"
#include "platform/FloatingNumbers.h"
#include "platform/Ref.h"
#include "ui/EarnedCoinAnim.h"
#include "ui/NumberSpread.h"

namespace game {

class DamageNumbersPopUp : public Singleton<DamageNumbersPopUp> {
  public:
    static constexpr int kCoinAnimCycle = 10;
    static constexpr int kEnergyAnimCycle = 11;

    platform::FloatingNumbers::Style enemyDamageNumber;
    platform::FloatingNumbers::Style healNumber;
    std::vector<platform::Ref<EarnedCoinAnim>> earnedCoinAnims;    // at least 10
    std::vector<platform::Ref<EarnedCoinAnim>> earnedEnergyAnims;  // at least 11

    void SpawnDamageNumber(glm::vec3 position, float number);
    void SpawnHealNumber(glm::vec3 position, float number);
    // Any floating number of the given look, spread like the damage numbers.
    void SpawnNumber(const platform::FloatingNumbers::Style& style, glm::vec3 position,
                     float number);
    // `offset` is in screen units with y pointing up, like the world's.
    void SpawnEarnedCoinAnim(glm::vec3 position, glm::vec3 offset, int coinValue);
    void SpawnEarnedEnergyAnim(glm::vec3 position, glm::vec3 offset, int coinValue);

    int GetIndex() const { return index; }
    int GetIndexEnergy() const { return indexEnergy; }

  private:
    // Shows the next pop-up of `anims` and moves `next` on, cycling through the first
    // `cycle` entries (fewer when the designer list is shorter).
    void ShowNext(std::vector<platform::Ref<EarnedCoinAnim>>& anims, int cycle, int& next,
                  glm::vec3 position, glm::vec3 offset, int value);

    int index = 0;
    int indexEnergy = 0;
    NumberSpread spread_;
};

}  // namespace game
