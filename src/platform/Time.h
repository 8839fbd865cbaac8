// The clock of the fixed 1/60 s frame. Game time follows the global time scale; real time
// does not. Like the scale itself, these survive a scene reload.
#pragma once

#include <cstdint>

namespace platform {

class Time {
  public:
    static constexpr float kStep = 1.0f / 60.0f;

    static float deltaTime() { return kStep * timeScale; }
    static float unscaledDeltaTime() { return kStep; }
    // Seconds of game time and of real time since the program started.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static std::int64_t frameCount() { return frameCount_; }

    static inline float timeScale = 1.0f;
    static inline int targetFrameRate = -1;
    static inline int vSyncCount = 1;

    // Called by the frame loop once per step.
    static void AdvanceClocks() {
        time_ += deltaTime();
        unscaledTime_ += kStep;
    }
    static void AdvanceFrame() { ++frameCount_; }
    // Only for tests that need a clean clock.
    static void ResetForTests() {
        timeScale = 1.0f;
        targetFrameRate = -1;
        vSyncCount = 1;
        time_ = unscaledTime_ = 0;
        frameCount_ = 0;
    }

  private:
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline std::int64_t frameCount_ = 0;
};

}  // namespace platform
