// The walkable surface of the battlefield: Recast turns ground triangles into a Detour
// navigation mesh once at scene load, and the mesh answers "where is the nearest walkable
// point" for spawning, destinations and teleports. The crowd moves its agents over it.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Build parameters in world units (metres, y up). The agent values decide where agents fit:
// the walkable area is shrunk by agentRadius on every open side, so an agent's body, not just
// its centre, stays on the ground.
struct NavMeshSettings {
    float cellSize = 0.15f;    // xz voxel size
    float cellHeight = 0.1f;   // y voxel size
    float agentRadius = 0.5f;  // erosion of the walkable area
    float agentHeight = 2.0f;  // minimum clearance
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;        // degrees
    float regionMinSize = 8.0f;         // cells per side: smaller isolated islands are dropped
    float regionMergeSize = 20.0f;      // cells per side: smaller regions join a neighbour
    float edgeMaxLength = 12.0f;        // metres
    float edgeMaxError = 1.3f;          // cells
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cells of height

    bool operator==(const NavMeshSettings&) const = default;
};

// An axis-aligned flat piece of ground, [minX, maxX] × [minZ, maxZ] at height y.
struct GroundRect {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
    float y = 0.0f;

    bool operator==(const GroundRect&) const = default;
};

// A point on the mesh together with the polygon that holds it.
struct NavPoint {
    glm::vec3 position{0.0f};
    dtPolyRef polygon = 0;
};

class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds from ground triangles (three vertex indices each). Triangles facing down are
    // turned over, since only ground is fed in. False, and no mesh, on malformed input
    // (empty, an index out of range, a count not a multiple of 3, non-positive sizes) or when
    // nothing walkable is left. A rebuild replaces the mesh: a crowd built on the old one must
    // be set up again.
    bool Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
               const NavMeshSettings& settings);
    // Builds from flat rectangles; touching or overlapping ones join into one walkable area.
    bool BuildFromRects(const std::vector<GroundRect>& rects, const NavMeshSettings& settings);
    // The built mesh as Detour lays out its one tile, byte for byte; empty while unbuilt.
    std::string TileData() const;
    // Takes a mesh back from TileData's bytes, as the build with `settings` made it. The bytes
    // are checked (Detour's magic and version, every count against the size, every index
    // against its table) before Detour sees them: false, and no mesh, for anything else.
    bool LoadTileData(std::string_view bytes, const NavMeshSettings& settings);
    void Clear();

    bool IsBuilt() const { return mesh_ != nullptr; }
    const NavMeshSettings& Settings() const { return settings_; }
    int PolygonCount() const { return polygonCount_; }

    // The nearest walkable point within the box of the given half extents around the point.
    std::optional<glm::vec3> ClosestPoint(glm::vec3 point, glm::vec3 halfExtents) const;
    std::optional<NavPoint> Nearest(glm::vec3 point, glm::vec3 halfExtents) const;
    // True when the point lies over a walkable polygon and within verticalTolerance of it.
    bool IsOnMesh(glm::vec3 point, float verticalTolerance = 0.5f) const;

    // For the crowd; null until built.
    dtNavMesh* DetourMesh() const { return mesh_.get(); }
    const dtNavMeshQuery* Query() const { return query_.get(); }
    const dtQueryFilter& Filter() const { return filter_; }

  private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;
    NavMeshSettings settings_;
    int polygonCount_ = 0;
};

}  // namespace platform
