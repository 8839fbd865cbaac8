/*
 * Keeps the settings in memory as checked values and mirrors them to the preference store. Loading
 * fills the fields directly, while each setter drops a value that changes nothing, then stores the
 * new one and only afterwards raises onChanged, so listeners already read the new state. Volumes
 * also go to the sound output through Apply; the battle speed is instead asked for through
 * StepsPerFrame.
 */
#include "ui/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "core/SavedKeys.h"
#include "platform/Audio.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "ui/UIManager.h"

namespace game {

float GameSettings::ReadableVolume(float stored) {
    // Clamping would let NaN through, since its comparisons are all false, and NaN never equals
    // itself, so the setters would see a change on every call.
    if (std::isnan(stored)) return kDefaultVolume;
    return std::clamp(stored, 0.0f, 1.0f);
}

int GameSettings::ReadableSpeed(int stored) {
    for (int s : kSpeeds) {
        if (s == stored) return s;
    }
    return 1;
}

render::RendererChoice::Kind GameSettings::StoredRenderer(const platform::PreferenceStore& prefs) {
    // A missing key reads as "auto"; a name that Parse rejects ends at the same choice.
    return render::RendererChoice::Parse(prefs.GetString(SavedKeys::Renderer, "auto"))
        .value_or(render::RendererChoice::Kind::AUTO);
}

// The two escaped bytes are the multiplication sign in UTF-8.
std::string GameSettings::SpeedText(int speed) { return "\xC3\x97" + std::to_string(speed); }

void GameSettings::OnCreate() {
    const platform::PreferenceStore& prefs = scene().prefs();
    musicVolume_ = ReadableVolume(prefs.GetFloat(SavedKeys::MusicVolume, kDefaultVolume));
    effectsVolume_ = ReadableVolume(prefs.GetFloat(SavedKeys::EffectsVolume, kDefaultVolume));
    battleSpeed_ = ReadableSpeed(prefs.GetInt(SavedKeys::BattleSpeed, 1));
    renderer_ = StoredRenderer(prefs);
    Apply();
}

void GameSettings::Apply() {
    platform::Audio::SetMusicVolume(musicVolume_);
    platform::Audio::SetEffectsVolume(effectsVolume_);
}

void GameSettings::SetMusicVolume(float volume) {
    // Compared after clamping: 1.5 while the volume is 1 counts as no change, so nothing is stored
    // or raised.
    const float v = ReadableVolume(volume);
    if (v == musicVolume_) return;
    musicVolume_ = v;
    scene().prefs().SetFloat(SavedKeys::MusicVolume, v);
    Apply();
    onChanged.Raise();
}

void GameSettings::SetEffectsVolume(float volume) {
    const float v = ReadableVolume(volume);
    if (v == effectsVolume_) return;
    effectsVolume_ = v;
    scene().prefs().SetFloat(SavedKeys::EffectsVolume, v);
    Apply();
    onChanged.Raise();
}

void GameSettings::SetBattleSpeed(int speed) {
    // A speed such as 3 reads back as 1, differs from what was asked and is refused rather than
    // replaced.
    if (ReadableSpeed(speed) != speed || speed == battleSpeed_) return;
    battleSpeed_ = speed;
    scene().prefs().SetInt(SavedKeys::BattleSpeed, speed);
    onChanged.Raise();
}

void GameSettings::CycleBattleSpeed() {
    const int* at = std::find(std::begin(kSpeeds), std::end(kSpeeds), battleSpeed_);
    // Wraps from the last speed to the first: 1, 2, 4, then 1 again.
    const int* next = at == std::end(kSpeeds) || at + 1 == std::end(kSpeeds) ? kSpeeds : at + 1;
    SetBattleSpeed(*next);
}

void GameSettings::SetRenderer(render::RendererChoice::Kind kind) {
    if (kind == renderer_) return;
    renderer_ = kind;
    scene().prefs().SetString(SavedKeys::Renderer, render::RendererChoice::Name(kind));
    onChanged.Raise();
}

// Each check that fails falls back to a single step, leaving the chosen speed stored for when the
// battle goes on.
int GameSettings::StepsPerFrame() const {
    if (!battleInterface || !battleInterface->activeInHierarchy()) return 1;
    if (platform::Time::timeScale <= 0.0f) return 1;
    const UIManager* shell = scene().FindComponent<UIManager>();
    // A scene with no UIManager has no result to wait on, so the speed still holds there.
    if (shell && shell->battleResult() != UIManager::BattleResult::NONE) return 1;
    return battleSpeed_;
}

}  // namespace game
