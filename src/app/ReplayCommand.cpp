/*
 * Takes one replay from its path to an exit code and returns at the first step that fails. The
 * file, the data's fingerprint and the start frame are checked before the designer data is loaded
 * or a folder is made. Then the recorded save is written out, a store claims it, and a Game built
 * from data, store and recorded seed is played by ReplayPlayer. Failures to get that far go to
 * standard error, the result of the playback to standard output.
 */
#include "app/ReplayCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <memory>

#include "app/Game.h"
#include "app/QuitSignal.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/StateHash.h"
#include "app/ThrowAwaySaveFolder.h"
#include "data/DataFingerprint.h"
#include "data/DataLoader.h"
#include "data/DataPaths.h"
#include "platform/CacheFolder.h"
#include "platform/PreferenceStore.h"
#include "platform/RegularFile.h"
#include "platform/Time.h"

namespace game {

int RunReplay(const std::string& path, const std::optional<std::string>& dataOption) {
    // Only a regular file: a FIFO or a device (/dev/zero, also behind a link) would block the
    // open or never end, and is refused before anything waits on it.
    std::string error;
    std::unique_ptr<platform::RegularFile> file = platform::RegularFile::OpenToRead(path, error);
    if (!file) {
        std::cerr << "lanekeep: cannot read the replay " << path << ": " << error << '\n';
        return 2;
    }
    // Refused by its size before a byte is parsed. ReplayFile::Read counts the bytes again, which
    // covers a file that grows meanwhile.
    if (file->size() > ReplayFile::kMaxFileBytes) {
        std::cerr << "lanekeep: the replay " << path << " holds " << file->size()
                  << " bytes, more than the " << (ReplayFile::kMaxFileBytes >> 20)
                  << " MiB a replay may hold\n";
        return 2;
    }
    std::istream in(file.get());
    ReplayFile::Contents replay;
    const bool read =
        ReplayFile::Read(in, replay, error, [] { return QuitSignal::Received() != 0; });
    // Only a read that failed ends here. A signal that comes after the last line was read is
    // reported after the playback, unless a step in between fails first.
    if (const int signal = QuitSignal::Received(); signal && !read) {
        std::cerr << "lanekeep: replay " << path << ": stopped by " << QuitSignal::Name(signal)
                  << " while reading\n";
        // The shell's convention for a signal: SIGINT (2) gives 130, SIGTERM (15) gives 143.
        return 128 + signal;
    }
    // A read that failed looks like the file's end to the reader; the reason comes first.
    if (!file->failure().empty()) {
        std::cerr << "lanekeep: cannot read the replay " << path
                  << " to its end: " << file->failure() << '\n';
        return 2;
    }
    if (!read) {
        std::cerr << "lanekeep: replay " << path << ": " << error << '\n';
        return 2;
    }
    const std::filesystem::path dataDir = DefaultDataDir(dataOption);
    std::uint64_t dataHash = 0;
    if (!DataFingerprint::Of(dataDir, dataHash, error)) {
        std::cerr << "lanekeep: " << error << '\n';
        return 2;
    }
    if (dataHash != replay.header.dataHash) {
        std::cerr << "lanekeep: replay " << path << " was recorded with other designer data (its "
                  << StateHash::Hex(replay.header.dataHash) << ", " << dataDir.string() << " is "
                  << StateHash::Hex(dataHash) << "); it cannot be replayed with this data\n";
        return 2;
    }
    // Frame numbers in a replay are absolute, so the count here must equal the one the recording
    // began at.
    if (replay.header.startFrame != platform::Time::frameCount()) {
        std::cerr << "lanekeep: replay " << path << " begins after frame "
                  << replay.header.startFrame << "; only a recording from a game's start replays\n";
        return 2;
    }
    std::shared_ptr<const GameData> data;
    try {
        data = std::make_shared<const GameData>(LoadGameData(dataDir));
    } catch (const DataError& e) {
        for (const std::string& m : e.Messages()) std::cerr << m << '\n';
        return 2;
    }
    if (const auto cache = platform::CacheFolder::Default())
        data->navMeshes->KeepOnDisk(*cache, dataHash);
    // The recorded save in a folder of its own: a replay never touches the player's save.
    auto folder = ThrowAwaySaveFolder::Make(error);
    if (!folder) {
        std::cerr << "lanekeep: the replay needs a throw-away save folder: " << error << '\n';
        return 2;
    }
    {
        // The block closes the stream before the store claims the folder.
        std::ofstream save(folder->path() / "prefs.json", std::ios::binary);
        save << replay.header.save;
        // The text may still sit in the stream's buffer, so the flush is what brings a full disk
        // to light. A failed open or write before it also shows here, since the stream keeps its
        // error state.
        if (!save.flush()) {
            std::cerr << "lanekeep: cannot write the replay's save into " << folder->path() << '\n';
            return 2;
        }
    }
    std::string inUse;
    auto prefs = platform::PreferenceStore::Claim(folder->path(), inUse);
    if (!prefs) {
        std::cerr << "lanekeep: " << inUse << '\n';
        return 2;
    }
    int status = 0;
    {
        // The game takes over the store. The block ends its life before that of the folder the
        // store was claimed in, on the early return too.
        Game game(data, std::move(prefs), replay.header.seed);
        game.SetUndrawn();
        const ReplayPlayer::Outcome outcome = ReplayPlayer::Play(game, replay);
        game.Quit();
        // Asked before the outcome is judged: a playback cut short has not compared the remaining
        // check points, so it can neither pass nor fail.
        if (const int signal = QuitSignal::Received()) {
            std::cout << "replay " << path << ": stopped by " << QuitSignal::Name(signal)
                      << " at frame " << outcome.frame << " of " << replay.endFrame << '\n';
            return 128 + signal;
        }
        if (outcome.matched) {
            std::cout << "replay " << path << ": " << outcome.frame << " frames, " << outcome.checks
                      << " check points, every hash matches\n";
        } else if (outcome.part.empty()) {
            std::cout << "replay " << path << ": frame " << outcome.frame
                      << " differs first, in its recorded hash (" << outcome.detail << ")\n";
            status = 1;
        } else {
            std::cout << "replay " << path << ": frame " << outcome.frame << " differs first, in "
                      << outcome.part << " (" << outcome.detail << ")\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace game
