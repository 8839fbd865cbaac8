// Marks the scene object that stands for the loading screen; it has no behaviour of its own.
#pragma once

#include "platform/Component.h"

namespace game {

class LoadingManager : public platform::Component {};

}  // namespace game
