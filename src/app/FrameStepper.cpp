#include "app/FrameStepper.h"

#include <algorithm>

#include "app/Game.h"
#include "ui/GameSettings.h"

namespace game {

int FrameStepper::Advance(Game& game, double elapsedSeconds) {
    owed_ = std::min(owed_ + std::max(elapsedSeconds, 0.0), kMaxOwed);
    int ran = 0;
    while (owed_ >= kStep && !game.hasQuit()) {
        owed_ -= kStep;
        // Asked again for every real step: a battle that ends, pauses or offers a skill part
        // way through a drawn frame goes on at x1 from there.
        const GameSettings* settings = game.scene().FindComponent<GameSettings>();
        const int steps = settings ? settings->StepsPerFrame() : 1;
        game.Step(steps);
        ran += steps;
    }
    return ran;
}

}  // namespace game
