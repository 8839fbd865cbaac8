// A scene object that walks over the navigation mesh. While enabled it is one agent of the
// scene's crowd: it heads for its destination, halts while stopped, and the Navigation service
// moves its transform. Disabling it takes it out of the crowd and drops its route.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/NavCrowd.h"

namespace platform {

class Navigation;

class NavAgent : public Component {
  public:
    NavAgent() = default;
    explicit NavAgent(const AgentParams& params) : params_(params) {}

    // Turn the object to face where it walks, at most angularSpeed degrees per second.
    bool updateRotation = true;
    float angularSpeed = 720.0f;

    const AgentParams& params() const { return params_; }
    // False, with the old values kept, for values the crowd cannot take.
    bool SetParams(const AgentParams& params);
    float speed() const { return params_.maxSpeed; }
    void SetSpeed(float speed);
    float radius() const { return params_.radius; }
    bool SetRadius(float radius);

    bool isStopped() const { return stopped_; }
    // A stopped agent halts at once and holds its place; it keeps its destination.
    void SetStopped(bool stopped);

    // Snaps the point to the mesh and routes there. False when the agent is not on the mesh
    // (disabled, or placed off it) or the point is off the mesh.
    bool SetDestination(glm::vec3 destination);
    bool hasDestination() const;
    // The snapped destination; the agent's own position when it has none.
    glm::vec3 destination() const;
    bool hasArrived() const;
    void ResetPath();
    // Moves the agent (and its object) to the nearest walkable point, keeping its route;
    // an agent that was off the mesh joins the crowd here.
    bool Warp(glm::vec3 position);

    glm::vec3 velocity() const;
    bool isOnNavMesh() const { return crowdId_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Navigation;

    AgentParams params_;
    bool stopped_ = false;
    // Set while enabled; the service belongs to the scene and outlives its components.
    Navigation* navigation_ = nullptr;
    int crowdId_ = -1;
};

}  // namespace platform
