// Finding and clicking the scene's named controls, the way a script or the built-in player
// taps them: the click goes to the UI system and lands in the next frame's input step.
#pragma once

#include <string>

#include "platform/Scene.h"

namespace game {

class Controls {
  public:
    enum class TapResult { CLICKED, NOT_INTERACTABLE, NOT_FOUND };

    // The index-th active object of that name, in hierarchy order, that carries a button.
    static platform::SceneObject* FindButtonObject(platform::Scene& scene, const std::string& name,
                                                   int index = 0);
    // Queues the click; the caller runs the frame.
    static TapResult Tap(platform::Scene& scene, const std::string& name, int index = 0);
    static bool IsLive(platform::SceneObject& buttonObject);
    // The index to tap an active button object by, with its name; -1 when it cannot be tapped
    // by name (inactive, or no button).
    static int IndexOf(platform::Scene& scene, const platform::SceneObject& buttonObject);
};

}  // namespace game
