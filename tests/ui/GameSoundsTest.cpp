/*
 * Raises battle events and button clicks in a live scene and checks which sounds they set off.
 * SoundBank's counters are reached through static calls rather than through the scene, so
 * PlayWatch keeps a baseline and reports only what was added since its last look. Where the order
 * matters, a test looks once to clear the sounds of its own setup before it acts.
 */
#include "ui/GameSounds.h"

#include <map>
#include <string>

#include "../battle/BattleFixture.h"
#include "platform/Button.h"
#include "platform/UiSystem.h"
#include "ui/SoundBank.h"

namespace game::testing {
namespace {

// How often each key has been played since the last look.
class PlayWatch {
  public:
    // This first look is thrown away: it only sets the baseline, so plays from before the watch
    // existed are not reported.
    PlayWatch() { Look(); }
    std::map<std::string, std::uint64_t> Look() {
        std::map<std::string, std::uint64_t> played;
        for (std::string_view key : SoundBank::Keys()) {
            const std::uint64_t now = SoundBank::PlayCount(key);
            // A key not seen before reads as 0. A count that went from 3 to 5 is reported as 2,
            // and an unchanged key is left out, so comparing the whole map also proves that no
            // other sound was played.
            if (now != last_[std::string(key)])
                played[std::string(key)] = now - last_[std::string(key)];
            last_[std::string(key)] = now;
        }
        return played;
    }

  private:
    std::map<std::string, std::uint64_t> last_;
};

using Played = std::map<std::string, std::uint64_t>;

class GameSoundsTest : public BattleFixture {
  protected:
    void AddSounds() {
        scene.CreateObject("GameSounds")->AddComponent<GameSounds>();
        scene.Step();
    }
};

TEST_F(GameSoundsTest, TheBattleEventsPlayTheirSoundsAndTheMusicFollowsTheBattle) {
    PlayWatch watch;
    AddSounds();
    EXPECT_EQ(watch.Look(), (Played{{"music_home", 1}}));

    flow->GameStart();
    scene.Step();
    // Indexing the returned map gives 0 for a key that was not played, and other sounds are
    // ignored here.
    EXPECT_EQ(watch.Look()["music_battle"], 1u);

    Enemy* enemy = SpawnEnemy({0, 0, 10});
    scene.Step();
    watch.Look();
    enemy->TakeDamage(1000.0f);
    scene.Step();
    EXPECT_EQ(watch.Look(), (Played{{"coin", 1}, {"death", 1}}));

    SetCoins(100.0f);
    Proxy({0, 0, 0})->TakeDamage(1.0f);
    // No frame is stepped after the hit, so the sound has to be played within TakeDamage itself.
    EXPECT_EQ(watch.Look(), (Played{{"castle_hit", 1}}));

    flow->GameSuccess();
    StepSeconds(1.1f);
    EXPECT_EQ(watch.Look()["victory"], 1u);
    flow->GameFail();
    scene.Step();
    EXPECT_EQ(watch.Look()["defeat"], 1u);
}

TEST_F(GameSoundsTest, APlayerUnitsDeathIsHeard) {
    AddSounds();
    UnitBase* unit = SpawnUnit({0, 0, 0});
    scene.Step();
    // Made after the spawn and its first frame, so only the death can add to the count.
    PlayWatch watch;
    unit->TakeDamage(1000.0f);
    scene.Step();
    EXPECT_EQ(watch.Look()["death"], 1u);
}

TEST_F(GameSoundsTest, EveryButtonTapsButOneThatSoundsItsOwn) {
    AddSounds();
    struct Case {
        bool tapSound, interactable;
        std::uint64_t taps;
    };
    // Only a button that is interactable and has its tap sound on is heard; switching off either
    // one gives 0.
    for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.tapSound << c.interactable);
        auto* button = scene.CreateObject("Button")->AddComponent<platform::Button>();
        button->tapSound = c.tapSound;
        button->interactable = c.interactable;
        PlayWatch watch;
        scene.System<platform::UiSystem>().QueueClick(*button);
        scene.Step();
        EXPECT_EQ(watch.Look()["button_tap"], c.taps);
    }
}

}  // namespace
}  // namespace game::testing
