// Walkable meshes built once and handed out read-only: the same ground and build settings
// always get the very mesh built at the first ask, so every scene made from one set of
// designer data walks on one mesh instead of running Recast again for each new game.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/NavMesh.h"

namespace platform {

class NavMeshCache {
  public:
    // The mesh of exactly this ground and these settings; null when it does not build (a
    // failed build is remembered too, so it is not tried again).
    std::shared_ptr<const NavMesh> Get(const std::vector<GroundRect>& ground,
                                       const NavMeshSettings& settings = {});
    // Meshes built so far, failed builds included.
    int builds() const;

  private:
    struct Entry {
        std::vector<GroundRect> ground;
        NavMeshSettings settings;
        std::shared_ptr<const NavMesh> mesh;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace platform
