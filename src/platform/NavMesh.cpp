/*
 * Turns ground triangles into a one-tile Detour mesh through the Recast pipeline, keeps it with a
 * query object over it, and answers nearest-point questions from the two. BuildFromRects feeds
 * Build; Build and LoadTileData both drop the old mesh first, work on local owners and move the
 * result into the members last, so a failure leaves the object unbuilt. TileData gives out the
 * bytes that LoadTileData takes back once TileWellFormed has gone over them. Nearest and IsOnMesh
 * share the query and the filter, and answer with nothing or false while there is no mesh.
 */
#include "platform/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Every polygon carries this flag: Detour's filters reject polygons whose flags are 0.
constexpr unsigned short kWalkableFlag = 1;
// An ordinary area to Detour, which uses the id to look up a travel cost. Recast's RC_NULL_AREA is
// also 0 but means unwalkable, so the two must not be mixed up.
constexpr unsigned char kGroundArea = 0;
// Must not exceed DT_VERTS_PER_POLYGON, or dtCreateNavMeshData refuses the mesh.
constexpr int kVertsPerPoly = 6;
// Node pool for path searches; a search that runs out of nodes ends with a partial path. The
// nearest-point lookups below do not draw on it.
constexpr int kQueryNodes = 2048;
// A heightfield wider than this is a units mistake (centimetres for metres), not a level.
constexpr int kMaxGridCells = 8192;

// Recast objects come from Recast's own allocator, so each needs its matching free function. With
// these deleters Build can return at any step without leaking.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every test is phrased so that NaN fails it. The cell sizes must be above zero because Build
// divides by them; a radius, climb or region size of zero is allowed.
bool SettingsValid(const NavMeshSettings& s) {
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f &&
           s.agentRadius >= 0.0f && s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f &&
           s.agentMaxSlope < 90.0f && s.regionMinSize >= 0.0f && s.regionMergeSize >= 0.0f &&
           s.edgeMaxLength >= 0.0f && s.edgeMaxError >= 0.0f && s.detailSampleDistance >= 0.0f &&
           s.detailSampleMaxError >= 0.0f;
}

// Detour trusts a tile's header for every offset into it: bytes from a file are held to the
// layout dtCreateNavMeshData writes before Detour reads a pointer out of them.
bool TileWellFormed(std::string_view bytes) {
    // Copied out rather than cast in place: a string_view promises no alignment for the structs
    // inside it.
    dtMeshHeader header;
    if (bytes.size() < sizeof header) return false;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {header.vertCount,       header.polyCount,       header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount};
    // Also keeps the int products below from overflowing: 1 << 20 polygons of 32 bytes come to 32
    // MiB.
    constexpr int kMaxCount = 1 << 20;
    for (int n : counts) {
        if (n < 0 || n > kMaxCount) return false;
    }
    // The tables in tile order, each padded to a multiple of 4 bytes. The pointer walk further
    // down must follow the same order and padding.
    const std::size_t expected =
        static_cast<std::size_t>(dtAlign4(sizeof(dtMeshHeader))) +
        dtAlign4(static_cast<int>(sizeof(float)) * 3 * header.vertCount) +
        dtAlign4(static_cast<int>(sizeof(dtPoly)) * header.polyCount) +
        dtAlign4(static_cast<int>(sizeof(dtLink)) * header.maxLinkCount) +
        dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * header.detailMeshCount) +
        dtAlign4(static_cast<int>(sizeof(float)) * 3 * header.detailVertCount) +
        dtAlign4(4 * header.detailTriCount) +
        dtAlign4(static_cast<int>(sizeof(dtBVNode)) * header.bvNodeCount) +
        dtAlign4(static_cast<int>(sizeof(dtOffMeshConnection)) * header.offMeshConCount);
    // The build adds no off-mesh connections and gives each polygon one detail mesh, so a tile
    // with other counts did not come from it.
    if (bytes.size() != expected || header.offMeshConCount != 0 ||
        header.detailMeshCount != header.polyCount || header.offMeshBase != header.polyCount) {
        return false;
    }
    const char* at = bytes.data() + dtAlign4(sizeof(dtMeshHeader)) +
                     dtAlign4(static_cast<int>(sizeof(float)) * 3 * header.vertCount);
    const char* polys = at;
    at += dtAlign4(static_cast<int>(sizeof(dtPoly)) * header.polyCount);
    // Links are passed over because Detour rebuilds the link list itself when the tile is added.
    at += dtAlign4(static_cast<int>(sizeof(dtLink)) * header.maxLinkCount);
    const char* details = at;
    at += dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * header.detailMeshCount);
    at += dtAlign4(static_cast<int>(sizeof(float)) * 3 * header.detailVertCount);
    const char* tris = at;
    at += dtAlign4(4 * header.detailTriCount);
    const char* nodes = at;
    for (int i = 0; i < header.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, polys + i * sizeof(dtPoly), sizeof poly);
        // dtPoly has room for DT_VERTS_PER_POLYGON entries in verts and neis; a larger count would
        // run the loop below past both arrays.
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= header.vertCount) return false;
            // A neighbour inside the tile is its index plus one.
            const unsigned short next = poly.neis[v];
            // With 10 polygons the values 1 to 10 are neighbours and 0 is a solid edge.
            // DT_EXT_LINK marks an edge on the tile border, whose low bits are no polygon index.
            if (next != 0 && (next & DT_EXT_LINK) == 0 && next > header.polyCount) return false;
        }
        dtPolyDetail detail;
        std::memcpy(&detail, details + i * sizeof(dtPolyDetail), sizeof detail);
        const int vertTop = static_cast<int>(detail.vertBase) + detail.vertCount;
        const int triTop = static_cast<int>(detail.triBase) + detail.triCount;
        if (vertTop > header.detailVertCount || triTop > header.detailTriCount) return false;
        for (int t = static_cast<int>(detail.triBase); t < triTop; ++t) {
            for (int k = 0; k < 3; ++k) {
                // Each detail triangle takes four bytes: three corners and one of edge flags.
                // Corners below poly.vertCount mean the polygon's own vertices, the rest its
                // detail vertices, so a quad with 2 detail vertices allows 0 to 5.
                const auto index = static_cast<unsigned char>(tris[t * 4 + k]);
                if (index >= poly.vertCount + detail.vertCount) return false;
            }
        }
    }
    for (int i = 0; i < header.bvNodeCount; ++i) {
        dtBVNode node;
        std::memcpy(&node, nodes + i * sizeof(dtBVNode), sizeof node);
        // A leaf names its polygon; an inner node how many nodes to skip.
        if (node.i >= 0 ? node.i >= header.polyCount : i - node.i > header.bvNodeCount)
            return false;
    }
    return true;
}

}  // namespace

// The tile is added with DT_TILE_FREE_DATA, so freeing the mesh frees the tile's bytes as well.
void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// A polygon passes when it has an included flag and no excluded one. The filter does not depend on
// a mesh, so it is set once and outlives Clear and rebuilds.
NavMesh::NavMesh() {
    filter_.setIncludeFlags(kWalkableFlag);
    filter_.setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

// The query points into the mesh, so it goes first. settings_ stays as last given.
void NavMesh::Clear() {
    query_.reset();
    mesh_.reset();
    polygonCount_ = 0;
}

// The steps depend on each other in this order: voxels, span filters, compact field, erosion,
// regions, contours, polygons, detail heights, Detour tile. settings_ is replaced even when the
// build then fails.
bool NavMesh::Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                    const NavMeshSettings& settings) {
    Clear();
    settings_ = settings;
    if (!SettingsValid(settings) || vertices.size() < 3 || triangles.empty() ||
        triangles.size() % 3 != 0) {
        return false;
    }
    for (const glm::vec3& v : vertices) {
        if (!Finite(v)) return false;
    }
    const int vertexCount = static_cast<int>(vertices.size());
    // The winding loop below reads vertices through these indices without looking again.
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount) return false;
    }

    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    // Recast only rasterises triangles whose normal points up; a ground triangle given in the
    // other winding would silently vanish, so it is turned over here.
    std::vector<int> tris = triangles;
    const int triCount = static_cast<int>(tris.size() / 3);
    for (int t = 0; t < triCount; ++t) {
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0): facing down, so
        // b and c change places. A vertical triangle gives y = 0 and is left alone.
        const glm::vec3& a = vertices[tris[t * 3]];
        const glm::vec3& b = vertices[tris[t * 3 + 1]];
        const glm::vec3& c = vertices[tris[t * 3 + 2]];
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(tris[t * 3 + 1], tris[t * 3 + 2]);
    }

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Rounding goes to the strict side: height and radius up, climb down. With the defaults 0.5 /
    // 0.15 is 3.3, so the edge is eroded by 4 cells, or 0.6 units.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = settings.edgeMaxError;
    // The settings give a side length, Recast wants an area in cells: the defaults 8 and 20 become
    // 64 and 400 cells.
    cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // Zero tells Recast to take no extra height samples. Otherwise cells become world units: 6
    // cells of 0.15 put a sample every 0.9 units.
    cfg.detailSampleDist =
        settings.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;

    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    // A flat ground has no height; the heightfield needs room above it for the agent.
    cfg.bmax[1] += settings.agentHeight + settings.agentMaxClimb;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Comes before the heightfield is allocated, since its memory grows with width times height.
    // At the default cell size the limit is about 1229 units a side.
    if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > kMaxGridCells ||
        cfg.height > kMaxGridCells) {
        return false;
    }

    // Passing false switches off the context's log and timers.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return false;
    }
    // rcMarkWalkableTriangles only touches triangles within the slope limit, so steep ones keep
    // this starting value and stay unwalkable.
    std::vector<unsigned char> areas(triCount, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, tris.data(),
                            triCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, tris.data(), areas.data(), triCount,
                              *solid, cfg.walkableClimb)) {
        return false;
    }
    // This filter comes first because it can make spans walkable, such as a kerb no higher than
    // the climb. The next two take away ledges and spans without headroom, including any given
    // back here.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return false;
    }
    // The compact field holds all that the later steps need, so the voxels are freed before more
    // memory is taken.
    solid.reset();
    // Erosion has to precede the regions, which are formed from what is still walkable, and
    // rcBuildRegions needs the distance field. Its border size is 0 because there is no
    // neighbouring tile to overlap.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return false;
    if (!rcBuildDistanceField(&ctx, *compact)) return false;
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return false;
    }
    // Ground that is too narrow or too steep does not make the Recast calls fail; it just leaves
    // no contours.
    if (contours->nconts == 0) return false;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return false;
    // Polygons store vertex indices in 16 bits, and dtCreateNavMeshData refuses 0xffff vertices or
    // more.
    if (poly->npolys == 0 || poly->nverts >= 0xffff) return false;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return false;
    }
    // A voxel's top lies one cell above the triangle it came from; put the surface back on the
    // ground so that agents stand on it rather than a hand's breadth above.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;
    // Recast leaves the flags for the caller to fill in; without this loop no query would find a
    // polygon.
    for (int i = 0; i < poly->npolys; ++i) {
        poly->areas[i] = kGroundArea;
        poly->flags[i] = kWalkableFlag;
    }

    // These pointers are only borrowed: dtCreateNavMeshData copies everything into its own block,
    // so poly and detail may go when Build returns.
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, not the cell counts held in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    for (int i = 0; i < 3; ++i) {
        params.bmin[i] = poly->bmin[i];
        params.bmax[i] = poly->bmax[i];
    }
    // Polygon vertices are stored as cell steps from bmin, so lowering bmin moves them down by the
    // same one cell as the detail vertices above. Without it the two surfaces would lie a cell
    // apart.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // Lets box queries walk a tree instead of testing every polygon.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return false;
    }
    // The mesh takes the data over only when its tile is added.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    // From here on the mesh owns the data, so a plain return frees both.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;

    // Moving the unique_ptr leaves the dtNavMesh at its address, so the pointer the query took in
    // init stays good.
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    polygonCount_ = poly->npolys;
    return true;
}

std::string NavMesh::TileData() const {
    if (!mesh_) return {};
    // The const reference selects the public getTile; the overload for a mutable mesh is private.
    // A mesh set up from a single data block has its tile at index 0.
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->data || tile->dataSize <= 0) return {};
    return std::string(reinterpret_cast<const char*>(tile->data),
                       static_cast<std::size_t>(tile->dataSize));
}

// The settings are stored, not compared with the tile, so the caller must pass those of the build;
// IsOnMesh later takes its box size from them.
bool NavMesh::LoadTileData(std::string_view bytes, const NavMeshSettings& settings) {
    Clear();
    settings_ = settings;
    if (!SettingsValid(settings) || !TileWellFormed(bytes)) return false;
    const int size = static_cast<int>(bytes.size());
    // The mesh frees this block itself and writes links into it, so it needs a dtAlloc copy of its
    // own rather than the caller's view.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, bytes.data(), bytes.size());
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return false;
    }
    // Exactly as a build hands its tile over, so a mesh read back walks as the one built.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;
    dtMeshHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    polygonCount_ = header.polyCount;
    return true;
}

bool NavMesh::BuildFromRects(const std::vector<GroundRect>& rects,
                             const NavMeshSettings& settings) {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    for (const GroundRect& r : rects) {
        // Written as a negation so that NaN bounds are refused along with empty or reversed ones.
        // Clear is called here because Build, which would do it, is not reached.
        if (!(r.maxX > r.minX) || !(r.maxZ > r.minZ)) {
            Clear();
            return false;
        }
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({r.minX, r.y, r.minZ});
        vertices.push_back({r.minX, r.y, r.maxZ});
        vertices.push_back({r.maxX, r.y, r.maxZ});
        vertices.push_back({r.maxX, r.y, r.minZ});
        // Wound to face up. The second rectangle has base 4 and gives 4,5,6 and 4,6,7. Rectangles
        // share no vertices; touching ones join when they are turned into voxels.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Build(vertices, triangles, settings);
}

std::optional<NavPoint> NavMesh::Nearest(glm::vec3 point, glm::vec3 halfExtents) const {
    if (!query_ || !Finite(point) || !Finite(halfExtents)) return std::nullopt;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {std::abs(halfExtents.x), std::abs(halfExtents.y),
                              std::abs(halfExtents.z)};
    dtPolyRef ref = 0;
    float nearest[3] = {point.x, point.y, point.z};
    // Detour reports success even when the box holds no polygon and then leaves ref at 0, so both
    // are tested.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    // Detour clamps a box that misses the tile onto the tile's bounds, so a point far below the
    // ground still "finds" it; only answers inside the box count.
    constexpr float kSlack = 1e-4f;
    // For a point 5 units under the ground and a half height of 0.9, the answer is 5 away and is
    // dropped. The slack only absorbs float rounding at the rim of the box.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(nearest[i] - center[i]) > extents[i] + kSlack) return std::nullopt;
    }
    return NavPoint{{nearest[0], nearest[1], nearest[2]}, ref};
}

std::optional<glm::vec3> NavMesh::ClosestPoint(glm::vec3 point, glm::vec3 halfExtents) const {
    const std::optional<NavPoint> hit = Nearest(point, halfExtents);
    if (!hit) return std::nullopt;
    return hit->position;
}

bool NavMesh::IsOnMesh(glm::vec3 point, float verticalTolerance) const {
    if (!query_ || !Finite(point) || !std::isfinite(verticalTolerance)) return false;
    const float center[3] = {point.x, point.y, point.z};
    // One cell to each side is enough, as the point has to lie over the polygon itself.
    const float extents[3] = {settings_.cellSize, std::abs(verticalTolerance), settings_.cellSize};
    dtPolyRef ref = 0;
    float nearest[3];
    bool over = false;
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, nearest, &over)) ||
        ref == 0 || !over) {
        return false;
    }
    // When over is set, the nearest point differs from the given one in height alone. The height
    // is tested again because Detour may have clamped the box onto the tile, as in Nearest.
    return std::abs(nearest[1] - point.y) <= std::abs(verticalTolerance);
}

}  // namespace platform
