// Plays the current level's waves once the battle starts: each wave's enemies are released
// one by one in a shuffled order at the wave's interval, then after a 2 s pause the next wave
// follows without waiting for kills. After the last wave it waits for the field to clear and
// declares the battle won. It keeps the header (wave number, countdown, kill bar, what the
// next wave brings) current and opens the skill offer at kill thresholds derived from the
// wave sizes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/SkillOfferThresholds.h"
#include "battle/WaveConfig.h"
#include "data/Tuning.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace game {

class WaveManager : public platform::Component {
  public:
    static constexpr float kPauseBetweenWaves = 2.0f;
    static constexpr float kXpSliderMax = 10.0f;

    // Taken from the current level on the first frame.
    std::vector<WaveConfig> waves;
    // When the skill offers come; its thresholds are extended on the first frame.
    SkillOfferThresholds skillOfferThresholds;
    // Kills in this battle; the defeat panel pays for them.
    int enemyDieCountForReward = 0;

    // Designer wiring.
    platform::Ref<platform::Slider> xpSlider;
    // Beside the kill bar: the kills since the last offer and the threshold of the next.
    platform::Ref<platform::Text> killBarText;
    platform::Ref<platform::Text> waveText;
    platform::Ref<platform::Text> timeText;
    // What the wave after the one being released brings, so the player can pick the cards
    // for it before it arrives.
    platform::Ref<platform::Text> nextWaveText;
    // The names the player knows the enemies by, by enemy key; a key without one shows as is.
    std::map<std::string, std::string> enemyNames;
    platform::Ref<platform::SceneObject> skillChoicePanel;
    // Where enemies enter the field: x and z are drawn in these ranges, x first.
    Tuning::SpawnArea spawnArea{-6.5f, 6.5f, 27.0f, 30.0f};
    // The enemy template of an enemy key; nullptr for a key it does not know.
    std::function<const platform::Template*(const std::string& enemyKey)> enemyPrefabs;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    platform::Routine SpawnWaves();
    platform::Routine SpawnEnemiesForWave(WaveConfig wave);
    void SpawnEnemy(const platform::Template& enemyPrefab);
    void OnEnemyKilled();
    static std::string FormatTime(float seconds);
    // "Next: 4 Goblin Grunt, 2 Wolf Rider": the wave's kinds in designer order, a kind named
    // by several groups counted once; "Next: no enemies" for a wave that releases none.
    static std::string NextWavePreview(const WaveConfig& wave,
                                       const std::map<std::string, std::string>& names);

    int GetCurrentWaveIndex() const { return currentWaveIndex; }
    int GetTotalWaveCount() const { return totalWaveCount; }
    float GetCurrentWaveTotalDuration() const { return currentWaveTotalDuration; }
    int GetDeathEnemyCount() const { return skillOfferThresholds.deathEnemyCount(); }
    int GetAliveEnemiesCount() const { return aliveEnemiesCount; }
    int GetSkillPanelIndex() const { return skillOfferThresholds.skillPanelIndex(); }
    bool IsWaveRoutineRunning() const;

  private:
    void HandleGameStart();
    void RefreshKillBarText();
    void HandleGameFail();

    int currentWaveIndex = 0;
    float currentWaveTotalDuration = 0.0f;
    int lastDisplayedSecond = -1;
    int totalWaveCount = 0;
    int aliveEnemiesCount = 0;
    // Set by the defeat: an enemy that dies after it (of its burns, of a shot in flight) opens
    // no offer, whose pause would outlive the result panel into the next battle.
    bool battleLost = false;
    platform::RoutineHandle waveCoroutine;
    platform::RoutineHandle spawnCoroutine;
};

}  // namespace game
