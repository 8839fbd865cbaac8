/*
 * Write checks the target, follows a link through ReplacedFile, fills a temporary through WriteAll
 * and renames it into place. Each step runs only if those before it succeeded, and the first errno
 * becomes the reported reason.
 */
#include "platform/WholeFile.h"

#include "platform/RegularFile.h"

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

// 0 when all of `bytes` reached the file, otherwise the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    // A write may take fewer bytes than asked, so each pass resumes at `done`.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Zero bytes taken would repeat this loop forever, so it counts as a full disk.
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    // Some file systems (network mounts, quotas) report a full disk only here.
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

fs::path WholeFile::ReplacedFile(const fs::path& target, std::string& error) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec)) || !fs::exists(target, ec)) return target;
    fs::path file = fs::canonical(target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return file;
}

bool WholeFile::Write(const fs::path& target, std::string_view bytes, std::string& error) {
    auto fail = [&](const std::string& reason) {
        error = "cannot write " + target.string() + ": " + reason;
        return false;
    };
    if (target.empty()) return fail("no file name");
    // What may stand at the target: nothing yet, or a regular file.
    if (const std::string kind = RegularFile::OtherKind(target); !kind.empty()) {
        return fail("it is " + kind + ", not a regular file");
    }

    std::string why;
    const fs::path file = ReplacedFile(target, why);
    if (file.empty()) return fail(why);

    // Built from the resolved file, not the link: rename cannot cross file systems, and a link may
    // point into another one.
    std::string name = file.string() + ".tmp-XXXXXX";
    // Overwrites the X's in `name`, which the rename and the unlink below rely on.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(ErrnoText(errno));
    // mkostemp creates the file as 0600, so the replaced file's permission bits are carried over,
    // or 0644 for a new file.
    struct stat st {};
    ::fchmod(fd, ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0644);

    int err = WriteAll(fd, bytes);
    // Closes even after a failed write, but keeps that earlier error.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(name.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(name.c_str());
        return fail(ErrnoText(err));
    }
    return true;
}

}  // namespace platform
