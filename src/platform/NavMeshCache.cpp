/*
 * Finds meshes by a linear scan with exact comparison, so the same rectangles in another order
 * count as new ground.
 */
#include "platform/NavMeshCache.h"

namespace platform {

std::shared_ptr<const NavMesh> NavMeshCache::Get(const std::vector<GroundRect>& ground,
                                                 const NavMeshSettings& settings) {
    // Held through the build as well, so a second caller asking for the same ground waits and gets
    // the first one's mesh.
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry& e : entries_) {
        if (e.ground == ground && e.settings == settings) return e.mesh;
    }
    auto mesh = std::make_shared<NavMesh>();
    std::shared_ptr<const NavMesh> built;
    if (mesh->BuildFromRects(ground, settings)) built = std::move(mesh);
    entries_.push_back({ground, settings, built});
    return built;
}

int NavMeshCache::builds() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(entries_.size());
}

}  // namespace platform
