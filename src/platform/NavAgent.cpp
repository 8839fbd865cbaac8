/*
 * Passes a component's movement requests on to its agent in the Navigation service's crowd.
 * OnEnable fetches the service and registers, and OnDisable undoes both. In between, crowdId_
 * decides what a call does: on the mesh it reaches the crowd, while off it parameter and stop
 * changes are just stored and destinations are refused.
 */
#include "platform/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Navigation.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace platform {

bool NavAgent::SetParams(const AgentParams& params) {
    if (isOnNavMesh()) {
        // The crowd is asked first, so params_ changes only once the values are accepted.
        if (!navigation_->crowd_.SetParams(crowdId_, params)) return false;
    } else {
        // Off the crowd the largest radius is not known yet; placement checks it.
        if (!NavCrowd::ParamsValid(params, std::numeric_limits<float>::max())) return false;
    }
    params_ = params;
    return true;
}

void NavAgent::SetSpeed(float speed) {
    // std::max(0.0f, NaN) yields 0, so without this check a NaN would halt the agent.
    if (!std::isfinite(speed)) return;
    AgentParams p = params_;
    p.maxSpeed = std::max(0.0f, speed);
    SetParams(p);
}

bool NavAgent::SetRadius(float radius) {
    AgentParams p = params_;
    p.radius = radius;
    return SetParams(p);
}

void NavAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (!isOnNavMesh()) return;
    if (stopped) {
        navigation_->crowd_.Stop(crowdId_);
    } else {
        navigation_->crowd_.Resume(crowdId_);
    }
}

bool NavAgent::SetDestination(glm::vec3 destination) {
    return isOnNavMesh() && navigation_->crowd_.SetDestination(crowdId_, destination);
}

bool NavAgent::hasDestination() const {
    return isOnNavMesh() && navigation_->crowd_.Destination(crowdId_).has_value();
}

glm::vec3 NavAgent::destination() const {
    if (isOnNavMesh()) {
        if (auto d = navigation_->crowd_.Destination(crowdId_)) return *d;
    }
    return transform().position();
}

bool NavAgent::hasArrived() const {
    return isOnNavMesh() && navigation_->crowd_.HasArrived(crowdId_);
}

void NavAgent::ResetPath() {
    if (isOnNavMesh()) navigation_->crowd_.ClearDestination(crowdId_);
}

bool NavAgent::Warp(glm::vec3 position) {
    if (!navigation_) return false;
    NavCrowd& crowd = navigation_->crowd_;
    if (isOnNavMesh()) {
        if (!crowd.Teleport(crowdId_, position)) return false;
        // Teleport snaps to the mesh, so the object takes the crowd's position, not the requested
        // one.
        transform().SetPosition(crowd.Position(crowdId_));
        ++navigation_->moveCount_;
        return true;
    }
    // Tested before the transform is touched, so a point off the mesh leaves the object where it
    // was.
    if (!crowd.IsReady() ||
        !navigation_->mesh_->Nearest(position, crowd.QueryExtents()).has_value()) {
        return false;
    }
    transform().SetPosition(position);
    return navigation_->Place(*this);
}

glm::vec3 NavAgent::velocity() const {
    return isOnNavMesh() ? navigation_->crowd_.Velocity(crowdId_) : glm::vec3(0.0f);
}

void NavAgent::OnEnable() {
    navigation_ = &scene().System<Navigation>();
    navigation_->Register(*this);
}

void NavAgent::OnDisable() {
    // Unregister needs the pointer, so it is cleared afterwards; while it is null, Warp returns
    // false.
    if (navigation_) navigation_->Unregister(*this);
    navigation_ = nullptr;
}

}  // namespace platform
