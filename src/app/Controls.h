// Finding and clicking the scene's named controls, the way a script or the built-in player
// taps them: the click goes to the UI system and lands in the next frame's input step, unless
// a panel drawn over the control takes the pointer wherever the control shows.
#pragma once

#include <string>

#include "platform/Scene.h"

namespace game {

class Controls {
  public:
    enum class TapResult { CLICKED, NOT_INTERACTABLE, COVERED, NOT_FOUND };

    // The index-th active object of that name, in hierarchy order, that carries a button.
    static platform::SceneObject* FindButtonObject(platform::Scene& scene, const std::string& name,
                                                   int index = 0);
    // Queues the click where a finger would reach the control; the caller runs the frame.
    // COVERED names the panel over it in `coverName`, when given.
    static TapResult Tap(platform::Scene& scene, const std::string& name, int index = 0,
                         std::string* coverName = nullptr);
    static bool IsLive(platform::SceneObject& buttonObject);
    // The index to tap an active button object by, with its name; -1 when it cannot be tapped
    // by name (inactive, or no button).
    static int IndexOf(platform::Scene& scene, const platform::SceneObject& buttonObject);
};

}  // namespace game
