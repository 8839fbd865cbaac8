// An advisory lock on a save folder, held while the object lives, so that two games never
// write one save at once. The kernel lets go of it when the process ends, however it ends, so
// a killed game never leaves the folder locked.
#pragma once

#include <filesystem>

namespace platform {

class FolderLock {
  public:
    enum class Result { TAKEN, IN_USE, FAILED };

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes the lock on the folder itself (no lock file: a read-only folder locks too).
    // IN_USE when another holder has it; FAILED when the folder cannot be opened or locked at
    // all. Taking a held lock again is TAKEN.
    Result Take(const std::filesystem::path& folder);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace platform
