// The sound of the game's big moments, heard from the battle events: the home-screen music
// at every scene load, the battle music from the start of a battle, deaths and coins at each
// kill, the castle's hits, the victory and defeat calls, and the tap of every button. It also
// brings the saved music and effects volumes to the sound output at every scene load; the settings
// change them here.
#pragma once

#include "platform/Component.h"

namespace platform {
class Button;
class PreferenceStore;
}  // namespace platform

namespace game {

class GameSounds : public platform::Component {
  public:
    static constexpr float kDefaultMusicVolume = 0.7f;
    static constexpr float kDefaultEffectsVolume = 1.0f;

    // The saved volumes (or their defaults), 0 to 1.
    static float MusicVolume(const platform::PreferenceStore& prefs);
    static float EffectsVolume(const platform::PreferenceStore& prefs);
    // Clamp into 0 to 1, apply at once and keep in the store.
    static void SetMusicVolume(platform::PreferenceStore& prefs, float volume);
    static void SetEffectsVolume(platform::PreferenceStore& prefs, float volume);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

  private:
    void HandleGameStart();
    void HandleGameSuccess();
    void HandleGameFail();
    void HandleEnemyKilled();
    void HandleCastleDamage();
    void HandleButtonClicked(platform::Button& button);
};

}  // namespace game
