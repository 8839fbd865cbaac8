/*
 * Collects a recording in a temporary file and renames it over the target at the end. Open checks
 * the target before it creates anything, then hands out a writer whose stream fills the temporary
 * file. Finish closes and renames that file; without a call to Finish, the destructor closes and
 * removes it.
 */
#include "app/ReplayFileWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/WholeFile.h"

namespace game {

namespace {

// Whether `path` lies in `folder` or below it, both as the disk has them (links followed).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const std::filesystem::path dir = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto f = file.begin();
    for (auto d = dir.begin(); d != dir.end(); ++d, ++f) {
        if (d->empty()) continue;  // the empty last element of a path that ends in a slash
        // Whole path elements are compared, not text: /a/save2/x is not inside /a/save, because
        // "save2" differs from "save".
        if (f == file.end() || *f != *d) return false;
    }
    return true;
}

}  // namespace

// file_ must stay declared before stream_, since the stream is built on the buffer file_ owns and
// must be destroyed first.
ReplayFileWriter::ReplayFileWriter(std::filesystem::path target, std::filesystem::path temp,
                                   std::unique_ptr<platform::RegularFile> file)
    : target_(std::move(target)),
      temp_(std::move(temp)),
      file_(std::move(file)),
      stream_(file_.get()) {}

ReplayFileWriter::~ReplayFileWriter() {
    if (finished_) return;
    std::string ignored;
    file_->Close(ignored);
    std::remove(temp_.c_str());
}

std::filesystem::path ReplayFileWriter::TempPath(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    // += extends the last element where /= would add a new one: run.txt in process 42 gives
    // run.txt.42.tmp in the same folder.
    temp += ".";
    temp += std::to_string(::getpid());
    temp += ".tmp";
    return temp;
}

std::unique_ptr<ReplayFileWriter> ReplayFileWriter::Open(const std::filesystem::path& target,
                                                         const std::filesystem::path& saveFolder,
                                                         std::string& error) {
    const std::string name = target.string();
    if (Inside(target, saveFolder)) {
        error = "--record " + name + " is inside the save folder " + saveFolder.string() +
                ", whose files only the game writes; record somewhere else";
        return nullptr;
    }
    if (const std::string kind = platform::RegularFile::OtherKind(target); !kind.empty()) {
        error = "cannot write the replay " + name + ": it is " + kind + ", not a regular file";
        return nullptr;
    }
    std::string why;
    const std::filesystem::path file = platform::WholeFile::ReplacedFile(target, why);
    if (file.empty()) {
        error = "cannot write the replay " + name + ": " + why;
        return nullptr;
    }
    // Built from the resolved file, not from `target`, so the rename replaces the file a link
    // names and not the link.
    const std::filesystem::path temp = TempPath(file);
    std::unique_ptr<platform::RegularFile> out = platform::RegularFile::Create(temp, why);
    if (!out) {
        error = "cannot write the replay " + name + ": " + why;
        return nullptr;
    }
    return std::unique_ptr<ReplayFileWriter>(new ReplayFileWriter(file, temp, std::move(out)));
}

bool ReplayFileWriter::Finish(std::string& error) {
    if (finished_) return true;
    // Set before the steps that can fail, as both outcomes below deal with the temporary file and
    // leave the destructor nothing to do.
    finished_ = true;
    stream_.flush();
    std::string why;
    const bool closed = file_->Close(why);
    if (!closed || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        // After a failed Close, `why` already holds the reason. Otherwise the rename failed, and
        // errno must be read before std::remove can change it.
        if (closed) why = std::strerror(errno);
        std::remove(temp_.c_str());
        error = "the replay " + target_.string() + " could not be written: " + why;
        return false;
    }
    return true;
}

}  // namespace game
