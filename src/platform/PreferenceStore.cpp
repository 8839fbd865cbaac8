#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(std::int32_t), "preference integers are 32-bit");

namespace {

using FileIdentity = PreferenceStore::FileIdentity;

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

FileIdentity Identify(const struct stat& st) {
    FileIdentity id;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::uint64_t>(st.st_size);
    id.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

// Reads a whole file; ENOENT and other errors come back through `err`.
bool ReadWholeFile(const fs::path& file, std::string& text, FileIdentity& identity, int& err) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        err = errno;
        ::close(fd);
        return false;
    }
    identity = Identify(st);
    text.clear();
    if (S_ISREG(st.st_mode)) text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Writes all of `text`, stopping with ENOSPC after `limit` bytes (a test's full disk).
int WriteAll(int fd, const std::string& text, std::size_t limit) {
    std::size_t done = 0;
    while (done < text.size()) {
        if (done >= limit) return ENOSPC;
        std::size_t chunk = std::min(text.size() - done, limit - done);
        ssize_t n = ::write(fd, text.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The file a path finally names, through any chain of symbolic links, so that a save lands
// on the link's target and leaves the link a link. A dangling link names the file to create.
fs::path ResolveLinks(fs::path file) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
        fs::path target = fs::read_symlink(file, ec);
        if (ec) return file;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

bool SyncFolder(const fs::path& folder, int& err) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) err = errno;
    ::close(fd);
    return ok;
}

// Errors of file systems that have no hard links (FAT, some network and FUSE mounts).
bool NoHardLinks(int err) {
    return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EMLINK || err == ENOSYS;
}

// A new file at `to` holding `text`, never replacing one; false with `err`.
bool WriteNewFile(const fs::path& to, const std::string& text, int& err) {
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        err = errno;
        return false;
    }
    err = WriteAll(fd, text, std::numeric_limits<std::size_t>::max());
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) ::unlink(to.c_str());
    return err == 0;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(fs::path folder) : PreferenceStore(std::move(folder), {}) {}

PreferenceStore::PreferenceStore(fs::path folder, TestHooks hooks)
    : PreferenceStore(std::move(folder), std::move(hooks), false) {}

PreferenceStore::PreferenceStore(fs::path folder, TestHooks hooks, bool claim)
    : folder_(std::move(folder)), hooks_(std::move(hooks)), claim_(claim) {
    // A claimed store reads once the folder is its own (Claim): reading may set a file aside.
    if (!claim_) Load();
}

std::unique_ptr<PreferenceStore> PreferenceStore::Claim(fs::path folder, std::string& inUse,
                                                        TestHooks hooks) {
    std::unique_ptr<PreferenceStore> store(
        new PreferenceStore(std::move(folder), std::move(hooks), true));
    if (store->TakeLock() == FolderLock::Result::IN_USE) {
        inUse = "the save folder " + store->folder_.string() + " is in use by another game";
        return nullptr;
    }
    store->Load();
    return store;
}

FolderLock::Result PreferenceStore::TakeLock() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    FolderLock::Result result = lock_.Take(folder_);
    // No other game writes here now: a temp file in the folder is a killed save's.
    if (result == FolderLock::Result::TAKEN) RemoveLeftovers(ResolveLinks(folder_ / kFileName));
    return result;
}

void PreferenceStore::RemoveLeftovers(const fs::path& main) const {
    const std::string prefix = main.filename().string() + ".tmp-";
    std::error_code ec;
    for (auto it = fs::directory_iterator(main.parent_path(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code itemEc;
        if (it->path().filename().string().rfind(prefix, 0) == 0 && it->is_regular_file(itemEc))
            fs::remove(it->path(), itemEc);
    }
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return def;
}

void PreferenceStore::Put(const std::string& key, Entry entry) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.index() == entry.index()) {
        // Floats by their bits, so that -0 replaces 0 and a write of the same value is no change.
        const float* was = std::get_if<float>(&it->second);
        const float* now = std::get_if<float>(&entry);
        if (was ? std::bit_cast<std::uint32_t>(*was) == std::bit_cast<std::uint32_t>(*now)
                : it->second == entry) {
            return;
        }
    }
    entries_[key] = std::move(entry);
    unsaved_ = true;
    if (quietKeys_.count(key) == 0) SaveSoon();
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Put(key, static_cast<std::int32_t>(value));
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    if (const auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

void PreferenceStore::SetFloat(const std::string& key, float value) { Put(key, value); }

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) const { return entries_.count(key) != 0; }

nlohmann::json PreferenceStore::EntriesAsJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, entry] : entries_) {
        if (const auto* i = std::get_if<std::int32_t>(&entry)) {
            out[key] = *i;
        } else if (const auto* f = std::get_if<float>(&entry)) {
            out[key] = PreferenceFile::FloatValue(*f);
        } else {
            out[key] = std::get<std::string>(entry);
        }
    }
    return out;
}

std::string PreferenceStore::Serialize() const {
    std::vector<PreferenceFile::Problem> skipped;
    std::string text = PreferenceFile::Write(entries_, skipped);
    for (const auto& p : skipped)
        std::cerr << "prefs: \"" << p.key << "\" " << p.what << "; not saved\n";
    return text;
}

PreferenceStore::ReadResult PreferenceStore::ReadFile(const fs::path& file,
                                                      PreferenceFile::Contents& contents,
                                                      std::string& text,
                                                      FileIdentity& identity) const {
    int err = 0;
    if (!ReadWholeFile(file, text, identity, err)) {
        if (err == ENOENT) return ReadResult::MISSING;
        std::cerr << "prefs: cannot read " << file.string() << ": " << ErrnoText(err) << "\n";
        return ReadResult::UNREADABLE;
    }
    contents = PreferenceFile::Read(text);
    return contents.readable ? ReadResult::GOOD : ReadResult::BAD;
}

void PreferenceStore::Load() {
    const fs::path main = ResolveLinks(folder_ / kFileName);
    const fs::path backup = WithSuffix(main, ".bak");
    for (const fs::path& file : {main, backup}) {
        PreferenceFile::Contents contents;
        std::string text;
        FileIdentity identity;
        ReadResult result = ReadFile(file, contents, text, identity);
        if (result == ReadResult::BAD) {
            // The file stays where it is until a save replaces it: prefs.json never goes
            // missing, and the copy keeps what it held.
            fs::path copy = SetAside(file, text);
            std::cerr << "prefs: " << file.string() << " is damaged; "
                      << (copy.empty() ? "no copy of it could be made"
                                       : "a copy is kept in " + copy.string())
                      << "\n";
            if (file == main) {
                known_ = Known::SET_ASIDE;
                knownIdentity_ = identity;
            }
        }
        if (result != ReadResult::GOOD) continue;

        if (!contents.problems.empty()) {
            fs::path copy = SetAside(file, text);
            for (const auto& p : contents.problems) {
                std::cerr << "prefs: " << file.string() << ": entry \"" << p.key << "\" " << p.what
                          << "; left out"
                          << (copy.empty() ? ", and no copy of the file could be made"
                                           : ", kept in " + copy.string())
                          << "\n";
            }
            std::cerr << "prefs: " << file.string() << ": the other " << contents.entries.size()
                      << " entries are kept\n";
            // The next write leaves the entries out of prefs.json; the copy holds them.
            unsaved_ = true;
        }
        if (file == main) {
            known_ = Known::GOOD;
            knownIdentity_ = identity;
        } else {
            std::cerr << "prefs: using backup " << file.string() << "\n";
            // prefs.json is gone or damaged: the next write puts it back.
            unsaved_ = true;
        }
        entries_ = std::move(contents.entries);
        return;
    }
}

std::string PreferenceStore::UtcStamp() const {
    if (hooks_.utcStamp) return hooks_.utcStamp();
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

fs::path PreferenceStore::SetAside(const fs::path& file, const std::string& text) const {
    // The same damaged file met again (a run that ended before its first save, or a backup
    // that was the main file once) already has its copy.
    const std::string prefix = file.filename().string() + ".bad-";
    std::error_code ec;
    for (auto it = fs::directory_iterator(file.parent_path(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& item = *it;
        std::error_code itemEc;
        if (item.path().filename().string().rfind(prefix, 0) != 0 ||
            !item.is_regular_file(itemEc) || item.file_size(itemEc) != text.size())
            continue;
        std::string other;
        FileIdentity unused;
        int err = 0;
        if (ReadWholeFile(item.path(), other, unused, err) && other == text) return item.path();
    }
    // A copy of the bytes, not a second name: nothing done to the file later reaches it.
    const fs::path base = WithSuffix(file, ".bad-" + UtcStamp());
    fs::path target = base;
    int err = 0;
    for (int counter = 1; counter <= 1000; ++counter) {
        if (WriteNewFile(target, text, err)) return target;
        if (err != EEXIST) break;
        target = WithSuffix(WithSuffix(base, "-"), std::to_string(counter));
    }
    std::cerr << "prefs: cannot copy " << file.string() << " aside: " << ErrnoText(err) << "\n";
    return {};
}

bool PreferenceStore::Fail(const std::string& why, const std::string& detail) {
    // A disk that stays full is tried every second; once is enough to say it.
    if (why != saveFailure_) std::cerr << "prefs: " << why << detail << "\n";
    saveFailure_ = why;
    ++failedWriteCount_;
    return false;
}

bool PreferenceStore::Save() {
    if (!WriteFile()) return false;
    ++writeCount_;
    unsaved_ = false;
    request_ = Request::NONE;
    soonFrames_ = 0;
    saveFailure_.clear();
    return true;
}

void PreferenceStore::SaveNow() { request_ = Request::NOW; }

void PreferenceStore::SaveSoon() {
    // The second counts from the first change not yet written, so a steady trickle of
    // changes cannot put the write off for ever.
    if (request_ != Request::NONE) return;
    request_ = Request::SOON;
    soonFrames_ = 0;
}

void PreferenceStore::AddQuietKey(const std::string& key) { quietKeys_.insert(key); }

bool PreferenceStore::EndFrame() {
    if (request_ == Request::NONE) return false;
    if (request_ == Request::SOON && ++soonFrames_ < kSaveSoonFrames) return false;
    if (!unsaved_) {
        // The file already holds every value.
        request_ = Request::NONE;
        return false;
    }
    if (Save()) return true;
    // A disk that refuses the write is tried again a second later, not every frame.
    request_ = Request::SOON;
    soonFrames_ = 0;
    return false;
}

bool PreferenceStore::SaveIfChanged() { return unsaved_ ? Save() : true; }

bool PreferenceStore::KeepBackup(const fs::path& main, const fs::path& temp) {
    // What prefs.json holds now: known from the last read or write, else read once more
    // (another program changed it since).
    struct stat st {};
    if (::stat(main.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // nothing to keep
        return Fail("cannot read " + main.string() + ": " + ErrnoText(errno));
    }
    if (!S_ISREG(st.st_mode)) return true;  // the replace reports it
    const FileIdentity now = Identify(st);
    std::string text;
    if (!(known_ != Known::NOTHING && now == knownIdentity_)) {
        PreferenceFile::Contents contents;
        FileIdentity read;
        switch (ReadFile(main, contents, text, read)) {
            case ReadResult::GOOD:
                // What would not read stays in a copy; the file itself becomes the backup.
                if (!contents.problems.empty()) SetAside(main, text);
                known_ = Known::GOOD;
                break;
            case ReadResult::BAD: {
                // Set aside first, so nothing unread is ever replaced.
                fs::path copy = SetAside(main, text);
                if (copy.empty()) return Fail("cannot keep a copy of the damaged " + main.string());
                std::cerr << "prefs: " << main.string() << " was damaged; a copy is kept in "
                          << copy.string() << "\n";
                known_ = Known::SET_ASIDE;
                break;
            }
            case ReadResult::MISSING:
                return true;
            case ReadResult::UNREADABLE:
                return Fail("cannot read " + main.string());
        }
        knownIdentity_ = read;
    }
    // Only a file that reads whole becomes the backup; a damaged one leaves the backup be.
    if (known_ != Known::GOOD) return true;

    // The backup goes in by one rename, so that <main>.bak too is always whole: first a
    // second name for the file now at prefs.json (the temp file's name is ours alone).
    const fs::path staged = WithSuffix(temp, ".bak");
    const fs::path backup = WithSuffix(main, ".bak");
    ::unlink(staged.c_str());
    if (::link(main.c_str(), staged.c_str()) != 0) {
        int err = errno;
        if (!NoHardLinks(err)) {
            return Fail("cannot keep the backup " + backup.string() + ": " + ErrnoText(err));
        }
        FileIdentity unused;
        if (text.empty() && !ReadWholeFile(main, text, unused, err))
            return Fail("cannot read " + main.string() + ": " + ErrnoText(err));
        if (!WriteNewFile(staged, text, err)) {
            return Fail("cannot keep the backup " + backup.string() + ": " + ErrnoText(err));
        }
    }
    if (std::rename(staged.c_str(), backup.c_str()) != 0) {
        int err = errno;
        ::unlink(staged.c_str());
        return Fail("cannot keep the backup " + backup.string() + ": " + ErrnoText(err));
    }
    return true;
}

bool PreferenceStore::WriteFile() {
    if (folder_.empty()) return true;
    if (claim_ && !lock_.held() && TakeLock() == FolderLock::Result::IN_USE) {
        return Fail("the save folder " + folder_.string() + " is in use by another game");
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return Fail("cannot create the save folder " + folder_.string() + ": " + ec.message());

    const fs::path main = ResolveLinks(folder_ / kFileName);
    const fs::path dir = main.parent_path();
    const std::string text = Serialize();

    // 1. The new text in a file of its own, whole and on the disk before anything moves.
    std::string name = WithSuffix(main, ".tmp-XXXXXX").string();
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail("cannot write to " + dir.string() + ": " + ErrnoText(errno));
    const fs::path temp = name;
    struct stat st {};
    ::fchmod(fd, ::stat(main.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_mode & 0777 : 0644);
    int err = WriteAll(
        fd, text, hooks_.failWriteAfterBytes.value_or(std::numeric_limits<std::size_t>::max()));
    FileIdentity written;
    if (err == 0 && ::fstat(fd, &st) == 0) written = Identify(st);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Fail("cannot write to " + dir.string() + ": " + ErrnoText(err),
                    " (" + temp.filename().string() + ")");
    }
    auto crashed = [&](SaveStep step) { return hooks_.crashBefore == step; };
    if (crashed(SaveStep::ROTATE_BACKUP)) return false;

    // 2. The file at prefs.json gets its second name, <main>.bak.
    if (!KeepBackup(main, temp)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (crashed(SaveStep::REPLACE)) return false;

    // 3. One rename puts the new file in place of the old: prefs.json is never missing.
    if (std::rename(temp.c_str(), main.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return Fail("cannot replace " + main.string() + ": " + ErrnoText(err));
    }
    known_ = Known::GOOD;
    knownIdentity_ = written;
    if (crashed(SaveStep::SYNC_FOLDER)) return false;

    // 4. The rename itself on the disk.
    if (!SyncFolder(dir, err)) return Fail("cannot sync " + dir.string() + ": " + ErrnoText(err));
    return true;
}

fs::path PreferenceStore::DefaultFolder(const std::optional<fs::path>& saveDirOption) {
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (saveDirOption && !saveDirOption->empty()) return *saveDirOption;
    if (std::string dir = env("LANEKEEP_SAVE_DIR"); !dir.empty()) return dir;
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "lanekeep";
    }
    std::string home = env("HOME");
    if (home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    return fs::path(home) / ".local" / "share" / "lanekeep";
}

}  // namespace platform
