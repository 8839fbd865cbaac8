// The scene's navigation service: holds the walkable mesh (built for itself, or shared
// read-only with other scenes) and owns the crowd, gives every enabled NavAgent a place in
// the crowd, steps the crowd in the frame's navigation phase and writes the agents' positions
// (and headings) back to their transforms.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/NavCrowd.h"
#include "platform/NavMesh.h"
#include "platform/Ref.h"
#include "platform/RefList.h"
#include "platform/SceneSystem.h"

namespace platform {

class NavAgent;

class Navigation : public SceneSystem {
  public:
    explicit Navigation(Scene& scene);
    ~Navigation() override;

    // Builds the mesh and a fresh crowd on it; enabled agents are placed again where their
    // objects stand (their routes are dropped). False leaves no mesh and no agent placed.
    bool BuildMesh(const std::vector<GroundRect>& ground, const NavMeshSettings& mesh = {},
                   const NavCrowdSettings& crowd = {});
    bool BuildMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                   const NavMeshSettings& mesh = {}, const NavCrowdSettings& crowd = {});
    // As BuildMesh, on a mesh built elsewhere and shared read-only (NavMeshCache); null or
    // unbuilt leaves no mesh.
    bool UseMesh(std::shared_ptr<const NavMesh> mesh, const NavCrowdSettings& crowd = {});

    const NavMesh& mesh() const { return *mesh_; }
    // The mesh as held, for telling whether two scenes share one.
    const std::shared_ptr<const NavMesh>& sharedMesh() const { return mesh_; }
    const NavCrowd& crowd() const { return crowd_; }
    // Agents registered (enabled), placed on the mesh or not.
    int agentCount() const { return static_cast<int>(agents_.size()); }

    // Counts the times agents' transforms were moved (every navigation step, every placing),
    // so a cache of positions knows when it is out of date.
    std::uint64_t moveCount() const { return moveCount_; }

    void OnNavigation() override;
    void OnSceneCleared() override;

  private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    // Puts the agent into the crowd at its object's position; false when that is off the mesh.
    bool Place(NavAgent& agent);
    // Never null: an unbuilt mesh while there is none. Never rebuilt in place either, since
    // other scenes may walk on it; a new build is a new mesh.
    std::shared_ptr<const NavMesh> mesh_;
    NavCrowd crowd_;
    RefList<NavAgent> agents_;
    std::uint64_t moveCount_ = 0;  // registration order, which is the write-back order
};

}  // namespace platform
