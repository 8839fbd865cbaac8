// Builds the battle interface (card row, energy bar, retreat), the victory and defeat panels,
// the bottom menu whose buttons switch the home screen's panels, and the menu shell that ties
// them together. The battle interface stays hidden until the battle button starts a battle.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "ui/UIState.h"

namespace game {

class GameplayCard;
class GameplayDeckController;
class LosePanel;
class PlayerDeck;
class TabsController;
class UIManager;
class VictoryPanel;
class WaveManager;

class BattleUiBuilder {
  public:
    static constexpr int kCardCount = 4;

    // One button of the bottom menu and the panels it shows.
    struct MenuEntry {
        std::string name;  // the button is named "MenuButton_" + name
        std::string caption;
        // Shown while this button is selected, in this order; every other entry's panels are
        // hidden first. Two entries may share a panel (a board over a list).
        std::vector<platform::SceneObject*> panels;
        std::string icon;  // the picture on the button
        // A notification badge, moved to the button's top corner so it shows from every tab.
        platform::SceneObject* mark = nullptr;
    };

    // What the rest of the scene hands over.
    struct Inputs {
        platform::SceneObject* canvas = nullptr;
        // Hidden, with the bottom menu, once the battle starts.
        platform::SceneObject* homePanel = nullptr;
        // Its click is taken over: it starts the battle through the menu shell and shows the
        // battle interface. It gets a UIGreyscale if it has none.
        platform::Button* battleButton = nullptr;
        PlayerDeck* playerDeck = nullptr;
        // The defeat panel's kill count; may also be set later on the result's losePanel.
        WaveManager* waveManager = nullptr;
        // The unit template a card deploys for a monster record (BattleTemplates::UnitTemplates
        // by monsterID, for instance).
        std::function<const platform::Template*(const Monster& monster)> unitTemplates;
        // Left to right. Empty: one "Home" button for the home panel.
        std::vector<MenuEntry> menu;
        int selectedMenu = 0;
        // The menu button the first-defeat deck arrow points at; -1 for none.
        int deckMenu = -1;
        UIState startingUiState = UIState::INVENTORYPANEL;
        // The castle on the field, brought down as the defeat panel opens; may be null.
        platform::SceneObject* castle = nullptr;
    };

    struct Result {
        UIManager* uiManager = nullptr;
        platform::SceneObject* battleInterface = nullptr;
        GameplayDeckController* deckController = nullptr;
        std::array<GameplayCard*, kCardCount> cards{};
        platform::SceneObject* victoryPanel = nullptr;
        VictoryPanel* victory = nullptr;
        platform::SceneObject* losePanel = nullptr;
        LosePanel* lose = nullptr;
        platform::SceneObject* bottomMenu = nullptr;
        TabsController* tabs = nullptr;
        std::vector<platform::Button*> menuButtons;  // in menu order
    };

    static Result Build(platform::Scene& scene, const GameData& data, const Inputs& inputs);
};

}  // namespace game
