#include "core/LevelManager.h"

#include <algorithm>
#include <string>

#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"

namespace game {

std::string LevelManager::ChapterText(int levelIndex) {
    return "CHAPTER " + std::to_string(static_cast<long long>(levelIndex) + 1);
}

void LevelManager::OnCreate() {
    auto& prefs = scene().prefs();
    if (!prefs.HasKey(SavedKeys::LevelIndex)) prefs.SetInt(SavedKeys::LevelIndex, 0);
    levelIndex_ = prefs.GetInt(SavedKeys::LevelIndex, 0);

    if (testEnabled) {
        currentLevel = testLevel;
    } else if (const platform::Template* chosen = ChooseTemplate()) {
        platform::SceneObject* instance = scene().CreateInstance(*chosen);
        currentLevel = instance ? instance->GetComponent<Level>() : nullptr;
    }

    if (chapterNoText) chapterNoText->text = ChapterText(levelIndex_);
    if (levelNameText && currentLevel) levelNameText->text = currentLevel->levelName;
}

const platform::Template* LevelManager::ChooseTemplate() {
    // A stored index below 0 can only come from a damaged save; it plays the first level.
    // Short catalogues are never read past their end.
    if (levelIndex_ < kScriptedLevelCount && !levels_.empty()) {
        std::size_t i = static_cast<std::size_t>(std::max(levelIndex_, 0));
        return &levels_[std::min(i, levels_.size() - 1)];
    }
    if (!randomLevels_.empty()) {
        int pool = std::min<int>(kRandomPoolSize, static_cast<int>(randomLevels_.size()));
        return &randomLevels_[scene().random().Range(0, pool)];
    }
    return levels_.empty() ? nullptr : &levels_.back();
}

void LevelManager::NextLevel() {
    scene().System<platform::TweenManager>().KillAll(false);
    scene().prefs().SetInt(SavedKeys::LevelIndex, levelIndex_ + 1);
    // Written with the reload, so the won level is never played again after a crash.
    scene().prefs().SaveNow();
    scene().RequestReload();
}

void LevelManager::RestartLevel() {
    scene().System<platform::TweenManager>().KillAll(false);
    scene().RequestReload();
}

}  // namespace game
