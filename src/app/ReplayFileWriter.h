// Where `--record FILE` writes: a new file beside FILE that is renamed into its place when the
// run ends, so an earlier recording there is never emptied or torn, whether the run is refused,
// fails or is killed (a killed run leaves its part under the temporary name). FILE must be a
// regular file or none, and outside the save folder, whose files only the game writes. A link
// stays a link: the file it names takes the recording.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/RegularFile.h"

namespace game {

class ReplayFileWriter {
  public:
    // Opened once the save folder is claimed; null with the whole message when `target`
    // cannot take a recording.
    static std::unique_ptr<ReplayFileWriter> Open(const std::filesystem::path& target,
                                                  const std::filesystem::path& saveFolder,
                                                  std::string& error);
    ReplayFileWriter(const ReplayFileWriter&) = delete;
    ReplayFileWriter& operator=(const ReplayFileWriter&) = delete;
    // A recording that was never finished goes with its temporary file.
    ~ReplayFileWriter();

    std::ostream& stream() { return stream_; }
    // Puts the whole file on the disk and in place of the target; false with the reason, the
    // target untouched and the temporary file gone.
    bool Finish(std::string& error);

    // "FILE.<process id>.tmp", beside the target.
    static std::filesystem::path TempPath(const std::filesystem::path& target);

  private:
    ReplayFileWriter(std::filesystem::path target, std::filesystem::path temp,
                     std::unique_ptr<platform::RegularFile> file);

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::unique_ptr<platform::RegularFile> file_;
    std::ostream stream_;
    bool finished_ = false;
};

}  // namespace game
