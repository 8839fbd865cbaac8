/*
 * Drives a WaveManager through stepped game time, game events and reported kills, and checks its
 * releases, header texts, skill offers and the success event. A typical test fills level->waves,
 * steps the scene once so that the manager derives its kill thresholds from them, and then calls
 * GameStart() or Kill(). Kill() only reports deaths and leaves the enemy objects alone, so
 * Releases() finds the full history of releases in the scene and not just the living ones.
 * Threshold tests can therefore count kills without any wave running.
 */
#include "battle/WaveManager.h"

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "ui/ParticleManager.h"

using namespace game;
using platform::SceneObject;
using platform::Time;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Notes the game time at which success is heard. Tests check the length of the list as well as its
// values, so a success that comes twice fails just like one that never comes.
class SuccessProbe : public platform::Component {
  public:
    std::vector<double> heardAt;
    void Heard() { heardAt.push_back(Time::time()); }
};

struct Release {
    std::string key;
    double at;
    glm::vec3 position;
    glm::vec3 forward;
};

// Builds the scene but does not step it. Waves and any threshold preset must be set before the
// first scene.Step(), because that step turns the wave sizes into thresholds. The panel starts
// hidden, so activeSelf() turning true means an offer was opened.
class WaveManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::ResetForTests();
        scene.System<platform::TweenManager>();
        flow = scene.CreateObject("GameManager")->AddComponent<GameManager>();
        levels = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
        level = scene.CreateObject("Level")->AddComponent<Level>();
        levels->currentLevel = level;
        probe = scene.CreateObject("Probe")->AddComponent<SuccessProbe>();
        GameManager::OnGameSuccess().Subscribe(probe, &SuccessProbe::Heard);

        // The templates create root objects named after their keys, and that name is how
        // Releases() tells enemies from the other roots.
        for (const char* key : {"A", "B"}) {
            templates[key] =
                platform::Template{key, [key](platform::Scene& s) { return s.CreateObject(key); }};
        }
        SceneObject* header = scene.CreateObject("Header");
        wave = header->AddComponent<WaveManager>();
        wave->waveText = scene.CreateObject("WaveText", header)->AddComponent<platform::Text>();
        wave->timeText = scene.CreateObject("TimeText", header)->AddComponent<platform::Text>();
        wave->xpSlider = scene.CreateObject("XpSlider", header)->AddComponent<platform::Slider>();
        panel = scene.CreateObject("SkillChoicePanel");
        panel->SetActive(false);
        wave->skillChoicePanel = panel;
        wave->enemyPrefabs = [this](const std::string& key) -> const platform::Template* {
            auto it = templates.find(key);
            return it == templates.end() ? nullptr : &it->second;
        };
    }
    // An opened offer pauses the game through the shared clock, which outlives the scene, so a
    // test that ends with the panel shown must not leave its pause behind.
    void TearDown() override { Time::ResetForTests(); }

    static WaveConfig Wave(float interval, std::vector<EnemyType> enemies) {
        WaveConfig w;
        w.spawnInterval = interval;
        w.enemies = std::move(enemies);
        return w;
    }
    // The enemies created so far, found by their template names.
    std::vector<Release> Releases() {
        std::vector<Release> out;
        for (SceneObject* root : scene.roots()) {
            if (root->name != "A" && root->name != "B") continue;
            out.push_back(
                {root->name, 0.0, root->transform().position(), root->transform().forward()});
        }
        return out;
    }
    // Steps until `seconds` of game time have passed since `from`, calling `each` every frame.
    template <class F>
    void RunUntil(double from, double seconds, F&& each) {
        // The small margin keeps a rounding error in the summed frame times from adding a frame: a
        // clock a hair under the target counts as arrived.
        while (Time::time() < from + seconds - 1e-9) {
            scene.Step();
            each();
        }
    }
    void Kill(int n) {
        for (int i = 0; i < n; ++i) wave->OnEnemyKilled();
    }

    platform::Scene scene;
    GameManager* flow = nullptr;
    LevelManager* levels = nullptr;
    Level* level = nullptr;
    SuccessProbe* probe = nullptr;
    WaveManager* wave = nullptr;
    SceneObject* panel = nullptr;
    std::map<std::string, platform::Template> templates;
};

TEST_F(WaveManagerTest, OneWaveOfFiveAtOnePointFiveSeconds) {
    level->waves = {Wave(1.5f, {{"A", 5}})};
    SceneObject* spawnFx = nullptr;
    auto* particles = scene.CreateObject("ParticleManager")->AddComponent<ParticleManager>();
    ParticlePool pool;
    pool.particleType = ParticleType::SPAWNENEMY;
    // The factory hands the created effect back through spawnFx. With a pool of one, the same
    // effect has to serve all five releases, so its position can be compared with the newest
    // enemy's.
    pool.particleGameobject = {"fx", [&spawnFx](platform::Scene& s) {
                                   spawnFx = s.CreateObject("fx");
                                   spawnFx->AddComponent<platform::ParticleSystem>();
                                   return spawnFx;
                               }};
    pool.lifeTime = 0.5f;
    pool.particlePoolSize = 1;
    particles->particlePools.push_back(pool);
    scene.Step();
    EXPECT_EQ(wave->skillOfferThresholds.skillPanelOpenDeaths, (std::vector<int>{15, 100}));
    EXPECT_EQ(wave->xpSlider->maxValue(), 10.0f);

    const double t0 = Time::time();
    flow->GameStart();
    EXPECT_EQ(wave->waveText->text, "Wave 1/1");

    std::vector<double> releasedAt;
    std::vector<std::string> countdown;
    std::size_t known = 0;
    RunUntil(t0, 12.0, [&] {
        const std::vector<Release> now = Releases();
        for (; known < now.size(); ++known) {
            releasedAt.push_back(Time::time() - t0);
            EXPECT_EQ(spawnFx->transform().position(), now[known].position + glm::vec3(0, 1, 0));
            EXPECT_EQ(now[known].position.y, 0.0f);
            EXPECT_GE(now[known].position.x, -6.5f);
            EXPECT_LE(now[known].position.x, 6.5f);
            EXPECT_GE(now[known].position.z, 27.0f);
            EXPECT_LE(now[known].position.z, 30.0f);
            EXPECT_NEAR(now[known].forward.z, -1.0f, 1e-5f);
            Kill(1);  // killed as soon as it appears
        }
        if (countdown.empty() || countdown.back() != wave->timeText->text)
            countdown.push_back(wave->timeText->text);
    });

    // The first release happens inside GameStart, the others on the interval.
    ASSERT_EQ(releasedAt.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // The first enemy exists when GameStart() returns, but the callback first looks after one
        // step, hence kFrame for i = 0. The others are due at 1.5, 3, 4.5 and 6 s.
        EXPECT_NEAR(releasedAt[i], i == 0 ? kFrame : 1.5 * i, kFrame + 1e-6) << "release " << i;
    }
    // Five enemies at 1.5 s make 7.5 s, and the label drops the fraction, so the countdown starts
    // at 00:07 and not at 00:08.
    EXPECT_EQ(countdown, (std::vector<std::string>{"00:07", "00:06", "00:05", "00:04", "00:03",
                                                   "00:02", "00:01", "00:00"}));
    // The field is clear long before the wait begins at 9.5 s; success follows 1 s later.
    ASSERT_EQ(probe->heardAt.size(), 1u);
    // 7.5 s of releases, a 2 s wait and a 1 s delay give 10.5 s.
    EXPECT_NEAR(probe->heardAt[0] - t0, 10.5, 2 * kFrame + 1e-6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(wave->enemyDieCountForReward, 5);
    EXPECT_EQ(wave->GetAliveEnemiesCount(), 0);
}

// Waves before the last give their own size, the last gives its size plus ten, and 100 closes the
// list: {6, 8, 12} becomes {6, 8, 22, 100}.
TEST_F(WaveManagerTest, ThresholdsFollowTheWaveSizes) {
    struct Case {
        std::vector<int> preset;
        std::vector<int> sizes;
        std::vector<int> thresholds;
    } cases[] = {{{}, {6, 8, 12}, {6, 8, 22, 100}},
                 {{}, {4, 6}, {4, 16, 100}},
                 {{}, {5}, {15, 100}},
                 {{3}, {4}, {3, 14, 100}},
                 {{}, {}, {100}}};  // a level without waves only gets the final entry
    for (const Case& c : cases) {
        level->waves.clear();
        for (int size : c.sizes) level->waves.push_back(Wave(1.0f, {{"A", size}}));
        auto* w = scene.CreateObject("Waves")->AddComponent<WaveManager>();
        // Set before the step, since preset entries stay in front and the derived ones are
        // appended: {3} with one wave of 4 gives 3, then 4 + 10 = 14, then 100.
        w->skillOfferThresholds.skillPanelOpenDeaths = c.preset;
        scene.Step();
        EXPECT_EQ(w->skillOfferThresholds.skillPanelOpenDeaths, c.thresholds);
        EXPECT_EQ(w->GetTotalWaveCount(), static_cast<int>(c.sizes.size()));
        scene.Destroy(&w->gameObject());
    }
}

TEST_F(WaveManagerTest, TwoWavesOfFourAndSixOfferOnceAtTheFourthKill) {
    level->waves = {Wave(1.0f, {{"A", 4}}), Wave(1.0f, {{"B", 6}})};
    scene.Step();
    EXPECT_EQ(wave->skillOfferThresholds.skillPanelOpenDeaths, (std::vector<int>{4, 16, 100}));
    Kill(3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(wave->xpSlider->value(), 3.0f);
    Kill(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(wave->xpSlider->value(), 0.0f);
    EXPECT_EQ(wave->GetDeathEnemyCount(), 0);
    panel->SetActive(false);
    Kill(6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(wave->GetSkillPanelIndex(), 1);
    EXPECT_EQ(wave->enemyDieCountForReward, 10);
}

// Kills go on while a chosen offer is still closing; a threshold reached then is not used
// up by a panel that is already shown, and the offer opens at the next kill after it hides.
TEST_F(WaveManagerTest, AThresholdReachedWhileThePanelIsStillShownOffersAtTheNextKill) {
    level->waves = {Wave(1.0f, {{"A", 2}}), Wave(1.0f, {{"B", 3}}), Wave(1.0f, {{"B", 3}})};
    scene.Step();
    ASSERT_EQ(wave->skillOfferThresholds.skillPanelOpenDeaths, (std::vector<int>{2, 3, 13, 100}));
    Kill(2);
    ASSERT_TRUE(panel->activeSelf());
    Kill(3);  // the panel is still closing
    EXPECT_EQ(wave->GetSkillPanelIndex(), 1);
    EXPECT_EQ(wave->GetDeathEnemyCount(), 3);
    panel->SetActive(false);
    Kill(1);
    // The count was 4 here, one past the threshold of 3, so a threshold is reached at or above its
    // value. The spare kill is not carried over: the count restarts at 0.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(wave->GetSkillPanelIndex(), 2);
    EXPECT_EQ(wave->GetDeathEnemyCount(), 0);
    EXPECT_EQ(wave->xpSlider->value(), 0.0f);
}

// The header tells what the next wave brings while the one before it is still coming, so
// the text for a wave is up before any of its enemies is.
TEST_F(WaveManagerTest, TheHeaderPreviewsTheNextWaveBeforeItIsReleased) {
    wave->nextWaveText = scene.CreateObject("NextWaveText")->AddComponent<platform::Text>();
    wave->enemyNames = {{"A", "Goblin"}, {"B", "Orc"}};
    // Entries of the same kind are added up across the wave: A gives 3 + 1 = 4 and B gives 2 + 0 =
    // 2.
    level->waves = {Wave(1.0f, {{"A", 2}}), Wave(1.0f, {{"A", 3}, {"B", 2}, {"A", 1}, {"B", 0}}),
                    Wave(1.0f, {{"B", 1}})};
    scene.Step();
    EXPECT_TRUE(wave->nextWaveText->text.empty());
    const double t0 = Time::time();
    flow->GameStart();
    EXPECT_EQ(wave->nextWaveText->text, "Next: 4 Goblin, 2 Orc");
    // The first wave releases 2 A over 2 s, then 2 s pass before the second begins.
    RunUntil(t0, 3.9, [&] {
        for (const Release& r : Releases()) ASSERT_EQ(r.key, "A");
        ASSERT_EQ(wave->nextWaveText->text, "Next: 4 Goblin, 2 Orc");
    });
    RunUntil(t0, 4.1, [] {});
    EXPECT_EQ(wave->waveText->text, "Wave 2/3");
    EXPECT_EQ(wave->nextWaveText->text, "Next: 1 Orc");
    // The second wave starts at 4 s, releases 6 enemies at 1 s and waits 2 s more, so the third is
    // due at 12 s.
    RunUntil(t0, 12.1, [] {});
    EXPECT_EQ(wave->waveText->text, "Wave 3/3");
    EXPECT_EQ(wave->nextWaveText->text, "Final wave");
}

// Kinds appear in the order of their first entry, a key without a display name is shown as it is,
// and a kind whose count is zero or negative is left out. The function is static, so no scene is
// needed.
TEST(WaveManagerPreview, NamesEachKindOnceWithItsCount) {
    const std::map<std::string, std::string> names{{"grunt", "Goblin Grunt"}};
    struct Case {
        std::vector<EnemyType> enemies;
        std::string shown;
    };
    const std::vector<Case> cases{
        {{{"grunt", 4}}, "Next: 4 Goblin Grunt"},
        {{{"grunt", 1}, {"brute", 2}, {"grunt", 2}}, "Next: 3 Goblin Grunt, 2 brute"},
        {{{"grunt", 0}, {"brute", -1}}, "Next: no enemies"},
        {{}, "Next: no enemies"},
    };
    for (const Case& c : cases) {
        WaveConfig w;
        w.enemies = c.enemies;
        EXPECT_EQ(WaveManager::NextWavePreview(w, names), c.shown);
    }
}

TEST_F(WaveManagerTest, ShuffleKeepsTheMultisetOfTemplates) {
    level->waves = {Wave(0.1f, {{"A", 3}, {"B", 2}})};
    scene.Step();
    flow->GameStart();
    scene.Step(60);
    std::vector<std::string> keys;
    for (const Release& r : Releases()) keys.push_back(r.key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "A", "A", "B", "B"}));
}

TEST_F(WaveManagerTest, GameFinishSetMeansNoSuccess) {
    level->waves = {Wave(0.5f, {{"A", 1}})};
    flow->gameFinish = true;
    scene.Step();
    flow->GameStart();
    Kill(1);
    // Ten seconds are far more than the 0.5 + 2 + 1 s a success would take, so its absence comes
    // from gameFinish. The routine must also end and not keep waiting.
    scene.Step(600);
    EXPECT_TRUE(probe->heardAt.empty());
    EXPECT_FALSE(wave->IsWaveRoutineRunning());
}

TEST_F(WaveManagerTest, GameFailDuringAReleaseStopsItAndSuccessNeverComes) {
    level->waves = {Wave(1.5f, {{"A", 5}})};
    scene.Step();
    const double t0 = Time::time();
    flow->GameStart();
    RunUntil(t0, 2.0, [] {});
    ASSERT_EQ(Releases().size(), 2u);
    flow->GameFail();
    // Clears the field, so living enemies cannot be what holds success back in the 20 s that
    // follow.
    Kill(2);
    scene.Step(60 * 20);
    EXPECT_EQ(Releases().size(), 2u);
    EXPECT_TRUE(probe->heardAt.empty());
    // The countdown runs on; its label stops at the last value at or above zero.
    EXPECT_EQ(wave->timeText->text, "00:00");
}

// The offer pauses the game, and the pause would last into the next battle the result panel
// loads: once the castle has fallen, kills (a burning enemy dying) still count but offer nothing.
TEST_F(WaveManagerTest, KillsAfterTheDefeatOpenNoOffer) {
    level->waves = {Wave(1.0f, {{"A", 2}}), Wave(1.0f, {{"B", 3}})};
    scene.Step();
    flow->GameStart();
    flow->GameFail();
    Kill(2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(wave->enemyDieCountForReward, 2);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(WaveManagerTest, KillsPastTheLastThresholdDoNotCrashOrOfferAgain) {
    level->waves = {Wave(1.0f, {{"A", 1}})};
    scene.Step();
    ASSERT_EQ(wave->skillOfferThresholds.skillPanelOpenDeaths, (std::vector<int>{11, 100}));
    Kill(11);
    EXPECT_TRUE(panel->activeSelf());
    panel->SetActive(false);
    // The count restarted at the first offer, so the second takes 100 further kills, not 89.
    Kill(100);
    EXPECT_TRUE(panel->activeSelf());
    panel->SetActive(false);
    Kill(250);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(wave->GetSkillPanelIndex(), 2);
    EXPECT_EQ(wave->enemyDieCountForReward, 361);
}

// With no waves there is no 2 s wait, only the 1 s delay before success; 62 steps are just over a
// second. The wave label stays empty.
TEST_F(WaveManagerTest, LevelWithoutWavesIsWonAtOnce) {
    scene.Step();
    const double t0 = Time::time();
    flow->GameStart();
    scene.Step(62);
    ASSERT_EQ(probe->heardAt.size(), 1u);
    EXPECT_NEAR(probe->heardAt[0] - t0, 1.0, 2 * kFrame);
    EXPECT_TRUE(wave->waveText->text.empty());
}

TEST_F(WaveManagerTest, ReEnabledSpawnerStartsTheWavesOnlyOnce) {
    level->waves = {Wave(10.0f, {{"A", 2}})};
    scene.Step();
    wave->SetEnabled(false);
    wave->SetEnabled(true);
    flow->GameStart();
    // No step runs after GameStart(), so only releases made inside it show up. A second
    // subscription left by the re-enabling would start the waves twice and give two enemies.
    EXPECT_EQ(Releases().size(), 1u);
}

TEST_F(WaveManagerTest, DestroyedSpawnerHearsNoGameEvents) {
    level->waves = {Wave(1.0f, {{"A", 2}})};
    scene.Step();
    // A subscription that outlived the manager would release an enemy inside GameStart(). The
    // fixture's wave pointer must not be used after this.
    scene.Destroy(&wave->gameObject());
    scene.Step();
    flow->GameStart();
    flow->GameFail();
    scene.Step(120);
    EXPECT_TRUE(Releases().empty());
}

TEST_F(WaveManagerTest, FormatTimeShowsMinutesAndSeconds) {
    EXPECT_EQ(WaveManager::FormatTime(75.6f), "01:15");
    EXPECT_EQ(WaveManager::FormatTime(7.5f), "00:07");
    EXPECT_EQ(WaveManager::FormatTime(0.2f), "00:00");
}

}  // namespace
