// Turns the real time between two drawn frames into the game's fixed 1/60 s steps for the
// window. Every real 1/60 s earned runs as many steps as the battle speed asks (GameSettings),
// so a faster battle takes more steps per drawn frame, never a longer one, and plays out
// exactly as it would at x1. A stall (a dragged window, a slow machine) is paid out as at
// most four real steps, so the game never races to catch up.
#pragma once

namespace game {

class Game;

class FrameStepper {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr double kMaxOwed = 4 * kStep;

    // Runs the steps that `elapsedSeconds` of real time have earned; answers how many ran.
    int Advance(Game& game, double elapsedSeconds);

  private:
    double owed_ = 0.0;
};

}  // namespace game
