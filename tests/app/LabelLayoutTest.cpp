// Every label the player can see has room: on each screen of the shipped game, with six-digit
// counts in the top bar, the letters each label draws keep clear of every other label's and
// stay on the picture the label sits on (its panel, button or plate, or the screen). The boxes
// are those of the pixels each label changes on the drawn frame, so a title that wraps over
// its description or a figure that runs out of its bar is seen as the player sees it; so is a
// panel's title laid over a header that reads through the dimming behind the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenLabels.h"
#include "combat/SkillChoicePanel.h"
#include "combat/SkillChoiceSlot.h"
#include "combat/SkillInfo.h"
#include "economy/EconomyManager.h"

using game::testing::ShippedGame;
using namespace game::testing::screens;

namespace {

constexpr float kLargeCount = 123456.0f;

std::string Describe(const platform::RectF& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << "]";
    return out.str();
}

// The drawn box without the rim round the letters and the softer copy dropped below them:
// two labels whose rims only touch do not run into each other.
platform::RectF Letters(const ScreenLabels::Reading& r) {
    const float pixelSize = r.fontSize * 0.5f;  // the window is half the canvas
    const float rim = std::max(3.0f, std::round(pixelSize * 0.08f)) * 2.0f;
    const float drop = std::max(1.0f, std::round(rim * 0.5f * 0.75f)) * 2.0f;
    platform::RectF box = r.drawn;
    box.x += rim;
    box.y += rim;
    box.w -= 2.0f * rim;
    box.h -= 2.0f * rim + drop;
    return box;
}

bool Overlap(const platform::RectF& a, const platform::RectF& b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) &&
           std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

void ShowLargeCounts(ShippedGame& game) {
    auto* economy = game.game().scene().FindComponent<game::EconomyManager>();
    ASSERT_NE(economy, nullptr);
    economy->money.SetCurrency(kLargeCount);
    economy->gem.SetCurrency(kLargeCount);
    Frames(game, 2);
}

// Measures the screen as it stands and checks every label on show, on the canvas and on the
// battlefield; answers how many labels drew something.
int ExpectLabelsHaveRoom(ShippedGame& game, const std::string& where) {
    ScreenLabels screen(game.game());
    std::vector<ScreenLabels::Reading> readings = screen.MeasureAll(/*whole=*/true);
    for (ScreenLabels::Reading& r : screen.MeasureWorld()) readings.push_back(std::move(r));
    const bool report = std::getenv("LANEKEEP_LAYOUT_REPORT") != nullptr;
    int drawn = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const ScreenLabels::Reading& r = readings[i];
        if (report) {
            std::cout << where << " " << r.path << " \"" << r.text << "\" drawn "
                      << Describe(r.drawn) << " on " << r.backing.path << " "
                      << Describe(r.backing.rect) << "\n";
        }
        if (r.drawn.w <= 0.0f) continue;
        ++drawn;
        const platform::RectF letters = Letters(r);
        EXPECT_TRUE(Contains(r.backing.rect, letters))
            << where << ": " << r.path << " \"" << r.text << "\" drawn at " << Describe(letters)
            << " leaves " << r.backing.path << " " << Describe(r.backing.rect);
        for (std::size_t j = i + 1; j < readings.size(); ++j) {
            const ScreenLabels::Reading& o = readings[j];
            if (o.drawn.w <= 0.0f) continue;
            const platform::RectF others = Letters(o);
            EXPECT_FALSE(Overlap(letters, others))
                << where << ": " << r.path << " \"" << r.text << "\" " << Describe(letters)
                << " runs into " << o.path << " \"" << o.text << "\" " << Describe(others);
        }
    }
    // A label on show must not land on one that reads through the dimming under its panel.
    for (const ScreenLabels::Reading& under : screen.MeasureUnderCover()) {
        if (under.drawn.w <= 0.0f) continue;
        for (const ScreenLabels::Reading& r : readings) {
            if (r.drawn.w <= 0.0f) continue;
            const platform::RectF letters = Letters(r);
            EXPECT_FALSE(Overlap(letters, under.drawn))
                << where << ": " << r.path << " \"" << r.text << "\" " << Describe(letters)
                << " lies on " << under.path << " \"" << under.text << "\" "
                << Describe(under.drawn) << ", which reads through the cover over it";
        }
    }
    return drawn;
}

class LabelLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(LabelLayout, EveryLabelOnShowKeepsClearOfTheOthersAndOnItsPanel) {
    ShippedGame game(game::testing::ShippedData(), 1);
    GetParam().reach(game);
    if (HasFatalFailure() || IsSkipped()) return;
    ShowLargeCounts(game);
    if (HasFatalFailure()) return;
    // A screen whose labels were all hidden or missed would pass without looking at anything.
    EXPECT_GE(ExpectLabelsHaveRoom(game, GetParam().name), 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelLayout, ::testing::ValuesIn(ShippedScreens()), ScreenName);

// The offer shows whichever skills the deck and the coins allow; every skill of the catalogue
// is put in its slots in turn, so the longest title and description are seen too.
TEST(LabelLayoutOfSkills, EverySkillOfTheCatalogueFitsItsSlot) {
    ShippedGame game(game::testing::ShippedData(), 1);
    SkillOffer(game);
    if (HasFatalFailure()) return;
    ShowLargeCounts(game);
    auto* panel = game.game().scene().FindComponent<game::SkillChoicePanel>();
    ASSERT_NE(panel, nullptr);
    const auto& skills = panel->allSkillInfos;
    ASSERT_FALSE(skills.empty());
    const std::size_t slots = panel->slots.size();
    for (std::size_t first = 0; first < skills.size(); first += slots) {
        std::string shown;
        for (std::size_t i = 0; i < slots; ++i) {
            game::SkillChoiceSlot* slot = panel->slots[i].Get();
            ASSERT_NE(slot, nullptr);
            ASSERT_TRUE(slot->gameObject().activeInHierarchy()) << "slot " << i;
            // The last offer is made up from the first skills again.
            const std::shared_ptr<game::SkillInfo>& skill = skills[(first + i) % skills.size()];
            slot->SkillChoiceSlotInit(skill);
            shown += (i ? ", " : "") + skill->header;
        }
        Frames(game, 2);
        ExpectLabelsHaveRoom(game, "skill offer of " + shown);
    }
}

// The victory panel counts up the coins the battle ends with and the gems they become: a
// battle won with six-digit coins shows six-digit figures.
TEST(LabelLayoutOfResults, AVictoryWithSixDigitCoinsFitsItsPanel) {
    ShippedGame game(game::testing::ShippedData(), 1);
    Home(game);
    Tap(game, "BattleButton");
    Frames(game, 120);
    ShowLargeCounts(game);
    if (HasFatalFailure()) return;
    game.Run({{"cmd", "autoplay"}, {"on", true}, {"scope", "battle"}});
    Until(game, "battle.result", "victory", 40000);
    game.Run({{"cmd", "autoplay"}, {"on", false}});
    Frames(game, 240);
    if (HasFatalFailure()) return;
    EXPECT_GE(ExpectLabelsHaveRoom(game, "Victory"), 3);
}

}  // namespace
