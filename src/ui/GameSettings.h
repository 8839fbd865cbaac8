// The player's settings: the music and effects volumes, the battle speed and what draws the
// window. They live in the preference store, are read at every scene load and handed to the
// sound output at once, tell the window how many fixed steps to run per drawn frame, and which
// renderer to open at the next start.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "render/RendererChoice.h"

namespace platform {
class PreferenceStore;
}

namespace game {

class GameSettings : public platform::Component {
  public:
    static constexpr float kDefaultVolume = 1.0f;
    // The battle speeds offered, in the order the speed button cycles them.
    static constexpr int kSpeeds[] = {1, 2, 4};

    // Shown while a battle is fought; the speed holds only then.
    platform::Ref<platform::SceneObject> battleInterface;

    // Raised after any setting changed, for the controls that show them.
    platform::Event<> onChanged;

    // Read before any sound of the new scene plays.
    int ExecutionOrder() const override { return -85; }
    void OnCreate() override;

    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    int battleSpeed() const { return battleSpeed_; }
    // Read as the window opens, so a change shows at the next start.
    render::RendererChoice::Kind renderer() const { return renderer_; }
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    // A speed that is not offered is ignored.
    void SetBattleSpeed(int speed);
    void CycleBattleSpeed();
    void SetRenderer(render::RendererChoice::Kind kind);

    // Fixed 1/60 s steps per drawn frame: the battle speed while a battle is being fought,
    // 1 on the home screen, under a result panel and while the battle is held (paused or
    // waiting for a skill choice), so panels animate at their own pace. Never a longer step.
    int StepsPerFrame() const;

    // A stored value as the game uses it: volumes clamped to 0..1 (not a number reads as the
    // default), a speed that is not offered reads as 1.
    static float ReadableVolume(float stored);
    static int ReadableSpeed(int stored);
    // The stored renderer; one not named "gpu" or "software" reads as auto.
    static render::RendererChoice::Kind StoredRenderer(const platform::PreferenceStore& prefs);
    // How a speed is shown: "×1", "×2", "×4".
    static std::string SpeedText(int speed);

  private:
    void Apply();

    float musicVolume_ = kDefaultVolume;
    float effectsVolume_ = kDefaultVolume;
    int battleSpeed_ = 1;
    render::RendererChoice::Kind renderer_ = render::RendererChoice::Kind::AUTO;
};

}  // namespace game
