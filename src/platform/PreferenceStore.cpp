#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(std::int32_t), "preference integers are 32-bit");

namespace {

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// The shortest text that reads back as the same float keeps the file readable (37.5, 0.1).
// Read back through a double, a handful of such texts land on a midpoint between two floats
// and round the wrong way; those are written as the float's exact value instead.
double FloatForJson(float value) {
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    auto read = std::from_chars(text, written.ptr, shortest);
    if (written.ec == std::errc() && read.ec == std::errc() &&
        static_cast<float>(shortest) == value && std::signbit(shortest) == std::signbit(value)) {
        return shortest;
    }
    return static_cast<double>(value);
}

// Reads a whole file; ENOENT and other errors come back through `err`.
bool ReadWholeFile(const fs::path& file, std::string& text, int& err) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    text.clear();
    char buffer[8192];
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

// Renames without replacing anything already at `to`.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
    // File systems without the flag: checking first is the best we can do.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        err = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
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

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(fs::path folder) : PreferenceStore(std::move(folder), {}) {}

PreferenceStore::PreferenceStore(fs::path folder, TestHooks hooks)
    : folder_(std::move(folder)), hooks_(std::move(hooks)) {
    Load();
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
            out[key] = FloatForJson(*f);
        } else {
            out[key] = std::get<std::string>(entry);
        }
    }
    return out;
}

std::string PreferenceStore::Serialize() const {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, entry] : entries_) {
        nlohmann::json value;
        if (const auto* i = std::get_if<std::int32_t>(&entry)) {
            value = {{"int", *i}};
        } else if (const auto* f = std::get_if<float>(&entry)) {
            // JSON has no infinities or NaN; writing null would only be skipped at the next load.
            if (!std::isfinite(*f)) {
                std::cerr << "prefs: \"" << key << "\" holds a non-finite float; not saved\n";
                continue;
            }
            value = {{"float", FloatForJson(*f)}};
        } else {
            value = {{"string", std::get<std::string>(entry)}};
        }
        // A key or string that is not UTF-8 cannot be written as JSON; keep the rest savable.
        try {
            (void)nlohmann::json{{key, value}}.dump();
        } catch (const nlohmann::json::exception&) {
            std::cerr << "prefs: \"" << key << "\" is not valid UTF-8; not saved\n";
            continue;
        }
        entries[key] = std::move(value);
    }
    // Written by hand so that "version" leads, as in every file we have written.
    return "{\"version\":1,\"entries\":" + entries.dump() + "}";
}

PreferenceStore::ReadResult PreferenceStore::ReadFile(const fs::path& file,
                                                      std::map<std::string, Entry>& entries,
                                                      bool noteSkipped) const {
    std::string text;
    int err = 0;
    if (!ReadWholeFile(file, text, err)) {
        if (err == ENOENT) return ReadResult::MISSING;
        std::cerr << "prefs: cannot read " << file.string() << ": " << ErrnoText(err) << "\n";
        return ReadResult::UNREADABLE;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return ReadResult::BAD;
    auto version = doc.find("version");
    auto body = doc.find("entries");
    if (version == doc.end() || !version->is_number_integer() || *version != 1 ||
        body == doc.end() || !body->is_object()) {
        return ReadResult::BAD;
    }
    entries.clear();
    for (const auto& [key, value] : body->items()) {
        const char* problem = nullptr;
        if (!value.is_object() || value.size() != 1) {
            problem = "not one kind and value";
        } else if (auto i = value.find("int"); i != value.end()) {
            if (i->is_number_integer() && *i >= std::numeric_limits<std::int32_t>::min() &&
                *i <= std::numeric_limits<std::int32_t>::max()) {
                entries[key] = i->get<std::int32_t>();
            } else {
                problem = "int value is not a 32-bit integer";
            }
        } else if (auto f = value.find("float"); f != value.end()) {
            if (f->is_number() && std::isfinite(static_cast<float>(f->get<double>()))) {
                entries[key] = static_cast<float>(f->get<double>());
            } else {
                problem = "float value is not a finite 32-bit number";
            }
        } else if (auto s = value.find("string"); s != value.end()) {
            if (s->is_string()) {
                entries[key] = s->get<std::string>();
            } else {
                problem = "string value is not a string";
            }
        } else {
            problem = "unknown kind";
        }
        if (problem && noteSkipped) {
            std::cerr << "prefs: " << file.string() << ": entry \"" << key
                      << "\" skipped: " << problem << "\n";
        }
    }
    return ReadResult::GOOD;
}

void PreferenceStore::Load() {
    const fs::path main = folder_ / kFileName;
    const fs::path backup = WithSuffix(main, ".bak");
    for (const fs::path& file : {main, backup}) {
        std::map<std::string, Entry> loaded;
        ReadResult result = ReadFile(file, loaded, true);
        if (result == ReadResult::GOOD) {
            if (file == backup) {
                std::cerr << "prefs: using backup " << file.string() << "\n";
                // prefs.json is gone or set aside: the next write puts it back.
                unsaved_ = true;
            }
            entries_ = std::move(loaded);
            return;
        }
        if (result == ReadResult::BAD) MoveAside(file);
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

bool PreferenceStore::MoveAside(const fs::path& file) const {
    const fs::path base = WithSuffix(file, ".bad-" + UtcStamp());
    fs::path target = base;
    int err = 0;
    for (int counter = 1;; ++counter) {
        if (RenameNoReplace(file, target, err)) {
            std::cerr << "prefs: " << file.string() << " is damaged; moved aside to "
                      << target.string() << "\n";
            return true;
        }
        if (err != EEXIST || counter > 1000) break;
        target = WithSuffix(WithSuffix(base, "-"), std::to_string(counter));
    }
    std::cerr << "prefs: " << file.string() << " is damaged and could not be moved aside ("
              << ErrnoText(err) << "); it will not be replaced\n";
    return false;
}

bool PreferenceStore::WriteTemp(const fs::path& temp, const std::string& text) const {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::cerr << "prefs: cannot create " << temp.string() << ": " << ErrnoText(errno) << "\n";
        return false;
    }
    const std::size_t limit =
        hooks_.failWriteAfterBytes.value_or(std::numeric_limits<std::size_t>::max());
    std::size_t done = 0;
    int err = 0;
    while (done < text.size() && err == 0) {
        if (done >= limit) {
            err = ENOSPC;
            break;
        }
        std::size_t chunk = std::min(text.size() - done, limit - done);
        ssize_t n = ::write(fd, text.data() + done, chunk);
        if (n < 0) {
            if (errno != EINTR) err = errno;
            continue;
        }
        done += static_cast<std::size_t>(n);
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        std::cerr << "prefs: cannot write " << temp.string() << ": " << ErrnoText(err) << "\n";
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool PreferenceStore::Save() {
    if (!WriteFile()) return false;
    ++writeCount_;
    unsaved_ = false;
    request_ = Request::NONE;
    soonFrames_ = 0;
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

bool PreferenceStore::WriteFile() {
    if (folder_.empty()) return true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        std::cerr << "prefs: cannot create " << folder_.string() << ": " << ec.message() << "\n";
        return false;
    }
    const fs::path main = folder_ / kFileName;
    const fs::path backup = WithSuffix(main, ".bak");
    const fs::path temp = WithSuffix(main, ".tmp");
    if (!WriteTemp(temp, Serialize())) return false;
    auto crashed = [&](SaveStep step) { return hooks_.crashBefore == step; };
    if (crashed(SaveStep::ROTATE_BACKUP)) return false;

    // Only a file that reads back whole becomes the backup; a damaged one is set aside first,
    // so nothing unread is ever replaced.
    std::map<std::string, Entry> scratch;
    bool rotated = false;
    switch (ReadFile(main, scratch, false)) {
        case ReadResult::GOOD:
            if (std::rename(main.c_str(), backup.c_str()) != 0) {
                std::cerr << "prefs: cannot keep " << backup.string() << ": " << ErrnoText(errno)
                          << "\n";
                ::unlink(temp.c_str());
                return false;
            }
            rotated = true;
            break;
        case ReadResult::BAD:
            if (!MoveAside(main)) {
                ::unlink(temp.c_str());
                return false;
            }
            break;
        case ReadResult::UNREADABLE:
            ::unlink(temp.c_str());
            return false;
        case ReadResult::MISSING:
            break;
    }
    if (crashed(SaveStep::REPLACE)) return false;

    if (std::rename(temp.c_str(), main.c_str()) != 0) {
        std::cerr << "prefs: cannot replace " << main.string() << ": " << ErrnoText(errno) << "\n";
        if (rotated) std::rename(backup.c_str(), main.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    if (crashed(SaveStep::SYNC_FOLDER)) return false;

    int err = 0;
    if (!SyncFolder(folder_, err)) {
        std::cerr << "prefs: cannot sync " << folder_.string() << ": " << ErrnoText(err) << "\n";
        return false;
    }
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
