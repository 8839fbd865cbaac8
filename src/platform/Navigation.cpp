/*
 * Keeps scene agents and the crowd in step. Agents register here and are placed in the crowd once
 * a mesh is in use; each navigation step then advances the crowd and copies positions, and turning
 * where wanted, back to the transforms. The link between the two sides is the agent's crowdId_,
 * where -1 means it has no place in the crowd.
 */
#include "platform/Navigation.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/NavAgent.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {

namespace {

// Below this the heading is noise from the crowd's collision pushes.
constexpr float kTurnSpeed = 0.1f;

void TurnTowards(Transform& t, glm::vec3 velocity, float degreesPerSecond, float dt) {
    const glm::vec3 flat{velocity.x, 0.0f, velocity.z};
    // Dropping the vertical part keeps agents upright on slopes. The speed test also keeps a zero
    // vector away from normalize.
    if (glm::length(flat) <= kTurnSpeed || !(dt > 0.0f)) return;
    // quatLookAtLH maps +z, our forward axis, onto the direction.
    const glm::quat target = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
    const glm::quat current = t.rotation();
    // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
    // way round. The cap at 1 matters because rounding above it would make acos return NaN.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    const float angle = 2.0f * std::acos(cosHalf);
    const float step = glm::radians(std::max(0.0f, degreesPerSecond)) * dt;
    // At 120 degrees per second and 0.1 s the step is 12 degrees, so a 90 degree turn is blended
    // by 12 / 90. An angle of zero takes the first branch, which avoids dividing by it.
    t.SetRotation(angle <= step ? target : glm::slerp(current, target, step / angle));
}

}  // namespace

Navigation::Navigation(Scene& scene) : SceneSystem(scene), mesh_(std::make_shared<NavMesh>()) {}

Navigation::~Navigation() = default;

bool Navigation::BuildMesh(const std::vector<GroundRect>& ground, const NavMeshSettings& mesh,
                           const NavCrowdSettings& crowd) {
    auto built = std::make_shared<NavMesh>();
    // A failed build is passed on as null, and UseMesh then drops the old mesh and crowd too.
    if (!built->BuildFromRects(ground, mesh)) built.reset();
    return UseMesh(std::move(built), crowd);
}

bool Navigation::BuildMesh(const std::vector<glm::vec3>& vertices,
                           const std::vector<int>& triangles, const NavMeshSettings& mesh,
                           const NavCrowdSettings& crowd) {
    auto built = std::make_shared<NavMesh>();
    if (!built->Build(vertices, triangles, mesh)) built.reset();
    return UseMesh(std::move(built), crowd);
}

bool Navigation::UseMesh(std::shared_ptr<const NavMesh> mesh, const NavCrowdSettings& crowd) {
    // The crowd points into the old mesh; let go of it before the mesh is replaced.
    for (const Ref<NavAgent>& ref : agents_) {
        if (NavAgent* a = ref.Get()) a->crowdId_ = -1;
    }
    crowd_.Reset();
    if (!mesh || !mesh->IsBuilt() || !crowd_.Init(*mesh, crowd)) {
        crowd_.Reset();
        mesh_ = std::make_shared<NavMesh>();
        return false;
    }
    mesh_ = std::move(mesh);
    // Agents stay registered across mesh changes, so those that found no place before, or came
    // before the first mesh, get another try here.
    for (const Ref<NavAgent>& ref : agents_) {
        if (NavAgent* a = ref.Get()) Place(*a);
    }
    return true;
}

void Navigation::Register(NavAgent& agent) {
    agents_.emplace_back(&agent);
    Place(agent);
}

void Navigation::Unregister(NavAgent& agent) {
    if (agent.crowdId_ >= 0) crowd_.RemoveAgent(agent.crowdId_);
    agent.crowdId_ = -1;
    agents_.Remove(agent.Handle());
}

bool Navigation::Place(NavAgent& agent) {
    if (!crowd_.IsReady()) return false;
    const int id = crowd_.AddAgent(agent.transform().position(), agent.params_);
    if (id < 0) return false;
    if (agent.stopped_) crowd_.Stop(id);
    agent.crowdId_ = id;
    // Read back from the crowd because AddAgent snapped the agent to the mesh, which can differ
    // from where its object stood.
    agent.transform().SetPosition(crowd_.Position(id));
    ++moveCount_;
    return true;
}

void Navigation::OnNavigation() {
    if (!crowd_.IsReady()) return;
    const float dt = Time::deltaTime();
    crowd_.Update(dt);
    ++moveCount_;
    for (const Ref<NavAgent>& ref : agents_) {
        NavAgent* agent = ref.Get();
        if (!agent || agent->crowdId_ < 0) continue;
        Transform& t = agent->transform();
        t.SetPosition(crowd_.Position(agent->crowdId_));
        if (agent->updateRotation) {
            TurnTowards(t, crowd_.Velocity(agent->crowdId_), agent->angularSpeed, dt);
        }
    }
}

void Navigation::OnSceneCleared() {
    // Every agent left with its object; nothing of the old scene may stay in the crowd.
    const RefList<NavAgent> left = agents_;
    for (const Ref<NavAgent>& ref : left) {
        if (NavAgent* a = ref.Get()) Unregister(*a);
    }
    agents_.clear();
    // The next scene starts with a crowd of the first size again, not the last battle's.
    if (crowd_.IsReady() && crowd_.AgentCount() == 0) {
        // Copied because Settings returns a reference into the very crowd that Init sets up anew.
        const NavCrowdSettings settings = crowd_.Settings();
        crowd_.Init(*mesh_, settings);
    }
}

}  // namespace platform
