/*
 * Drives the bottom menu of a loaded scene by taps and direct calls, and checks that the selected
 * look, the visible panel and the tab order change together. Buttons learn of a click through one
 * static event in UIManager, so its handler count outlives a scene reload and is checked as well.
 * The fixture sums up the state of the menu in one string, which makes a whole before-and-after
 * comparison a single line.
 */
#include <gtest/gtest.h>

#include "scene/BattleUiFixture.h"
#include "ui/BottomMenuButton.h"
#include "ui/TabsController.h"

using namespace game;
using game::testing::BattleUiFixture;

namespace {

class BottomMenuButtonTest : public BattleUiFixture {
  protected:
    void SetUp() override {
        BattleUiFixture::SetUp();
        // The names and the selected index have to be in place before Load, which builds the menu
        // from them. Index 1 is Battle.
        menuNames = {"Shop", "Battle", "Upgrades"};
        selectedMenu = 1;
        Load();
    }
    platform::SceneObject& Tab(const std::string& name) {
        return built.bottomMenu->transform().Find("MenuButton_" + name)->gameObject();
    }
    BottomMenuButton& Radio(const std::string& name) {
        return *Tab(name).GetComponent<BottomMenuButton>();
    }
    platform::SceneObject& Panel(const std::string& name) {
        // Battle has no panel named after it; its content is the home object.
        return name == "Battle" ? *home : canvas->transform().Find(name + "Panel")->gameObject();
    }
    // Which buttons look selected and which panels are shown, in menu order.
    std::string Selection() {
        // Three characters and a space per button: A for active, F for the focused look, P for a
        // visible panel, a dash where one is missing. "--- AFP --- " therefore means that Battle
        // is fully selected and the others not at all.
        std::string out;
        for (const std::string& name : menuNames) {
            out += Radio(name).active ? "A" : "-";
            out += Radio(name).focusedButton->activeSelf() ? "F" : "-";
            out += Panel(name).activeSelf() ? "P " : "- ";
        }
        return out;
    }
};

TEST_F(BottomMenuButtonTest, SelectingAButtonMovesTheSelectedLookAndThePanel) {
    EXPECT_EQ(Selection(), "--- AFP --- ");
    ASSERT_TRUE(Tap(*Tab("Shop").GetComponent<platform::Button>()));
    EXPECT_EQ(Selection(), "AFP --- --- ");
    ASSERT_TRUE(Tap(*Tab("Upgrades").GetComponent<platform::Button>()));
    EXPECT_EQ(Selection(), "--- --- AFP ");
}

TEST_F(BottomMenuButtonTest, ClickingTheSelectedButtonChangesNothing) {
    // A spare button that belongs to no tab. A click event for another button would clear its
    // flag, so the flag shows whether an event went out.
    auto* listener = scene.CreateObject("Listener")->AddComponent<BottomMenuButton>();
    listener->active = true;
    Radio("Battle").ClickButton();
    EXPECT_TRUE(listener->active);  // no event was raised
    EXPECT_EQ(Selection(), "--- AFP --- ");
}

TEST_F(BottomMenuButtonTest, ReenablingAButtonDoesNotSubscribeItTwice) {
    // Compared with the count before, since a button subscribed twice would handle a click twice.
    const std::size_t before = UIManager::MenuBottomButtonClickAction().Count();
    Tab("Shop").SetActive(false);
    Tab("Shop").SetActive(true);
    EXPECT_EQ(UIManager::MenuBottomButtonClickAction().Count(), before);
}

TEST_F(BottomMenuButtonTest, HandlersLeftByAReloadOutsideTheMenuShellAreNeverRun) {
    // The flow service's own restart does not empty the menu shell's events.
    flow->RestartLevel();
    scene.Step();
    EXPECT_GT(UIManager::MenuBottomButtonClickAction().Count(), 3u);  // the old buttons' too
    ASSERT_TRUE(Tap(*Tab("Shop").GetComponent<platform::Button>()));
    EXPECT_EQ(Selection(), "AFP --- --- ");
    // Raising the event also dropped the handlers of the destroyed buttons, leaving one for each
    // of the three new ones.
    EXPECT_EQ(UIManager::MenuBottomButtonClickAction().Count(), 3u);
}

TEST_F(BottomMenuButtonTest, TheSelectedTabIsBroughtToTheFrontPosition) {
    TabsController& tabs = *built.tabs;
    // The index of the last position, not the number of tabs: three tabs give 2.
    EXPECT_EQ(tabs.tabCount, 2);
    // The last sibling is drawn on top of the others.
    EXPECT_EQ(Tab("Battle").transform().GetSiblingIndex(), 2);
    ASSERT_TRUE(Tap(*Tab("Shop").GetComponent<platform::Button>()));
    EXPECT_EQ(Tab("Shop").transform().GetSiblingIndex(), 2);
    // A position past the end lands on the last one.
    tabs.tabCount = 9;
    // Position 9 does not exist among three tabs, so the tab ends at index 2.
    tabs.SetTabFront(Tab("Upgrades"));
    EXPECT_EQ(Tab("Upgrades").transform().GetSiblingIndex(), 2);
}

}  // namespace
