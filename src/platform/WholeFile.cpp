#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// What may stand at `target`: nothing yet, or a regular file. Empty when it may be replaced.
std::string RefusedKind(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    return "not a regular file";
}

// 0 when all of `bytes` reached the file, otherwise the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    // Some file systems (network mounts, quotas) report a full disk only here.
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

bool WholeFile::Write(const fs::path& target, std::string_view bytes, std::string& error) {
    auto fail = [&](const std::string& reason) {
        error = "cannot write " + target.string() + ": " + reason;
        return false;
    };
    if (target.empty()) return fail("no file name");
    if (std::string kind = RefusedKind(target); !kind.empty()) return fail(kind);

    // A link is followed, so that the file it names is what changes.
    fs::path file = target;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec)) && fs::exists(target, ec)) {
        file = fs::canonical(target, ec);
        if (ec) return fail(ec.message());
    }

    std::string name = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(ErrnoText(errno));
    struct stat st {};
    ::fchmod(fd, ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0644);

    int err = WriteAll(fd, bytes);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(name.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(name.c_str());
        return fail(ErrnoText(err));
    }
    return true;
}

}  // namespace platform
