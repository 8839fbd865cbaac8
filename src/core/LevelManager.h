// Chooses the level of this scene load from the saved level index, shows its chapter and
// name, and moves on to the next level or back to the same one by reloading the scene.
#pragma once

#include <string>
#include <vector>

#include "core/Level.h"
#include "core/Singleton.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace platform {
class Text;
}

namespace game {

class LevelManager : public Singleton<LevelManager> {
  public:
    // Scripted levels play by index 0-5; from index 6 on a random one of the pool.
    static constexpr int kScriptedLevelCount = 6;
    static constexpr int kRandomPoolSize = 3;

    platform::Ref<Level> currentLevel;
    bool testEnabled = false;
    platform::Ref<Level> testLevel;
    platform::Ref<platform::Text> chapterNoText;
    platform::Ref<platform::Text> levelNameText;

    void SetCatalogue(std::vector<platform::Template> scripted,
                      std::vector<platform::Template> randomPool) {
        levels_ = std::move(scripted);
        randomLevels_ = std::move(randomPool);
    }
    int levelIndex() const { return levelIndex_; }
    // How the home screen names the level of a saved index: index 0 is "CHAPTER 1".
    static std::string ChapterText(int levelIndex);

    int ExecutionOrder() const override { return -95; }
    void OnCreate() override;

    void NextLevel();
    void RestartLevel();

  private:
    const platform::Template* ChooseTemplate();

    std::vector<platform::Template> levels_;
    std::vector<platform::Template> randomLevels_;
    int levelIndex_ = 0;
};

}  // namespace game
