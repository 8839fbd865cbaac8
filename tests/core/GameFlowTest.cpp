/*
 * Drives GameManager and LevelManager through loads, starts, wins, restarts and returns home, and
 * checks the level placed, the labels, the saved index and the raised events. The fixture hands
 * the scene a recipe that builds the services afresh on loading, so a test sets preferences and
 * fixture switches first and calls Load afterwards. Delays run on game time, which moves only
 * through scene.Step. Time and the game events are static and so shared between tests; saved
 * preferences live in the scene and outlast a reload.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"

using namespace game;
using platform::Scene;
using platform::Template;
using platform::Time;

namespace {

// The inner lambda holds its own copy of the name, because the template is instantiated long after
// this call has returned. The name goes on both the object and its Level, so a test can tell from
// levelName which catalogue entry was placed.
Template LevelTemplate(const std::string& name) {
    return Template{name, [name](Scene& s) {
                        platform::SceneObject* o = s.CreateObject(name);
                        o->AddComponent<Level>()->levelName = name;
                        return o;
                    }};
}

std::vector<Template> Levels(const std::string& prefix, int n) {
    std::vector<Template> out;
    for (int i = 0; i < n; ++i) out.push_back(LevelTemplate(prefix + std::to_string(i)));
    return out;
}

// A component and not a plain struct, so that handlers can be subscribed with their owner, as the
// GoToHome test does.
struct Counter : platform::Component {
    void Hit() { ++hits; }
    int hits = 0;
};

// A scene with the flow services, a battle label and the level catalogue.
class GameFlowTest : public ::testing::Test {
  protected:
    // The recipe captures this and reads scriptedCount and useTestLevel when it runs, not here.
    // That is why a test may still change them after SetUp, as long as it does so before Load.
    void SetUp() override {
        Time::ResetForTests();
        scene.SetRecipe([this](Scene& s) {
            platform::SceneObject* ui = s.CreateObject("ui");
            auto* battle = s.CreateObject("BattleText", ui)->AddComponent<platform::Text>();
            auto* chapter = s.CreateObject("Chapter", ui)->AddComponent<platform::Text>();
            auto* name = s.CreateObject("LevelName", ui)->AddComponent<platform::Text>();
            auto* flow = s.CreateObject("GameManager")->AddComponent<GameManager>();
            flow->battleText = battle;
            auto* levels = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
            levels->SetCatalogue(Levels("scripted", scriptedCount), Levels("random", 3));
            levels->chapterNoText = chapter;
            levels->levelNameText = name;
            levels->testEnabled = useTestLevel;
            // The test level stands in the scene as a finished object, not as a template, so
            // playing it needs no instantiation.
            if (useTestLevel) {
                platform::SceneObject* t = s.CreateObject("TestLevel");
                auto* level = t->AddComponent<Level>();
                level->levelName = "test";
                levels->testLevel = level;
            }
        });
    }
    // The pause tests change the static time scale; without this reset it would leak into the next
    // test.
    void TearDown() override { Time::ResetForTests(); }

    // Searches the scene on each call, since a reload replaces the components and a pointer kept
    // from before it would dangle.
    LevelManager* levels() { return scene.FindComponent<LevelManager>(); }
    GameManager* flow() { return scene.FindComponent<GameManager>(); }
    // Gives "?" for a reference that is unset or whose text is gone, so a missing label shows up
    // as a failed comparison and not as a crash.
    std::string Label(const platform::Ref<platform::Text>& t) { return t ? t->text : "?"; }

    Scene scene;
    int scriptedCount = 6;
    bool useTestLevel = false;
};

TEST_F(GameFlowTest, FreshInstallPlacesTheFirstLevelAndLabelsIt) {
    scene.Load();
    EXPECT_TRUE(scene.prefs().HasKey(SavedKeys::LevelIndex));
    EXPECT_EQ(scene.prefs().GetInt(SavedKeys::LevelIndex), 0);
    EXPECT_EQ(levels()->currentLevel->levelName, "scripted0");
    EXPECT_EQ(Label(levels()->chapterNoText), "CHAPTER 1");
    EXPECT_EQ(Label(levels()->levelNameText), "scripted0");
    EXPECT_EQ(Time::vSyncCount, 0);
    EXPECT_EQ(Time::targetFrameRate, 60);
}

TEST_F(GameFlowTest, LevelChoiceByIndex) {
    // With six scripted levels, indexes 0 to 5 are scripted and higher ones draw a random level,
    // so only the prefix can be checked for those. A negative index plays the first level, but the
    // chapter is still index + 1: -3 gives CHAPTER -2.
    struct Case {
        int index;
        std::string prefix;
        std::string chapter;
    };
    for (const Case& c : std::vector<Case>{{5, "scripted5", "CHAPTER 6"},
                                           {6, "random", "CHAPTER 7"},
                                           {9, "random", "CHAPTER 10"},
                                           {-3, "scripted0", "CHAPTER -2"}}) {
        // A new scene for each case keeps the saved index and the placed level of one case out of
        // the next.
        Scene s;
        s.prefs().SetInt(SavedKeys::LevelIndex, c.index);
        s.SetRecipe([](Scene& sc) {
            auto* lm = sc.CreateObject("LevelManager")->AddComponent<LevelManager>();
            lm->SetCatalogue(Levels("scripted", 6), Levels("random", 3));
            lm->chapterNoText = sc.CreateObject("c")->AddComponent<platform::Text>();
        });
        s.Load();
        auto* lm = s.FindComponent<LevelManager>();
        ASSERT_TRUE(lm->currentLevel) << c.index;
        // rfind with position 0 matches only at the start, so this reads as "begins with the
        // prefix".
        EXPECT_EQ(lm->currentLevel->levelName.rfind(c.prefix, 0), 0u) << c.index;
        EXPECT_EQ(lm->chapterNoText->text, c.chapter);
    }
}

TEST_F(GameFlowTest, ShortCatalogueIsNeverReadPastItsEnd) {
    scriptedCount = 2;
    // Index 4 is still in the scripted range, but only two levels exist: the last one, scripted1,
    // is taken, not a random level.
    scene.prefs().SetInt(SavedKeys::LevelIndex, 4);
    scene.Load();
    EXPECT_EQ(levels()->currentLevel->levelName, "scripted1");
}

TEST_F(GameFlowTest, TestLevelIsPlayedItselfAndTheChapterFollowsTheIndex) {
    useTestLevel = true;
    scene.prefs().SetInt(SavedKeys::LevelIndex, 3);
    scene.Load();
    EXPECT_EQ(levels()->currentLevel->levelName, "test");
    EXPECT_EQ(Label(levels()->chapterNoText), "CHAPTER 4");
    EXPECT_EQ(scene.FindComponents<Level>().size(), 1u);  // no instance was made
}

TEST_F(GameFlowTest, GameStartRaisesThenShowsTheBattleNumber) {
    scene.prefs().SetInt(SavedKeys::LevelIndex, 7);
    scene.Load();
    std::string seenDuringRaise;
    // The handler records the label as it stands during the raise. It is still empty there, which
    // pins the order: handlers first, then the text with index + 1.
    GameManager::OnGameStart().Subscribe([&] { seenDuringRaise = Label(flow()->battleText); });
    flow()->GameStart();
    EXPECT_EQ(seenDuringRaise, "");
    EXPECT_EQ(Label(flow()->battleText), "Battle 8");
}

TEST_F(GameFlowTest, SuccessComesOneSecondOfUnpausedGameTimeLater) {
    scene.Load();
    int raised = 0;
    GameManager::OnGameSuccess().Subscribe([&] { ++raised; });
    flow()->GameSuccess();
    Time::timeScale = 0;
    scene.Step(120);
    EXPECT_EQ(raised, 0);
    Time::timeScale = 1;
    // 59 frames at 60 a second fall just short of the second, and the 120 paused frames before
    // them count for nothing. The next two steps leave room for rounding in the summed frame
    // times.
    scene.Step(59);
    EXPECT_EQ(raised, 0);
    scene.Step(2);
    EXPECT_EQ(raised, 1);
    // No guard: a second call raises once more.
    flow()->GameSuccess();
    scene.Step(61);
    EXPECT_EQ(raised, 2);
}

TEST_F(GameFlowTest, NextLevelResetsUpgradesAdvancesAndReloads) {
    scene.Load();
    for (const char* key : SavedKeys::UpgradeLevels) scene.prefs().SetInt(key, 3);
    int fails = 0;
    GameManager::OnGameFail().Subscribe([&] { ++fails; });
    bool completed = false;
    auto* target = scene.CreateObject("tweened");
    // A one-second tween that is still running when the level changes. The reload must drop it
    // without calling its completion handler, which would otherwise act on objects of the old
    // scene.
    scene.System<platform::TweenManager>()
        .Move(target->transform(), glm::vec3(5), 1.0f)
        .OnComplete([&] { completed = true; });
    flow()->NextLevel();
    scene.Step();
    EXPECT_EQ(scene.prefs().GetInt(SavedKeys::LevelIndex), 1);
    for (const char* key : SavedKeys::UpgradeLevels) EXPECT_EQ(scene.prefs().GetInt(key), 0);
    EXPECT_EQ(levels()->currentLevel->levelName, "scripted1");
    EXPECT_EQ(Label(levels()->chapterNoText), "CHAPTER 2");
    EXPECT_EQ(GameManager::OnGameFail().Count(), 0u);
    EXPECT_FALSE(completed);
}

TEST_F(GameFlowTest, RestartKeepsIndexAndUpgradesAndFindsTheNewServices) {
    scene.prefs().SetInt(SavedKeys::LevelIndex, 2);
    scene.Load();
    scene.prefs().SetInt(SavedKeys::Income, 2);
    // A Ref turns false once its object is destroyed, so it can show that the old service went
    // away where a raw pointer could not.
    platform::Ref<GameManager> before(GameManager::Instance());
    flow()->RestartLevel();
    scene.Step();
    EXPECT_FALSE(before);
    EXPECT_EQ(GameManager::Instance(), flow());
    EXPECT_EQ(scene.prefs().GetInt(SavedKeys::LevelIndex), 2);
    EXPECT_EQ(scene.prefs().GetInt(SavedKeys::Income), 2);
}

TEST_F(GameFlowTest, GoToHomeKeepsRetreatHandlersAndResumesTime) {
    scene.Load();
    // Both events feed one counter. After going home only the retreat handler is left, so
    // GameStart adds nothing and GameRetreat brings the count to 1. The load count stays at 1
    // because going home does not reload the scene.
    auto* counter = scene.CreateObject("counter")->AddComponent<Counter>();
    GameManager::OnGameRetreat().Subscribe(counter, &Counter::Hit);
    GameManager::OnGameStart().Subscribe(counter, &Counter::Hit);
    flow()->PauseGame();
    EXPECT_EQ(Time::timeScale, 0.0f);
    flow()->GoToHome();
    EXPECT_EQ(Time::timeScale, 1.0f);
    flow()->GameStart();
    flow()->GameRetreat();
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(scene.loadCount(), 1);
}

TEST(SingletonTest, CreatesANamedServiceOnceAndRefusesWhileQuitting) {
    Scene scene;
    LevelManager* made = LevelManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "(singleton) LevelManager");
    EXPECT_EQ(LevelManager::Instance(), made);
    scene.Quit();
    EXPECT_EQ(LevelManager::Instance(), nullptr);
    EXPECT_NE(GameManager::Instance(), nullptr);  // its quit hook never ran
    // The quitting flag is static and belongs to one service type. Left set, it would make
    // LevelManager::Instance() return null in later tests of the same process.
    LevelManager::ResetQuittingForTests();
}

}  // namespace
