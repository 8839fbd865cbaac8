// A file that is known to be a plain file on a disk, read or written through a stream buffer.
// It is opened without blocking and checked before a byte moves, so a FIFO, a device (also
// behind a symbolic link) or a folder is refused with its kind instead of holding the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace platform {

class RegularFile : public std::streambuf {
  public:
    // Opens an existing file to read; null with `error` ("a FIFO, not a regular file", the
    // reason the system gives) when it cannot be read as one.
    static std::unique_ptr<RegularFile> OpenToRead(const std::filesystem::path& path,
                                                   std::string& error);
    // Makes a new file to write, which must not exist yet; null with the system's reason.
    static std::unique_ptr<RegularFile> Create(const std::filesystem::path& path,
                                               std::string& error);
    // What `path` is when it is something other than a regular file ("a folder", "a FIFO",
    // "a device", ...), following symbolic links; empty for a regular file or no file at all.
    static std::string OtherKind(const std::filesystem::path& path);

    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile() override;

    // The size when it was opened.
    std::int64_t size() const { return size_; }
    // Writes out what is buffered, puts it on the disk and closes the file; false with the
    // reason of the first write that failed, here or before.
    bool Close(std::string& error);
    // The system's reason for the first read or write that failed; empty while none has.
    std::string failure() const;

  protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    explicit RegularFile(int fd, std::int64_t size);
    bool Drain();

    int fd_ = -1;
    std::int64_t size_ = 0;
    int errno_ = 0;
    std::vector<char> buffer_;
};

}  // namespace platform
