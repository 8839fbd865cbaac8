// Moves many agents over a NavMesh with DetourCrowd: path following, steering around each
// other, and the two things the crowd leaves out: agents stop when they arrive, and stopped
// agents hold their ground. Agents are named by small integer ids that are reused after removal.
// The crowd starts small and grows as agents come, so a frame pays for the agents it has.
#pragma once

#include <DetourCrowd.h>

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/NavMesh.h"

namespace platform {

// Per-agent movement; world units and seconds.
struct AgentParams {
    float radius = 0.5f;  // at most NavCrowdSettings::maxAgentRadius
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
    float separationWeight = 2.0f;
    // Within this horizontal distance of its destination the agent drops its route and coasts
    // to rest; the crowd itself would keep nudging it forever.
    float stoppingDistance = 0.1f;
};

enum class AvoidanceQuality { LOW, MEDIUM, HIGH };

// Crowd-wide behaviour. The defaults are the measured sweet spot for a thousand agents on one
// core: turn anticipation, separation and cheap velocity-obstacle avoidance.
struct NavCrowdSettings {
    // Room for this many agents at first; the crowd doubles its room (up to maxAgents)
    // whenever its agents fill a quarter of it while it is small, and always when it is full.
    int initialAgents = 64;
    int maxAgents = 8192;         // at most NavCrowd::kAgentLimit
    float maxAgentRadius = 0.6f;  // also sizes the snapping box, see QueryExtents
    bool anticipateTurns = true;
    bool separation = true;
    bool obstacleAvoidance = true;
    AvoidanceQuality avoidanceQuality = AvoidanceQuality::LOW;
    bool optimizeVisibility = false;  // shortcuts on bent paths; pointless on an open lane
    bool optimizeTopology = false;
};

class NavCrowd {
  public:
    // Detour's neighbour grid numbers its entries, four per agent, in 16 bits.
    static constexpr int kAgentLimit = 16383;

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Drops every agent and sets the crowd up on a built mesh, which must outlive the crowd
    // and must not be rebuilt while the crowd uses it. False on an unbuilt mesh or bad settings.
    bool Init(const NavMesh& mesh, const NavCrowdSettings& settings = {});
    // Drops every agent and lets go of the mesh.
    void Reset();
    bool IsReady() const { return crowd_ != nullptr; }
    const NavCrowdSettings& Settings() const { return settings_; }
    int AgentCount() const { return static_cast<int>(live_.size()); }
    // Agents the crowd has room for before it grows again.
    int Capacity() const { return static_cast<int>(slots_.size()); }
    // Half extents of the box in which points are snapped to the mesh: (2r, 1.5r, 2r) of
    // maxAgentRadius.
    glm::vec3 QueryExtents() const;

    // Places an agent at the nearest walkable point. -1 when that point is farther than the
    // query extents, the crowd holds maxAgents already or the parameters are invalid.
    int AddAgent(glm::vec3 position, const AgentParams& params = {});
    void RemoveAgent(int id);
    bool IsValid(int id) const;

    // Snaps the destination to the mesh and routes there (later, on Resume, when stopped).
    // False, with the old route kept, when the point is off the mesh.
    bool SetDestination(int id, glm::vec3 destination);
    std::optional<glm::vec3> Destination(int id) const;
    // Forgets the destination; the agent brakes to rest where it is.
    void ClearDestination(int id);
    // True once the agent came within its stopping distance of the current destination.
    bool HasArrived(int id) const;
    // The agent halts at once and holds its place until resumed; it keeps its destination.
    void Stop(int id);
    void Resume(int id);
    bool IsStopped(int id) const;
    void SetSpeed(int id, float maxSpeed);
    bool SetParams(int id, const AgentParams& params);
    std::optional<AgentParams> Params(int id) const;
    static bool ParamsValid(const AgentParams& params, float maxRadius);
    // Moves the agent to the nearest walkable point and keeps its destination. False, with
    // the agent left where it was, when the point is off the mesh.
    bool Teleport(int id, glm::vec3 position);

    // Zero for an invalid id.
    glm::vec3 Position(int id) const;
    glm::vec3 Velocity(int id) const;

    void Update(float dt);

    // For measuring the crowd against a bare DetourCrowd: the crowd itself, and the Detour
    // parameters a walking agent with these parameters gets.
    const dtCrowd* Detour() const { return crowd_.get(); }
    dtCrowdAgentParams DetourParams(const AgentParams& params) const {
        return ToDetour(params, false);
    }

  private:
    struct Slot {
        bool active = false;
        int liveIndex = -1;  // in live_
        bool stopped = false;
        bool hasDestination = false;
        bool arrived = false;
        bool finalApproach = false;  // avoidance and separation off for the last stretch
        NavPoint destination;
        NavPoint held;  // where a stopped agent stays
        AgentParams params;
    };

    dtCrowdAgentParams ToDetour(const AgentParams& params, bool finalApproach) const;
    float FinalApproachDistance(const AgentParams& params) const;
    void SetFinalApproach(int id, bool on);
    void RequestRoute(int id);
    void HaltMotion(int id);
    void DropRoute(int id);
    void PlaceAt(int id, const NavPoint& point);

    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> MakeCrowd(int capacity) const;
    // Moves every agent into a crowd with twice the room, with all its state.
    bool Grow();

    const NavMesh* mesh_ = nullptr;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    NavCrowdSettings settings_;
    std::vector<Slot> slots_;
    std::vector<int> live_;  // ids of the agents, in no particular order
};

}  // namespace platform
