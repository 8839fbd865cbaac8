// The key-value store that outlives scenes and runs: integers, floats and strings by key, kept
// in memory and written to one JSON file in the save folder. Saving replaces the file in a way
// that a crash, a full disk or a second game cannot tear, and what does not read is copied
// aside, never overwritten. Changes are written at the end of a frame, once a frame at most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/FolderLock.h"
#include "platform/PreferenceFile.h"

namespace platform {

class PreferenceStore {
  public:
    // The points of a save at which a test can cut it short as a crash would.
    enum class SaveStep { ROTATE_BACKUP, REPLACE, SYNC_FOLDER };

    // Seams for tests: a disk that fills up part-way, a crash between steps, a fixed clock.
    struct TestHooks {
        std::optional<std::size_t> failWriteAfterBytes;  // later writes report a full disk
        std::optional<SaveStep> crashBefore;             // Save stops dead before this step
        std::function<std::string()> utcStamp;           // names set-aside files
    };

    // In memory only: Save succeeds and writes nothing.
    PreferenceStore();
    // Backed by folder/prefs.json, read now; the folder is created by the first save. Holds
    // no lock: for tools and tests that open a folder next to the game's own store.
    explicit PreferenceStore(std::filesystem::path folder);
    PreferenceStore(std::filesystem::path folder, TestHooks hooks);

    // The game's own store: creates the folder and takes its lock before reading it, and
    // holds the lock while it lives. Null, with `inUse` saying so, when another game has the
    // folder. When the lock cannot be taken at all (no folder can be made there), every save
    // tries again first.
    static std::unique_ptr<PreferenceStore> Claim(std::filesystem::path folder, std::string& inUse,
                                                  TestHooks hooks = {});

    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;

    // Makes every write durable now. False (with a message on stderr) when the file could not
    // be replaced; the previous file is then still in place. The game asks with SaveNow or
    // SaveSoon instead, so that a frame never writes twice.
    bool Save();
    // Why the last write failed, for the player ("cannot write to /x: No space left on
    // device"); empty once a write succeeds.
    const std::string& saveFailure() const { return saveFailure_; }
    // Writes that failed since the store was opened, whether a later one succeeded or not.
    int failedWriteCount() const { return failedWriteCount_; }

    // A write at the end of this frame (of the next one, when asked between frames): for the
    // moments a player would miss (a result paid, a purchase, a level change, a merge, a
    // level-up).
    void SaveNow();
    // A write within kSaveSoonFrames frames. Every change of a key that is not quiet asks for
    // one by itself.
    void SaveSoon();
    // Changes of this key ask for no write; they reach the disk with the next one. The battle
    // coins change with every kill and hit, and a scene load resets them anyway.
    void AddQuietKey(const std::string& key);
    // The end of a frame: makes the one write that a request has made due, unless the file
    // already holds every value. True when it wrote.
    bool EndFrame();
    // Writes when anything changed since the last write, quiet keys included (the quit).
    bool SaveIfChanged();
    bool HasUnsavedChanges() const { return unsaved_; }
    // Successful writes since the store was opened.
    int writeCount() const { return writeCount_; }

    // One second of frames at the fixed step, whatever the time scale.
    static constexpr int kSaveSoonFrames = 60;

    // The text of prefs.json for what the store holds now, as a save would write it.
    std::string SavedText() const { return Serialize(); }

    // {"key": value, ...} in key order, for the automation state.
    nlohmann::json EntriesAsJson() const;

    const std::filesystem::path& Folder() const { return folder_; }
    void SetTestHooks(TestHooks hooks) { hooks_ = std::move(hooks); }

    // --save-dir, else $LANEKEEP_SAVE_DIR, else $XDG_DATA_HOME/lanekeep, else
    // ~/.local/share/lanekeep. An empty variable, or a relative XDG_DATA_HOME, counts as unset.
    static std::filesystem::path DefaultFolder(
        const std::optional<std::filesystem::path>& saveDirOption);

    static constexpr const char* kFileName = "prefs.json";

    // What tells one file from another without reading it: a replaced or rewritten file
    // differs in one of these.
    struct FileIdentity {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };

  private:
    using Entry = PreferenceFile::Entry;

    enum class ReadResult { GOOD, MISSING, UNREADABLE, BAD };
    enum class Request { NONE, SOON, NOW };
    // What the store knows of the file now at prefs.json, so that a save need not read it.
    enum class Known { NOTHING, GOOD, SET_ASIDE };

    PreferenceStore(std::filesystem::path folder, TestHooks hooks, bool claim);

    void Put(const std::string& key, Entry entry);
    // Reads one file; BAD means its frame is broken. `text` and `identity` are what was read.
    ReadResult ReadFile(const std::filesystem::path& file, PreferenceFile::Contents& contents,
                        std::string& text, FileIdentity& identity) const;
    void Load();
    // Creates the folder and takes its lock; a taken lock first clears what killed saves left.
    FolderLock::Result TakeLock();
    void RemoveLeftovers(const std::filesystem::path& main) const;
    // A copy of the file's text under <file>.bad-<time>, unless one is there already. The
    // copy's name, empty when none could be made.
    std::filesystem::path SetAside(const std::filesystem::path& file,
                                   const std::string& text) const;
    // The previous prefs.json becomes <main>.bak in one rename, and prefs.json stays in place.
    bool KeepBackup(const std::filesystem::path& main, const std::filesystem::path& temp);
    // The atomic replacement of prefs.json.
    bool WriteFile();
    // Notes a failed write for the player (`why`) and on stderr (`why` and `detail`, unless
    // the write before failed the same way).
    bool Fail(const std::string& why, const std::string& detail = "");
    std::string Serialize() const;
    std::string UtcStamp() const;

    std::filesystem::path folder_;  // empty for a store in memory
    std::map<std::string, Entry> entries_;
    TestHooks hooks_;
    bool claim_ = false;
    FolderLock lock_;
    Known known_ = Known::NOTHING;
    FileIdentity knownIdentity_;
    std::string saveFailure_;
    int failedWriteCount_ = 0;
    std::set<std::string> quietKeys_;
    bool unsaved_ = false;
    Request request_ = Request::NONE;
    int soonFrames_ = 0;  // frames ended since the pending soon request was made
    int writeCount_ = 0;
};

}  // namespace platform
