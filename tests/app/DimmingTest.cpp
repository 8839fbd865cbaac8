// A panel shown over the game dims all of it: the frame drawn with the dimming is darker than
// the frame without it at every corner of the window, where a rounded picture would leave the
// scene showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenLabels.h"

using game::testing::ShippedGame;
using namespace game::testing::screens;

namespace {

struct Dimmed {
    Screen screen;
    const char* dimming;  // the screen-filling picture under the panel
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// output. Without it the struct would be printed as raw bytes.
void PrintTo(const Dimmed& d, std::ostream* os) { *os << d.screen.name; }

// Returns the first image whose object carries the name, or null when there is none, which the
// test turns into a fatal failure before using it.
platform::Image* FindImage(platform::Scene& scene, const std::string& name) {
    for (platform::Image* image : scene.FindComponents<platform::Image>()) {
        if (image->gameObject().name == name) return image;
    }
    return nullptr;
}

class Dimming : public ::testing::TestWithParam<Dimmed> {};

TEST_P(Dimming, DarkensTheWholeWindowCornersIncluded) {
    ShippedGame game(game::testing::ShippedData(), 1);
    GetParam().screen.reach(game);
    // A fatal assertion or a skip inside reach only leaves reach itself, so the test has to stop
    // here on its own.
    if (HasFatalFailure() || IsSkipped()) return;
    platform::Image* dimming = FindImage(game.game().scene(), GetParam().dimming);
    ASSERT_NE(dimming, nullptr) << GetParam().dimming;
    ScreenLabels screen(game.game());
    const render::testing::FrameBytes with = screen.Draw();
    // Hiding this picture is the only change the test makes between the two draws.
    dimming->SetEnabled(false);
    const render::testing::FrameBytes without = screen.Draw();
    dimming->SetEnabled(true);
    const int w = with.width, h = with.height;
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
        // The comparison is strict: a corner of luminance 0.5 without the dimming must fall below
        // 0.3 with it, and one already black without it fails, as 0 is not less than 0.
        EXPECT_LT(with.At(x, y).RelativeLuminance(), without.At(x, y).RelativeLuminance() * 0.6f)
            << "corner " << x << ", " << y << ": " << Hex(with.At(x, y)) << " over "
            << Hex(without.At(x, y));
    }
}

std::vector<Dimmed> DimmedScreens() {
    std::vector<Dimmed> out;
    for (const Screen& s : ShippedScreens()) {
        const std::string name = s.name;
        if (name == "Pause") out.push_back({s, "PausePanel"});
        if (name == "Settings") out.push_back({s, "SettingsPanel"});
        if (name == "SkillOffer") out.push_back({s, "SkillChoicePanel"});
        if (name == "Victory") out.push_back({s, "VictoryPanel"});
        if (name == "Defeat") out.push_back({s, "LosePanel"});
    }
    return out;
}

// The returned name becomes part of the test name, so each must be unique and a valid identifier
// fragment.
INSTANTIATE_TEST_SUITE_P(Panels, Dimming, ::testing::ValuesIn(DimmedScreens()),
                         [](const ::testing::TestParamInfo<Dimmed>& info) {
                             return std::string(info.param.screen.name);
                         });

}  // namespace
