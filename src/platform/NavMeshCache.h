// Walkable meshes built once and handed out read-only: the same ground and build settings
// always get the very mesh built at the first ask, so every scene made from one set of
// designer data walks on one mesh instead of running Recast again for each new game. Told a
// cache folder and the data's fingerprint, it also keeps each mesh there, so the next start of
// the game reads the mesh back instead of building it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/NavMesh.h"

namespace platform {

class NavMeshCache {
  public:
    // The mesh of exactly this ground and these settings; null when it does not build (a
    // failed build is remembered too, so it is not tried again, and never written down).
    std::shared_ptr<const NavMesh> Get(const std::vector<GroundRect>& ground,
                                       const NavMeshSettings& settings = {});
    // From now on a mesh not yet in memory is first looked for in `folder` (made when
    // missing), in a file of its own for the data of `dataFingerprint` and its ground and
    // settings. A missing file, one of other data, ground, settings or layout, or a torn or
    // damaged one is built again and put in place whole (a temporary, then one rename, so
    // games starting side by side never read half a file). A folder that cannot be written
    // leaves the mesh in memory only.
    void KeepOnDisk(std::filesystem::path folder, std::uint64_t dataFingerprint);
    // Meshes asked for so far (one per ground and settings), failed builds included.
    int builds() const;
    // How many of those Recast built, and how many were read back from the folder.
    int recastRuns() const;
    int diskReads() const;
    // The file a mesh of this ground and these settings is kept in; empty without a folder.
    std::filesystem::path FileFor(const std::vector<GroundRect>& ground,
                                  const NavMeshSettings& settings = {}) const;

    // Bumped whenever the file's layout, or what NavMesh builds from the same ground and
    // settings, changes: a file of another version is built again.
    static constexpr std::uint32_t kFileVersion = 1;

  private:
    struct Entry {
        std::vector<GroundRect> ground;
        NavMeshSettings settings;
        std::shared_ptr<const NavMesh> mesh;
    };
    // What names a mesh in its file: the data, the ground and the settings, as bytes.
    std::string KeyOf(const std::vector<GroundRect>& ground, const NavMeshSettings& settings) const;
    std::filesystem::path FileOfKey(const std::string& key) const;
    std::shared_ptr<const NavMesh> Read(const std::filesystem::path& file, const std::string& key,
                                        const NavMeshSettings& settings) const;
    void Write(const std::filesystem::path& file, const std::string& key,
               const NavMesh& mesh) const;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::optional<std::filesystem::path> folder_;
    std::uint64_t fingerprint_ = 0;
    int recastRuns_ = 0;
    int diskReads_ = 0;
};

}  // namespace platform
