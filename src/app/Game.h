// One running game: the designer data, the preference store, the scene built from its
// recipe, and the optional drawing of it. Windowed, headless and scripted runs share it.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/GameData.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace render {
class SceneRenderer;
}

namespace game {

class AutoPlayer;
class ReplayRecorder;
class UnitBase;

class Game {
  public:
    Game(std::shared_ptr<const GameData> data, std::unique_ptr<platform::PreferenceStore> prefs,
         std::uint64_t seed);
    ~Game();

    // Builds the scene for the first time and runs its first frame.
    void Start();
    // Runs frames until `frames` have run or the game has quit; a SIGTERM or SIGINT that has
    // come in (QuitSignal) quits it first.
    void Step(int frames = 1);
    // The quit hooks (which save the collection), then the store is saved.
    void Quit();
    bool hasQuit() const { return quit_; }

    platform::Scene& scene() { return *scene_; }
    // The run's --seed, which the scene's engine started from.
    std::uint64_t seed() const { return seed_; }
    const GameData& data() const { return *data_; }
    platform::PreferenceStore& prefs() { return *prefs_; }

    // The built-in cheats (the A key: gems and coins for nothing). On in headless and scripted
    // runs, where tests and tools lean on them; in a window only when asked for (--cheats).
    void SetCheats(bool on) { cheats_ = on; }
    bool cheats() const { return cheats_; }
    static bool IsCheatKey(platform::Key key) { return key == platform::Key::A; }
    // A key pressed by the person or a script, for the next frame to take. A cheat key while
    // the cheats are off never reaches the scene (nor a recording of it); answers whether
    // the key was taken.
    bool PressKey(platform::Key key);

    // What the automation protocol's state command reports.
    nlohmann::json State();
    // A run that nothing will ever draw (the built-in player without a window, a balance
    // campaign, a replay being checked) leaves out what only the drawing reads: the floating
    // numbers, which neither the simulation nor its hash looks at. A screenshot brings them back.
    void SetUndrawn();
    // Draws the current frame off-screen into a PNG file.
    bool Screenshot(const std::string& path, std::string& error);
    // The drawing of the scene; made on first use (windowed runs hand in their own), and
    // drawn by the display tuning of the game's data.
    void AttachRenderer(std::unique_ptr<render::SceneRenderer> renderer);
    render::SceneRenderer* renderer() { return renderer_.get(); }

    // The built-in player looks at the scene before every frame while it has the controls.
    void SetAutoPlayer(std::unique_ptr<AutoPlayer> player);
    AutoPlayer* autoPlayer() { return autoPlayer_.get(); }

    // Watches every frame from now on and hears the quit (which ends the recording).
    void SetRecorder(std::unique_ptr<ReplayRecorder> recorder);
    ReplayRecorder* recorder() { return recorder_.get(); }

    // The quality-assurance shortcut: a unit of that monster at that level placed on the
    // deployment line as a played card would place it, at once, between frames. Null with
    // `error` when the monster or its template is missing.
    UnitBase* Deploy(int monsterId, int level, std::string& error);

  private:
    // The designer's drawing choices, given to a renderer as it joins.
    void UseDisplayTuning(render::SceneRenderer& renderer) const;

    std::shared_ptr<const GameData> data_;
    std::unique_ptr<platform::PreferenceStore> prefs_;
    std::unique_ptr<platform::Scene> scene_;
    std::uint64_t seed_;
    std::unique_ptr<render::SceneRenderer> renderer_;
    std::unique_ptr<AutoPlayer> autoPlayer_;
    std::unique_ptr<ReplayRecorder> recorder_;
    bool quit_ = false;
    bool cheats_ = false;
    bool undrawn_ = false;
};

}  // namespace game
