// Every label the player can see reads clearly: on each screen of the shipped game the labels
// on show are measured on the drawn frame, letters against what they sit on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenLabels.h"

using game::testing::ShippedGame;
using namespace game::testing::screens;
using render::Color;

namespace {

// The lowest ratio between letters and surround that passes; a label at exactly 4.5 is accepted.
constexpr float kLeastContrast = 4.5f;

class LabelContrast : public ::testing::TestWithParam<Screen> {};

// Starts a new game for every screen, so no screen inherits state from another, then measures its
// labels on the drawn frame and holds them to the least contrast.
TEST_P(LabelContrast, EveryLabelOnShowStandsOutFromWhatItSitsOn) {
    ShippedGame game(game::testing::ShippedData(), 1);
    GetParam().reach(game);
    // A fatal assertion or a skip inside `reach` returns from that helper alone, so the test has
    // to stop here itself or it would measure the wrong screen.
    if (HasFatalFailure() || IsSkipped()) return;
    ScreenLabels screen(game.game());
    const std::vector<ScreenLabels::Reading> readings = screen.MeasureAll();
    // Setting the variable to anything, even an empty value, prints every label's line, passing
    // ones included.
    const bool report = std::getenv("LANEKEEP_CONTRAST_REPORT") != nullptr;
    int measured = 0;
    for (const ScreenLabels::Reading& r : readings) {
        std::ostringstream line;
        line << GetParam().name << " " << r.path << " \"" << r.text << "\": ";
        if (!r.reading.measured) {
            // Wholly under something drawn over it (a card placed in its slot): not on show.
            line << "no letters drawn";
        } else {
            // Hidden labels are left out of this count, so they cannot help a screen reach the
            // minimum of three checked at the end.
            ++measured;
            line << r.reading.ratio << " : 1 (" << Hex(r.reading.letters) << " on "
                 << Hex(r.reading.surround) << ", " << r.reading.letterPixels << " px)";
        }
        if (report) std::cout << line.str() << "\n";
        if (r.reading.measured) {
            // A non-fatal check lets the loop go on, so one run names all the faint labels of a
            // screen.
            EXPECT_GE(r.reading.ratio, kLeastContrast) << line.str();
        }
    }
    // A screen whose labels were all hidden or missed would pass without reading anything.
    EXPECT_GE(measured, 3) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelContrast, ::testing::ValuesIn(ShippedScreens()), ScreenName);

}  // namespace
