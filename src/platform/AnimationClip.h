// One clip of a character's animation as the simulation sees it: a name, a length, whether it
// loops, and the named events that fire when playback passes their time (the attack's hit
// frame). The poses themselves belong to the drawing side.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct AnimationClip {
    struct Event {
        float time = 0.0f;  // seconds from the start of the clip
        std::string name;
    };

    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<Event> events;

    // Events in time order, ties in list order: the order they fire in.
    void SortEvents();
};

}  // namespace platform
