/*
 * Hands out shared navigation meshes by ground and settings and remembers each outcome. Get looks
 * through the entries in memory, then, if a folder is set, tries a file, and only then builds and
 * writes the result back. A file is accepted when its head, length, hash, key and tile all hold;
 * otherwise Get builds as if there were none. One mutex guards the entries, folder, fingerprint
 * and counters; KeyOf, FileOfKey, Read and Write take no lock themselves, and their callers here
 * hold it.
 */
#include "platform/NavMeshCache.h"

#include <xxhash.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/WholeFile.h"

namespace platform {

namespace {

// "LKNAVMSH", the file version, Detour's tile version, the key's length and the tile's; then
// the key, the tile and a hash of all that comes before it.
constexpr char kMagic[8] = {'L', 'K', 'N', 'A', 'V', 'M', 'S', 'H'};
// Written and read as raw memory: 8 + 4 + 4 + 8 + 8 = 32 bytes without padding, in the machine's
// byte order. A change of layout needs a new kFileVersion.
struct FileHead {
    char magic[8];
    std::uint32_t fileVersion;
    std::uint32_t detourVersion;
    std::uint64_t keySize;
    std::uint64_t tileSize;
};
// Far above any lane's mesh: a length beyond it is damage, not a mesh.
constexpr std::uint64_t kMaxTileBytes = 64u << 20;

// Copies the object's bytes as they are, so T must be trivially copyable and free of padding, or
// equal values could give different keys.
template <class T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Zero-padded to 16 digits, so names have a fixed length: 255 becomes 00000000000000ff. The 17th
// char is the terminator.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

// Entries already in memory stay and are not written out, so this belongs before the first Get.
void NavMeshCache::KeepOnDisk(std::filesystem::path folder, std::uint64_t dataFingerprint) {
    const std::lock_guard<std::mutex> lock(mutex_);
    folder_ = std::move(folder);
    fingerprint_ = dataFingerprint;
}

// The key is the exact input, not a hash: 8 bytes of fingerprint, 8 of count, 20 per rectangle and
// 48 of settings, or 84 for one rectangle. A field added to GroundRect or NavMeshSettings must be
// added here too, or a file built with another value of it would be taken for a match.
std::string NavMeshCache::KeyOf(const std::vector<GroundRect>& ground,
                                const NavMeshSettings& settings) const {
    std::string key;
    Append(key, fingerprint_);
    Append(key, static_cast<std::uint64_t>(ground.size()));
    for (const GroundRect& r : ground) {
        for (float f : {r.minX, r.minZ, r.maxX, r.maxZ, r.y}) Append(key, f);
    }
    for (float f :
         {settings.cellSize, settings.cellHeight, settings.agentRadius, settings.agentHeight,
          settings.agentMaxClimb, settings.agentMaxSlope, settings.regionMinSize,
          settings.regionMergeSize, settings.edgeMaxLength, settings.edgeMaxError,
          settings.detailSampleDistance, settings.detailSampleMaxError}) {
        Append(key, f);
    }
    return key;
}

std::filesystem::path NavMeshCache::FileOfKey(const std::string& key) const {
    if (!folder_) return {};
    return *folder_ / ("navmesh-" + Hex(fingerprint_) + "-" +
                       Hex(XXH3_64bits(key.data(), key.size())) + ".bin");
}

// Locks because KeyOf and FileOfKey read the fingerprint and the folder.
std::filesystem::path NavMeshCache::FileFor(const std::vector<GroundRect>& ground,
                                            const NavMeshSettings& settings) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return FileOfKey(KeyOf(ground, settings));
}

std::shared_ptr<const NavMesh> NavMeshCache::Read(const std::filesystem::path& file,
                                                  const std::string& key,
                                                  const NavMeshSettings& settings) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    FileHead head{};
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return nullptr;
    // The sizes are checked before they decide how much memory is taken below.
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.fileVersion != kFileVersion ||
        head.detourVersion != DT_NAVMESH_VERSION || head.keySize != key.size() ||
        head.tileSize == 0 || head.tileSize > kMaxTileBytes) {
        return nullptr;
    }
    const std::size_t body = static_cast<std::size_t>(head.keySize + head.tileSize);
    std::string bytes(sizeof head + body + sizeof(std::uint64_t), '\0');
    std::memcpy(bytes.data(), &head, sizeof head);
    // A file cut short fails here.
    if (!in.read(bytes.data() + sizeof head,
                 static_cast<std::streamsize>(bytes.size() - sizeof head)))
        return nullptr;
    // Anything after the hash is a file this cache did not write.
    if (in.peek() != std::ifstream::traits_type::eof()) return nullptr;
    // The hash fills the last 8 bytes and covers the head, key and tile before it.
    const std::size_t hashed = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + hashed, sizeof stored);
    if (stored != XXH3_64bits(bytes.data(), hashed)) return nullptr;
    // The file name holds only a 64-bit hash of the key, so two keys could share a name; the full
    // comparison tells them apart.
    if (bytes.compare(sizeof head, key.size(), key) != 0) return nullptr;
    auto mesh = std::make_shared<NavMesh>();
    const std::string_view tile(bytes.data() + sizeof head + key.size(), head.tileSize);
    if (!mesh->LoadTileData(tile, settings)) return nullptr;
    return mesh;
}

void NavMeshCache::Write(const std::filesystem::path& file, const std::string& key,
                         const NavMesh& mesh) const {
    const std::string tile = mesh.TileData();
    if (tile.empty()) return;
    FileHead head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.fileVersion = kFileVersion;
    head.detourVersion = DT_NAVMESH_VERSION;
    head.keySize = key.size();
    head.tileSize = tile.size();
    std::string bytes;
    Append(bytes, head);
    bytes += key;
    bytes += tile;
    // The hash is worked out before Append lengthens the string, so it does not cover itself.
    Append(bytes, static_cast<std::uint64_t>(XXH3_64bits(bytes.data(), bytes.size())));
    std::error_code ec;
    // With an error code the call does not throw for a folder it cannot make.
    std::filesystem::create_directories(file.parent_path(), ec);
    // A cache that cannot be written costs the next start a build, nothing more.
    std::string error;
    WholeFile::Write(file, bytes, error);
}

// The lock is held through reading and building: a second caller with the same ground waits and
// then finds the entry instead of building again. Callers with other ground wait as well.
std::shared_ptr<const NavMesh> NavMeshCache::Get(const std::vector<GroundRect>& ground,
                                                 const NavMeshSettings& settings) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry& e : entries_) {
        // May return null: a failed build is remembered too.
        if (e.ground == ground && e.settings == settings) return e.mesh;
    }
    std::shared_ptr<const NavMesh> found;
    std::filesystem::path file;
    std::string key;
    if (folder_) {
        key = KeyOf(ground, settings);
        file = FileOfKey(key);
        found = Read(file, key, settings);
        if (found) ++diskReads_;
    }
    if (!found) {
        auto mesh = std::make_shared<NavMesh>();
        // Counts attempts, including those that BuildFromRects turns down.
        ++recastRuns_;
        if (mesh->BuildFromRects(ground, settings)) {
            if (folder_) Write(file, key, *mesh);
            found = std::move(mesh);
        }
    }
    // Stored even when found is null, so ground that cannot be built is not tried again on every
    // call.
    entries_.push_back({ground, settings, found});
    return found;
}

// Counts remembered outcomes, so meshes read from disk and failed builds are included; recastRuns
// and diskReads tell them apart.
int NavMeshCache::builds() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(entries_.size());
}

int NavMeshCache::recastRuns() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return recastRuns_;
}

int NavMeshCache::diskReads() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return diskReads_;
}

}  // namespace platform
