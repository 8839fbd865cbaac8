/*
 * Runs a battle's waves as two nested routines: the outer one steps through the waves and waits on
 * the inner one, which releases a single wave's enemies. The game-start event launches the outer
 * routine and the game-fail event stops both. Each release raises the count of living enemies and
 * each kill event lowers it; after the last wave the outer routine waits for that count to reach
 * zero before it declares success. The same kill events drive the skill offers and the kill bar.
 * OnStart has to load the waves before the start event arrives, because the outer routine reads
 * them from there.
 */
#include "battle/WaveManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "battle/EnemyBase.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "platform/Format.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/ParticleManager.h"
#include "ui/SoundBank.h"

namespace game {

void WaveManager::OnEnable() {
    EnemyBase::OnEnemyKilled().Subscribe(this, &WaveManager::OnEnemyKilled);
    // The game-event handlers outlive a disable; taking them off first keeps a re-enabled
    // spawner from starting the waves twice.
    GameManager::OnGameStart().Unsubscribe(this, &WaveManager::HandleGameStart);
    GameManager::OnGameStart().Subscribe(this, &WaveManager::HandleGameStart);
    GameManager::OnGameFail().Unsubscribe(this, &WaveManager::HandleGameFail);
    GameManager::OnGameFail().Subscribe(this, &WaveManager::HandleGameFail);
}

void WaveManager::OnDisable() {
    EnemyBase::OnEnemyKilled().Unsubscribe(this, &WaveManager::OnEnemyKilled);
}

void WaveManager::HandleGameStart() { waveCoroutine = StartRoutine(SpawnWaves()); }

// The release routine has a handle of its own, so it is stopped separately from the outer one that
// waits on it. Stopping the outer one also keeps a lost battle from reaching GameSuccess.
void WaveManager::HandleGameFail() {
    battleLost = true;
    StopRoutine(waveCoroutine);
    StopRoutine(spawnCoroutine);
}

bool WaveManager::IsWaveRoutineRunning() const { return scene().IsRoutineRunning(waveCoroutine); }

// Without a level manager or a current level, waves keeps what it already held. The count, the
// thresholds and the kill bar all depend on it, so they come after the load, and the bar's text
// comes after the thresholds it reads.
void WaveManager::OnStart() {
    if (LevelManager* levels = LevelManager::Instance()) {
        if (Level* level = levels->currentLevel.Get()) waves = level->waves;
    }
    totalWaveCount = static_cast<int>(waves.size());

    if (platform::Slider* slider = xpSlider.Get()) {
        slider->SetValue(0.0f);
        slider->SetMaxValue(kXpSliderMax);
    }
    skillOfferThresholds.DeriveFromWaves(waves);
    RefreshKillBarText();
}

void WaveManager::RefreshKillBarText() {
    platform::Text* label = killBarText.Get();
    if (!label) return;
    // With 3 kills counted and a next threshold of 10 the label reads "3/10"; with no threshold
    // left it goes blank.
    const std::optional<int> next = skillOfferThresholds.NextThreshold();
    label->text =
        next ? std::to_string(skillOfferThresholds.deathEnemyCount()) + "/" + std::to_string(*next)
             : std::string();
}

void WaveManager::OnUpdate() {
    currentWaveTotalDuration -= platform::Time::deltaTime();
    const int s = static_cast<int>(std::floor(currentWaveTotalDuration));
    // The text is rebuilt only when the whole second changes, as from 5.02 to 4.98. Between waves
    // the countdown runs below zero and the label keeps its last reading.
    if (s != lastDisplayedSecond && currentWaveTotalDuration >= 0.0f) {
        lastDisplayedSecond = s;
        if (timeText) timeText->text = FormatTime(currentWaveTotalDuration);
    }
}

std::string WaveManager::FormatTime(float seconds) {
    return platform::FormatMinutesSeconds(seconds);
}

std::string WaveManager::NextWavePreview(const WaveConfig& wave,
                                         const std::map<std::string, std::string>& names) {
    // A vector searched linearly keeps the kinds in order of first appearance, which a map sorted
    // by key would lose: groups A 3, B 2, A 1 give 4 A, then 2 B.
    std::vector<std::pair<std::string, int>> kinds;
    for (const EnemyType& group : wave.enemies) {
        // The release loop spawns nothing for such a group either, so a wave made only of these
        // reads as having no enemies.
        if (group.count <= 0) continue;
        auto same = std::find_if(kinds.begin(), kinds.end(), [&group](const auto& kind) {
            return kind.first == group.enemyKey;
        });
        if (same == kinds.end()) {
            kinds.emplace_back(group.enemyKey, group.count);
        } else {
            same->second += group.count;
        }
    }
    if (kinds.empty()) return "Next: no enemies";
    std::string text = "Next: ";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto name = names.find(kinds[i].first);
        if (i > 0) text += ", ";
        text += std::to_string(kinds[i].second) + " " +
                (name == names.end() ? kinds[i].first : name->second);
    }
    return text;
}

platform::Routine WaveManager::SpawnWaves() {
    while (currentWaveIndex < static_cast<int>(waves.size())) {
        // A copy, so that it can be moved into the release routine while waves stays whole.
        WaveConfig wave = waves[static_cast<std::size_t>(currentWaveIndex)];
        if (waveText) {
            waveText->text = "Wave " + std::to_string(currentWaveIndex + 1) + "/" +
                             std::to_string(totalWaveCount);
        }
        if (nextWaveText) {
            const std::size_t next = static_cast<std::size_t>(currentWaveIndex) + 1;
            nextWaveText->text =
                next < waves.size() ? NextWavePreview(waves[next], enemyNames) : "Final wave";
        }
        // Has to be read before the move below empties the wave. Eight enemies at 1.5 s start the
        // countdown at 12 s.
        currentWaveTotalDuration = wave.GetTotalDurationWave();
        SoundBank::Play(SoundBank::kWaveStart);
        spawnCoroutine = StartRoutine(SpawnEnemiesForWave(std::move(wave)));
        co_await platform::WaitRoutine{spawnCoroutine};
        co_await platform::WaitForSeconds{kPauseBetweenWaves};
        // Raised only after the pause, so the index still names the finished wave during it, and
        // equals the number of waves once all are done.
        currentWaveIndex += 1;
    }
    // Counts survivors of all waves, not just the last, since waves follow each other without
    // waiting for kills.
    auto fieldCleared = [this] { return aliveEnemiesCount <= 0; };
    co_await platform::WaitUntil(fieldCleared);
    GameManager* flow = GameManager::Instance();
    if (flow && !flow->gameFinish) flow->GameSuccess();
}

// The wave is taken by value so that the routine owns it across its suspensions.
platform::Routine WaveManager::SpawnEnemiesForWave(WaveConfig wave) {
    std::vector<std::string> releases;
    for (const EnemyType& group : wave.enemies) {
        for (int i = 0; i < group.count; ++i) releases.push_back(group.enemyKey);
    }
    platform::Random& random = scene().random();
    const int n = static_cast<int>(releases.size());
    // A Fisher-Yates shuffle: each position swaps with itself or a later one. With three releases,
    // position 0 draws from 0 to 2 and position 1 from 1 to 2. The upper bound n must stay
    // excluded, or the index would run past the end.
    for (int i = 0; i < n; ++i) {
        const int j = random.Range(i, n);
        std::swap(releases[static_cast<std::size_t>(i)], releases[static_cast<std::size_t>(j)]);
    }
    for (const std::string& key : releases) {
        // Looked up at release time: the template of a key the scene does not know is skipped,
        // the wave keeps its timetable.
        const platform::Template* enemyPrefab = enemyPrefabs ? enemyPrefabs(key) : nullptr;
        if (enemyPrefab && *enemyPrefab) SpawnEnemy(*enemyPrefab);
        // Waits after the last release too, so four enemies at 2 s take 8 s, the same length the
        // countdown was given.
        co_await platform::WaitForSeconds{wave.spawnInterval};
    }
}

void WaveManager::SpawnEnemy(const platform::Template& enemyPrefab) {
    platform::Random& random = scene().random();
    const float x = random.Range(spawnArea.minX, spawnArea.maxX);
    const float z = random.Range(spawnArea.minZ, spawnArea.maxZ);
    if (ParticleManager* particles = ParticleManager::Instance()) {
        particles->PlayParticle(ParticleType::SPAWNENEMY, glm::vec3(x, 1.0f, z));
    }
    const glm::quat facingCastle = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    scene().CreateInstance(enemyPrefab, glm::vec3(x, 0.0f, z), facingCastle);
    // Raised only for an enemy actually created; a skipped key must not count, or the field would
    // never be seen as cleared.
    aliveEnemiesCount += 1;
}

void WaveManager::OnEnemyKilled() {
    // Counted first, because the slider, the offer check and the label below all read the new
    // total.
    skillOfferThresholds.CountKill();
    if (xpSlider) xpSlider->SetValue(static_cast<float>(skillOfferThresholds.deathEnemyCount()));
    aliveEnemiesCount -= 1;
    enemyDieCountForReward += 1;

    // An offer that comes due while the last one is still on screen (its 0.85 s close) would
    // be lost, since the panel is already shown: it waits for the next kill instead.
    const bool panelShown = skillChoicePanel && skillChoicePanel->activeSelf();
    if (skillOfferThresholds.Reached() && !panelShown && !battleLost) {
        // The threshold is used up even when no panel is wired. The label is refreshed after this
        // step so that it shows the state the offer leaves behind.
        skillOfferThresholds.Use();
        if (skillChoicePanel) skillChoicePanel->SetActive(true);
        if (xpSlider) xpSlider->SetValue(0.0f);
    }
    RefreshKillBarText();
}

}  // namespace game
