// Records a run as it is played: watches every frame of the scene, writes down the input the
// frame takes (taps on named controls, pointer presses and moves, keys, deployments), and the
// state hash every second and after every frame that took input. Lines go to a file as they
// come; the text can also be kept whole, so the window can keep the replay of each battle.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include <glm/glm.hpp>

#include "app/ReplayFile.h"
#include "app/StateHash.h"
#include "platform/FrameObserver.h"

namespace game {

class ReplayRecorder : public platform::FrameObserver {
  public:
    // `out` may be null (nothing streamed); `keepText` keeps every line for BattleText.
    ReplayRecorder(const ReplayFile::Header& header, std::ostream* out, bool keepText);

    void BeforeFrame(platform::Scene& scene) override;
    void AfterFrame(platform::Scene& scene) override;
    // A deployment placed between frames, before the frame that follows it.
    void NoteDeploy(int monsterId, int level);
    // The last check point and the end line; the scene is still the one that ran.
    void Finish(platform::Scene& scene);

    // Told with a whole replay (its end line included) when a battle's scene ends: at the
    // reload after it, or at the quit while its scene is still up.
    std::function<void(const std::string& replay)> onBattleKept;

    // False once a write to the stream failed.
    bool good() const;

  private:
    void Write(const std::string& line);
    void WriteInput(ReplayFile::Input input);
    void WriteCheck(platform::Scene& scene, std::int64_t frame);
    void KeepBattle(platform::Scene& scene, std::int64_t frame);

    std::ostream* out_;
    bool keepText_;
    std::string text_;
    StateHash hash_;
    bool inputThisFrame_ = false;
    std::int64_t lastCheckFrame_ = -1;
    bool finished_ = false;
    glm::vec2 pointer_{0.0f};
    int loadCount_ = 0;
    bool battleSeen_ = false;
};

}  // namespace game
