#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

// The kind of a file that is not a regular one, by its mode.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

std::string NotRegular(mode_t mode) { return KindOf(mode) + ", not a regular file"; }

}  // namespace

RegularFile::RegularFile(int fd, std::int64_t size) : fd_(fd), size_(size) {
    buffer_.resize(kBufferBytes);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) {
        Drain();
        ::close(fd_);
    }
}

std::unique_ptr<RegularFile> RegularFile::OpenToRead(const std::filesystem::path& path,
                                                     std::string& error) {
    // O_NONBLOCK: opening a FIFO that no one writes returns at once, and the kind check below
    // refuses it before anything waits on it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = NotRegular(info.st_mode);
        ::close(fd);
        return nullptr;
    }
    // A regular file never waits; the flag goes so that reads behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<RegularFile>(new RegularFile(fd, info.st_size));
}

std::unique_ptr<RegularFile> RegularFile::Create(const std::filesystem::path& path,
                                                 std::string& error) {
    // O_EXCL never follows a symbolic link and never opens what is already there, so the new
    // file is a regular one of our own.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<RegularFile>(new RegularFile(fd, 0));
}

std::string RegularFile::OtherKind(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
    return KindOf(info.st_mode);
}

std::string RegularFile::failure() const { return errno_ ? std::strerror(errno_) : ""; }

RegularFile::int_type RegularFile::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fd_ < 0 || errno_) return traits_type::eof();
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        // A signal cuts a read short; the reader looks at the signal between its lines.
        if (errno == EINTR) continue;
        errno_ = errno;
        return traits_type::eof();
    }
}

bool RegularFile::Drain() {
    const char* from = pbase();
    while (from < pptr()) {
        if (errno_) break;
        const ssize_t n = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
        if (n > 0) {
            from += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            errno_ = n < 0 ? errno : ENOSPC;
        }
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return errno_ == 0;
}

RegularFile::int_type RegularFile::overflow(int_type c) {
    if (fd_ < 0 || !Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int RegularFile::sync() { return fd_ >= 0 && Drain() ? 0 : -1; }

bool RegularFile::Close(std::string& error) {
    if (fd_ < 0) {
        error = "the file is closed";
        return false;
    }
    Drain();
    if (!errno_ && ::fsync(fd_) != 0) errno_ = errno;
    if (::close(fd_) != 0 && !errno_) errno_ = errno;
    fd_ = -1;
    error = failure();
    return errno_ == 0;
}

}  // namespace platform
