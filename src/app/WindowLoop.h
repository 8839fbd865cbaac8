// Plays the game in a window: real time is paid out in whole 1/60 s steps (at most four per
// drawn frame), mouse and keys become the next frame's input, and between two drawn frames the
// window sleeps as FramePacer says.
#pragma once

#include "app/CommandLine.h"

namespace game {

class Game;

int RunWindowed(Game& game, const LaunchOptions& options);

}  // namespace game
