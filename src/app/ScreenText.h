// What a player would read on the screen right now, as plain text lines: every visible label
// in drawing order, with buttons marked. The headless run prints it.
#pragma once

#include <string>

#include "platform/Scene.h"

namespace game {

class ScreenText {
  public:
    static std::string Describe(platform::Scene& scene);
};

}  // namespace game
