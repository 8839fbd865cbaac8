#include "platform/NavCrowd.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool Finite(float v) { return std::isfinite(v); }

void Zero(float* v) { v[0] = v[1] = v[2] = 0.0f; }

void Copy(float* dst, const glm::vec3& src) {
    dst[0] = src.x;
    dst[1] = src.y;
    dst[2] = src.z;
}

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// How long before touching its destination's body an agent stops steering around it.
constexpr float kStraightWalkSeconds = 1.0f;

float HorizontalDistance(const float* a, const glm::vec3& b) {
    const float dx = a[0] - b.x;
    const float dz = a[2] - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Velocity sampling grids for the avoidance: divisions, rings, depth. More samples steer
// more smoothly in a jam and cost roughly proportionally more.
dtObstacleAvoidanceParams AvoidanceParams(const dtObstacleAvoidanceParams& base,
                                          AvoidanceQuality quality) {
    dtObstacleAvoidanceParams p = base;
    p.velBias = 0.5f;
    switch (quality) {
        case AvoidanceQuality::LOW:
            p.adaptiveDivs = 5;
            p.adaptiveRings = 2;
            p.adaptiveDepth = 1;
            break;
        case AvoidanceQuality::MEDIUM:
            p.adaptiveDivs = 5;
            p.adaptiveRings = 2;
            p.adaptiveDepth = 2;
            break;
        case AvoidanceQuality::HIGH:
            p.adaptiveDivs = 7;
            p.adaptiveRings = 3;
            p.adaptiveDepth = 3;
            break;
    }
    return p;
}

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

NavCrowd::NavCrowd() = default;
NavCrowd::~NavCrowd() = default;

void NavCrowd::Reset() {
    crowd_.reset();
    mesh_ = nullptr;
    slots_.clear();
    agentCount_ = 0;
}

bool NavCrowd::Init(const NavMesh& mesh, const NavCrowdSettings& settings) {
    Reset();
    settings_ = settings;
    if (!mesh.IsBuilt() || settings.maxAgents <= 0 || !(settings.maxAgentRadius > 0.0f) ||
        !Finite(settings.maxAgentRadius)) {
        return false;
    }
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(settings.maxAgents, settings.maxAgentRadius, mesh.DetourMesh())) {
        return false;
    }
    const dtObstacleAvoidanceParams params =
        AvoidanceParams(*crowd->getObstacleAvoidanceParams(0), settings.avoidanceQuality);
    crowd->setObstacleAvoidanceParams(0, &params);
    // The crowd's own filter must accept what the mesh accepts.
    *crowd->getEditableFilter(0) = mesh.Filter();

    mesh_ = &mesh;
    crowd_ = std::move(crowd);
    slots_.resize(static_cast<std::size_t>(settings.maxAgents));
    return true;
}

glm::vec3 NavCrowd::QueryExtents() const {
    const float r = settings_.maxAgentRadius;
    return {2.0f * r, 1.5f * r, 2.0f * r};
}

bool NavCrowd::ParamsValid(const AgentParams& p, float maxRadius) {
    return Finite(p.radius) && Finite(p.height) && Finite(p.maxSpeed) &&
           Finite(p.maxAcceleration) && Finite(p.separationWeight) && Finite(p.stoppingDistance) &&
           p.radius > 0.0f && p.radius <= maxRadius && p.height > 0.0f && p.maxSpeed >= 0.0f &&
           p.maxAcceleration >= 0.0f && p.separationWeight >= 0.0f && p.stoppingDistance >= 0.0f;
}

dtCrowdAgentParams NavCrowd::ToDetour(const AgentParams& p, bool finalApproach) const {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.maxAcceleration;
    d.maxSpeed = p.maxSpeed;
    // Neighbours and walls are gathered this far out; a dozen radii sees a jam coming.
    d.collisionQueryRange = p.radius * 8.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = p.separationWeight;
    unsigned char flags = 0;
    if (settings_.anticipateTurns) flags |= DT_CROWD_ANTICIPATE_TURNS;
    if (settings_.separation && !finalApproach) flags |= DT_CROWD_SEPARATION;
    if (settings_.obstacleAvoidance && !finalApproach) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (settings_.optimizeVisibility) flags |= DT_CROWD_OPTIMIZE_VIS;
    if (settings_.optimizeTopology) flags |= DT_CROWD_OPTIMIZE_TOPO;
    d.updateFlags = flags;
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    d.userData = nullptr;
    return d;
}

bool NavCrowd::IsValid(int id) const {
    return crowd_ && id >= 0 && id < static_cast<int>(slots_.size()) && slots_[id].active;
}

int NavCrowd::AddAgent(glm::vec3 position, const AgentParams& params) {
    if (!crowd_ || !ParamsValid(params, settings_.maxAgentRadius)) return -1;
    // Detour would accept an off-mesh agent and leave it frozen; refuse it instead.
    const std::optional<NavPoint> spot = mesh_->Nearest(position, QueryExtents());
    if (!spot) return -1;
    float pos[3];
    Copy(pos, spot->position);
    const dtCrowdAgentParams detour = ToDetour(params, false);
    const int id = crowd_->addAgent(pos, &detour);
    if (id < 0 || id >= static_cast<int>(slots_.size())) return -1;
    Slot& slot = slots_[id];
    slot = Slot{};
    slot.active = true;
    slot.params = params;
    slot.held = *spot;
    // Detour snaps again with its own box; pin the agent to the polygon found here.
    PlaceAt(id, *spot);
    ++agentCount_;
    return id;
}

void NavCrowd::RemoveAgent(int id) {
    if (!IsValid(id)) return;
    crowd_->removeAgent(id);
    slots_[id] = Slot{};
    --agentCount_;
}

void NavCrowd::RequestRoute(int id) {
    const Slot& slot = slots_[id];
    float target[3];
    Copy(target, slot.destination.position);
    crowd_->requestMoveTarget(id, slot.destination.polygon, target);
}

void NavCrowd::HaltMotion(int id) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    Zero(ag->vel);
    Zero(ag->nvel);
    Zero(ag->dvel);
    ag->desiredSpeed = 0.0f;
}

void NavCrowd::DropRoute(int id) {
    crowd_->resetMoveTarget(id);
    // Without a desired speed the avoidance stops steering it; it brakes to rest.
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    Zero(ag->dvel);
    ag->desiredSpeed = 0.0f;
}

void NavCrowd::PlaceAt(int id, const NavPoint& point) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    Copy(ag->npos, point.position);
    ag->corridor.reset(point.polygon, ag->npos);
    ag->boundary.reset();
    ag->partial = false;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::SetDestination(int id, glm::vec3 destination) {
    if (!IsValid(id)) return false;
    const std::optional<NavPoint> spot = mesh_->Nearest(destination, QueryExtents());
    if (!spot) return false;
    Slot& slot = slots_[id];
    slot.destination = *spot;
    slot.hasDestination = true;
    slot.arrived = false;
    if (!slot.stopped) RequestRoute(id);
    return true;
}

std::optional<glm::vec3> NavCrowd::Destination(int id) const {
    if (!IsValid(id) || !slots_[id].hasDestination) return std::nullopt;
    return slots_[id].destination.position;
}

void NavCrowd::ClearDestination(int id) {
    if (!IsValid(id)) return;
    Slot& slot = slots_[id];
    slot.hasDestination = false;
    slot.arrived = false;
    DropRoute(id);
}

bool NavCrowd::HasArrived(int id) const { return IsValid(id) && slots_[id].arrived; }

void NavCrowd::Stop(int id) {
    if (!IsValid(id) || slots_[id].stopped) return;
    Slot& slot = slots_[id];
    slot.stopped = true;
    crowd_->resetMoveTarget(id);
    HaltMotion(id);
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    slot.held = {ToVec(ag->npos), ag->corridor.getFirstPoly()};
}

void NavCrowd::Resume(int id) {
    if (!IsValid(id) || !slots_[id].stopped) return;
    Slot& slot = slots_[id];
    slot.stopped = false;
    if (slot.hasDestination && !slot.arrived) RequestRoute(id);
}

bool NavCrowd::IsStopped(int id) const { return IsValid(id) && slots_[id].stopped; }

void NavCrowd::SetSpeed(int id, float maxSpeed) {
    if (!IsValid(id) || !Finite(maxSpeed)) return;
    AgentParams params = slots_[id].params;
    params.maxSpeed = std::max(0.0f, maxSpeed);
    SetParams(id, params);
}

bool NavCrowd::SetParams(int id, const AgentParams& params) {
    if (!IsValid(id) || !ParamsValid(params, settings_.maxAgentRadius)) return false;
    slots_[id].params = params;
    const dtCrowdAgentParams detour = ToDetour(params, slots_[id].finalApproach);
    crowd_->updateAgentParameters(id, &detour);
    return true;
}

std::optional<AgentParams> NavCrowd::Params(int id) const {
    if (!IsValid(id)) return std::nullopt;
    return slots_[id].params;
}

bool NavCrowd::Teleport(int id, glm::vec3 position) {
    if (!IsValid(id)) return false;
    const std::optional<NavPoint> spot = mesh_->Nearest(position, QueryExtents());
    if (!spot) return false;
    Slot& slot = slots_[id];
    crowd_->resetMoveTarget(id);
    HaltMotion(id);
    PlaceAt(id, *spot);
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    ag->topologyOptTime = 0.0f;
    ag->targetReplanTime = 0.0f;
    ag->nneis = 0;
    ag->ncorners = 0;
    slot.held = *spot;
    if (!slot.stopped && slot.hasDestination && !slot.arrived) RequestRoute(id);
    return true;
}

glm::vec3 NavCrowd::Position(int id) const {
    if (!IsValid(id)) return glm::vec3(0.0f);
    return ToVec(crowd_->getAgent(id)->npos);
}

glm::vec3 NavCrowd::Velocity(int id) const {
    if (!IsValid(id)) return glm::vec3(0.0f);
    return ToVec(crowd_->getAgent(id)->vel);
}

float NavCrowd::FinalApproachDistance(const AgentParams& params) const {
    return params.radius + settings_.maxAgentRadius + params.maxSpeed * kStraightWalkSeconds +
           params.stoppingDistance;
}

// The last stretch is walked straight, with only the collisions keeping bodies apart. The
// avoidance shies away from walls and bodies ahead, and the separation pushes away from every
// neighbour, the one walked to included: a destination next to the mesh's edge, or at the
// centre of another agent (a unit walking to its opponent), would otherwise never be reached;
// two opponents were seen circling each other a metre beyond reach for a whole battle. The
// stretch starts a second's walk before the agent could touch the widest body of the crowd.
void NavCrowd::SetFinalApproach(int id, bool on) {
    Slot& slot = slots_[id];
    if (slot.finalApproach == on) return;
    slot.finalApproach = on;
    const dtCrowdAgentParams detour = ToDetour(slot.params, on);
    crowd_->updateAgentParameters(id, &detour);
}

void NavCrowd::Update(float dt) {
    if (!crowd_ || !(dt > 0.0f) || !Finite(dt)) return;
    crowd_->update(dt, nullptr);
    const int count = static_cast<int>(slots_.size());
    for (int id = 0; id < count; ++id) {
        Slot& slot = slots_[id];
        if (!slot.active) continue;
        if (slot.stopped) {
            // Others' collision pushes would slide it; put it back where it stopped.
            dtCrowdAgent* ag = crowd_->getEditableAgent(id);
            if (ToVec(ag->npos) != slot.held.position) {
                Copy(ag->npos, slot.held.position);
                ag->corridor.reset(slot.held.polygon, ag->npos);
            }
            HaltMotion(id);
            continue;
        }
        if (slot.hasDestination && !slot.arrived) {
            const float remaining =
                HorizontalDistance(crowd_->getAgent(id)->npos, slot.destination.position);
            SetFinalApproach(id, remaining <= FinalApproachDistance(slot.params));
            if (remaining <= slot.params.stoppingDistance) {
                slot.arrived = true;
                DropRoute(id);
            }
        }
    }
}

}  // namespace platform
