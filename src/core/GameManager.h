// The game-flow service: owns the four battle events and the commands that start a battle,
// end it, pause it, and reload the scene for the next or the same level.
#pragma once

#include "core/Singleton.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace platform {
class Text;
}

namespace game {

class GameplayDeckController;

class GameManager : public Singleton<GameManager> {
  public:
    static platform::EventView<> OnGameSuccess() { return platform::EventView<>(onGameSuccess_); }
    static platform::EventView<> OnGameFail() { return platform::EventView<>(onGameFail_); }
    static platform::EventView<> OnGameStart() { return platform::EventView<>(onGameStart_); }
    static platform::EventView<> OnGameRetreat() { return platform::EventView<>(onGameRetreat_); }

    // The wave spawner never declares victory while this is set; only the scene sets it.
    bool gameFinish = false;
    platform::Ref<platform::Text> battleText;
    platform::Ref<GameplayDeckController> gamePlayDeckController;

    int ExecutionOrder() const override { return -90; }
    void OnCreate() override;

    void GameStart();
    void GameSuccess();
    void GameFail();
    void GameRetreat();
    void NextLevel();
    void RestartLevel();
    void GoToHome();
    void PauseGame();
    void ContinueGame();
    void GainEnergy();

  private:
    static void ClearEvents();
    platform::Routine RaiseSuccessLater();

    static inline platform::Event<> onGameSuccess_;
    static inline platform::Event<> onGameFail_;
    static inline platform::Event<> onGameStart_;
    static inline platform::Event<> onGameRetreat_;
};

}  // namespace game
