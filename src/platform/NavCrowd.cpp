#include "platform/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Below kRoomySlots the crowd keeps this many slots for every agent it holds.
constexpr int kSlotsPerAgent = 4;
constexpr int kRoomySlots = 1024;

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
    live_.clear();
}

bool NavCrowd::Init(const NavMesh& mesh, const NavCrowdSettings& settings) {
    Reset();
    settings_ = settings;
    if (!mesh.IsBuilt() || settings.maxAgents <= 0 || settings.maxAgents > kAgentLimit ||
        settings.initialAgents <= 0 || !(settings.maxAgentRadius > 0.0f) ||
        !Finite(settings.maxAgentRadius)) {
        return false;
    }
    mesh_ = &mesh;
    const int capacity = std::min(settings.initialAgents, settings.maxAgents);
    crowd_ = MakeCrowd(capacity);
    if (!crowd_) {
        mesh_ = nullptr;
        return false;
    }
    slots_.resize(static_cast<std::size_t>(capacity));
    return true;
}

std::unique_ptr<dtCrowd, NavCrowd::CrowdDeleter> NavCrowd::MakeCrowd(int capacity) const {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, settings_.maxAgentRadius, mesh_->DetourMesh())) {
        return nullptr;
    }
    const dtObstacleAvoidanceParams params =
        AvoidanceParams(*crowd->getObstacleAvoidanceParams(0), settings_.avoidanceQuality);
    crowd->setObstacleAvoidanceParams(0, &params);
    // The crowd's own filter must accept what the mesh accepts.
    *crowd->getEditableFilter(0) = mesh_->Filter();
    return crowd;
}

// A grown crowd must move every agent exactly as the old one would have: nothing of what an
// agent does depends on the crowd's size (the neighbour grid lists a cell's agents in the
// order they were added whatever its bucket count), so each agent is put at its own index
// with every field Detour keeps for it. Only a route that Detour's path queue was still
// planning cannot move; it is queued again. The lane has no off-mesh links, whose animation
// state Detour does not expose.
bool NavCrowd::Grow() {
    const int capacity = Capacity();
    if (capacity >= settings_.maxAgents) return false;
    const int grown = std::min(settings_.maxAgents, capacity * 2);
    std::unique_ptr<dtCrowd, CrowdDeleter> next = MakeCrowd(grown);
    if (!next) return false;
    // Detour hands out the lowest free index: adding in index order keeps every index (a
    // free slot below the highest agent gets a stand-in that goes again below).
    const int used = live_.empty() ? 0 : *std::max_element(live_.begin(), live_.end()) + 1;
    const dtCrowdAgentParams standIn = ToDetour(AgentParams{}, false);
    for (int id = 0; id < used; ++id) {
        const dtCrowdAgent* old = crowd_->getAgent(id);
        const float origin[3] = {0.0f, 0.0f, 0.0f};
        const int added = old->active ? next->addAgent(old->npos, &old->params)
                                      : next->addAgent(origin, &standIn);
        if (added != id) return false;
    }
    for (int id = 0; id < used; ++id) {
        const dtCrowdAgent* from = crowd_->getAgent(id);
        dtCrowdAgent* to = next->getEditableAgent(id);
        if (!from->active) {
            next->removeAgent(id);
            continue;
        }
        to->state = from->state;
        to->partial = from->partial;
        to->corridor.reset(from->corridor.getFirstPoly(), from->corridor.getPos());
        to->corridor.setCorridor(from->corridor.getTarget(), from->corridor.getPath(),
                                 from->corridor.getPathCount());
        // The boundary is plain data without a copy of its own.
        std::memcpy(static_cast<void*>(&to->boundary), static_cast<const void*>(&from->boundary),
                    sizeof(dtLocalBoundary));
        to->topologyOptTime = from->topologyOptTime;
        std::copy(std::begin(from->neis), std::end(from->neis), std::begin(to->neis));
        to->nneis = from->nneis;
        to->desiredSpeed = from->desiredSpeed;
        std::copy_n(from->npos, 3, to->npos);
        std::copy_n(from->disp, 3, to->disp);
        std::copy_n(from->dvel, 3, to->dvel);
        std::copy_n(from->nvel, 3, to->nvel);
        std::copy_n(from->vel, 3, to->vel);
        to->params = from->params;
        std::copy(std::begin(from->cornerVerts), std::end(from->cornerVerts),
                  std::begin(to->cornerVerts));
        std::copy(std::begin(from->cornerFlags), std::end(from->cornerFlags),
                  std::begin(to->cornerFlags));
        std::copy(std::begin(from->cornerPolys), std::end(from->cornerPolys),
                  std::begin(to->cornerPolys));
        to->ncorners = from->ncorners;
        to->targetState = from->targetState;
        to->targetRef = from->targetRef;
        std::copy_n(from->targetPos, 3, to->targetPos);
        to->targetPathqRef = from->targetPathqRef;
        to->targetReplan = from->targetReplan;
        to->targetReplanTime = from->targetReplanTime;
        if (to->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            to->targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
            to->targetPathqRef = DT_PATHQ_INVALID;
        }
    }
    crowd_ = std::move(next);
    slots_.resize(static_cast<std::size_t>(grown));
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
    // Detour's neighbour grid has four buckets a slot: a small crowd much fuller than a quarter
    // of its slots pays more for crowded buckets than a roomier one pays for empty slots
    // (NavCrowdBench, "room"); from a thousand slots on the buckets no longer matter, and the
    // crowd grows only when full, since a move costs about a microsecond a slot. A crowd that
    // cannot grow still takes agents while it has room.
    const bool roomy = Capacity() >= kRoomySlots || AgentCount() * kSlotsPerAgent < Capacity();
    if ((AgentCount() >= Capacity() || !roomy) && Capacity() < settings_.maxAgents) Grow();
    if (AgentCount() >= Capacity()) return -1;
    const int id = crowd_->addAgent(pos, &detour);
    if (id < 0 || id >= static_cast<int>(slots_.size())) return -1;
    Slot& slot = slots_[id];
    slot = Slot{};
    slot.active = true;
    slot.liveIndex = static_cast<int>(live_.size());
    live_.push_back(id);
    slot.params = params;
    slot.held = *spot;
    // Detour snaps again with its own box; pin the agent to the polygon found here.
    PlaceAt(id, *spot);
    return id;
}

void NavCrowd::RemoveAgent(int id) {
    if (!IsValid(id)) return;
    crowd_->removeAgent(id);
    // The last live id takes the removed one's place; Update handles agents one by one.
    const int at = slots_[id].liveIndex;
    live_[at] = live_.back();
    slots_[live_[at]].liveIndex = at;
    live_.pop_back();
    slots_[id] = Slot{};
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
    // Each agent is settled on its own, so the order of the live list does not matter.
    for (const int id : live_) {
        Slot& slot = slots_[id];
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
