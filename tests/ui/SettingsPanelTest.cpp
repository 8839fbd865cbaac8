// The settings panel played through the automation protocol on the shipped game: opened from
// the gear, set by pointer presses as a player's finger would, and closed again.
#include "ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/ShippedGame.h"
#include "core/SavedKeys.h"
#include "platform/Audio.h"

using game::testing::ShippedGame;
using nlohmann::json;

namespace {

// Returns the whole reply, so callers can check "clicked". The index picks among controls that
// share a name: "SpeedOption" with 2 is the choice that sets speed 4.
json Tap(ShippedGame& game, const std::string& name, int index = 0) {
    return game.Run({{"cmd", "tap"}, {"name", name}, {"index", index}});
}

// Searches the list of open panels, which the state reports apart from the settings' own "open"
// flag; the first test checks both.
bool Listed(const json& state, const std::string& panel) {
    const json& open = state["ui"]["open"];
    return std::find(open.begin(), open.end(), panel) != open.end();
}

// Presses the pointer at a fraction of the control's width, in the middle of its height.
void PressAcross(ShippedGame& game, const std::string& name, double fraction) {
    // The rect is read as x, y, width, height: a control at x 40 that is 200 wide, pressed at
    // 0.25, gets x = 40 + 200 * 0.25 = 90. A failed ASSERT leaves only this helper; the calling
    // test runs on with the failure recorded.
    json object = game.Run({{"cmd", "object"}, {"name", name}})["object"];
    ASSERT_TRUE(object.contains("rect")) << object.dump();
    const json& r = object["rect"];
    const double x = r[0].get<double>() + r[2].get<double>() * fraction;
    const double y = r[1].get<double>() + r[3].get<double>() * 0.5;
    ASSERT_EQ(game.Run({{"cmd", "pointer"}, {"x", x}, {"y", y}})["ok"], true);
}

// The named control must have a rect. The ASSERT macros need a void function, so this helper
// leaves that to its caller.
glm::vec2 CentreOf(ShippedGame& game, const std::string& name) {
    const json r = game.Run({{"cmd", "object"}, {"name", name}})["object"]["rect"];
    return {r[0].get<float>() + r[2].get<float>() * 0.5f,
            r[1].get<float>() + r[3].get<float>() * 0.5f};
}

TEST(SettingsPanel, TheGearOpensItOverTheHomeScreenAndCloseOrEscapeShutsIt) {
    ShippedGame game(game::testing::ShippedData(), 1);
    json state = game.State();
    EXPECT_EQ(state["settings"]["open"], false);
    EXPECT_FALSE(Listed(state, "SettingsPanel"));

    ASSERT_EQ(Tap(game, "SettingsButton")["clicked"], true);
    state = game.State();
    EXPECT_EQ(state["settings"]["open"], true);
    EXPECT_TRUE(Listed(state, "SettingsPanel"));
    EXPECT_EQ(state["settings"]["musicText"], "100%");
    EXPECT_EQ(state["settings"]["effectsText"], "100%");
    // It covers the home screen: a press on the battle button under it starts nothing.
    const glm::vec2 battle = CentreOf(game, "BattleButton");
    // The same point is pressed again once the panel is shut and then starts the battle, which
    // proves that the panel, and not a wrong position, stopped this press.
    game.Run({{"cmd", "pointer"}, {"x", battle.x}, {"y", battle.y}});
    EXPECT_EQ(game.State()["battle"]["started"], false);

    ASSERT_EQ(Tap(game, "SettingsCloseButton")["clicked"], true);
    EXPECT_FALSE(Listed(game.State(), "SettingsPanel"));
    // The second opening is closed by the key, so one run covers both ways out.
    Tap(game, "SettingsButton");
    game.Run({{"cmd", "key"}, {"key", "Escape"}});
    state = game.State();
    EXPECT_EQ(state["settings"]["open"], false);
    EXPECT_FALSE(Listed(state, "SettingsPanel"));
    // Shut, it is out of the way again.
    game.Run({{"cmd", "pointer"}, {"x", battle.x}, {"y", battle.y}});
    EXPECT_EQ(game.State()["battle"]["started"], true);
}

TEST(SettingsPanel, SlidersAndSpeedChoicesAreStoredHeardAndShownAtTheNextOpening) {
    ShippedGame game(game::testing::ShippedData(), 1);
    Tap(game, "SettingsButton");
    PressAcross(game, "MusicVolumeSlider", 0.25);
    PressAcross(game, "EffectsVolumeSlider", 0.0);  // the left end: silent
    ASSERT_EQ(Tap(game, "SpeedOption", 2)["clicked"], true);

    json state = game.State();
    // The music value is worked out from a pointer position, so it is compared with a tolerance.
    EXPECT_NEAR(state["settings"]["musicVolume"].get<double>(), 0.25, 1e-6);
    EXPECT_EQ(state["settings"]["musicText"], "25%");
    EXPECT_EQ(state["settings"]["effectsVolume"], 0.0);
    EXPECT_EQ(state["settings"]["effectsText"], "0%");
    EXPECT_EQ(state["settings"]["battleSpeed"], 4);
    // The panel is still open here, so the values must be stored as they are set, without waiting
    // for it to close.
    EXPECT_NEAR(state["prefs"][game::SavedKeys::MusicVolume].get<double>(), 0.25, 1e-6);
    EXPECT_EQ(state["prefs"][game::SavedKeys::EffectsVolume], 0.0);
    EXPECT_EQ(state["prefs"][game::SavedKeys::BattleSpeed], 4);
    EXPECT_NEAR(platform::Audio::musicVolume(), 0.25f, 1e-6f);
    EXPECT_EQ(platform::Audio::effectsVolume(), 0.0f);

    Tap(game, "SettingsCloseButton");
    Tap(game, "SettingsButton");
    state = game.State();
    EXPECT_EQ(state["settings"]["musicText"], "25%");
    // The battle starts at the speed chosen here.
    Tap(game, "SettingsCloseButton");
    Tap(game, "BattleButton");
    // The literal is split because a hex escape takes in every hex digit after it; joined, the 4
    // would become part of the escape.
    EXPECT_EQ(game.State()["battle"]["speedText"],
              "\xC3\x97"
              "4");
    EXPECT_EQ(game.State()["battle"]["stepsPerFrame"], 4);
}

// What draws the window is stored for the next start and lit on the panel; a stored name the
// game does not know reads as auto.
TEST(SettingsPanel, TheRendererChoiceIsStoredAndAnUnknownOneReadsAsAuto) {
    ShippedGame game(game::testing::ShippedData(), 1);
    EXPECT_EQ(game.State()["settings"]["renderer"], "auto");
    Tap(game, "SettingsButton");
    // Each choice differs from the one before it, auto then software then gpu, so a tap that
    // changed nothing would fail.
    for (const auto& [index, name] : {std::pair{2, "software"}, std::pair{1, "gpu"}}) {
        ASSERT_EQ(Tap(game, "RendererOption", index)["clicked"], true) << name;
        const json state = game.State();
        EXPECT_EQ(state["settings"]["renderer"], name);
        EXPECT_EQ(state["prefs"][game::SavedKeys::Renderer], name);
    }
    // Names must match exactly: "GPU" differs from the known "gpu" only in case and still reads as
    // auto.
    for (const char* stored : {"vulkan", "", "GPU"}) {
        ShippedGame other(game::testing::ShippedData(), 1, [stored](platform::PreferenceStore& p) {
            p.SetString(game::SavedKeys::Renderer, stored);
        });
        EXPECT_EQ(other.State()["settings"]["renderer"], "auto") << stored;
    }
}

TEST(SettingsPanel, StoredValuesOutOfRangeReadAsTheNearestSettingTheGameOffers) {
    struct Case {
        float music, effects;
        int speed;
        double musicRead, effectsRead;
        int speedRead;
    };
    // Volumes are clamped to the range 0 to 1: -3 reads as 0, 7 and infinity as 1. Speeds are not
    // clamped: 3, 0 and -4 all read as 1, although 3 lies between the accepted 2 and 4.
    const Case cases[] = {
        {0.4f, 0.6f, 2, 0.4, 0.6, 2},
        {-3.0f, 7.0f, 3, 0.0, 1.0, 1},
        {std::numeric_limits<float>::infinity(), -0.0f, 0, 1.0, 0.0, 1},
        {1.0f, 1.0f, -4, 1.0, 1.0, 1},
    };
    for (const Case& c : cases) {
        ShippedGame game(game::testing::ShippedData(), 1, [&c](platform::PreferenceStore& p) {
            p.SetFloat(game::SavedKeys::MusicVolume, c.music);
            p.SetFloat(game::SavedKeys::EffectsVolume, c.effects);
            p.SetInt(game::SavedKeys::BattleSpeed, c.speed);
        });
        const json settings = game.State()["settings"];
        EXPECT_NEAR(settings["musicVolume"].get<double>(), c.musicRead, 1e-6) << c.music;
        EXPECT_NEAR(settings["effectsVolume"].get<double>(), c.effectsRead, 1e-6) << c.effects;
        EXPECT_EQ(settings["battleSpeed"], c.speedRead) << c.speed;
        // The audio side must get the corrected volume too, not the raw stored one: for a stored 7
        // it must report 1.
        EXPECT_NEAR(platform::Audio::effectsVolume(), c.effectsRead, 1e-6) << c.effects;
    }
}

}  // namespace
