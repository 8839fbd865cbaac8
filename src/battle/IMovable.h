// What a state that walks its unit over the navigation mesh offers: head for a point, halt.
#pragma once

#include <glm/vec3.hpp>

namespace game {

class IMovable {
  public:
    virtual ~IMovable() = default;

    // Starts or redirects the walk.
    virtual void MoveTo(glm::vec3 destination) = 0;
    virtual void StopMoving() = 0;
};

}  // namespace game
