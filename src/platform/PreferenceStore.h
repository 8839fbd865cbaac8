// The key-value store that outlives scenes and runs: integers, floats and strings by key, kept
// in memory and written to one JSON file in the save folder. Saving replaces the file in a way
// that a crash or a full disk cannot tear, and a damaged file is set aside, never overwritten.
// Changes are written at the end of a frame, soon after they are made, once a frame at most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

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
    // Backed by folder/prefs.json, read now; the folder is created by the first save.
    explicit PreferenceStore(std::filesystem::path folder);
    PreferenceStore(std::filesystem::path folder, TestHooks hooks);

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

    // {"key": value, ...} in key order, for the automation state.
    nlohmann::json EntriesAsJson() const;

    const std::filesystem::path& Folder() const { return folder_; }
    void SetTestHooks(TestHooks hooks) { hooks_ = std::move(hooks); }

    // --save-dir, else $LANEKEEP_SAVE_DIR, else $XDG_DATA_HOME/lanekeep, else
    // ~/.local/share/lanekeep. An empty variable, or a relative XDG_DATA_HOME, counts as unset.
    static std::filesystem::path DefaultFolder(
        const std::optional<std::filesystem::path>& saveDirOption);

    static constexpr const char* kFileName = "prefs.json";

  private:
    using Entry = std::variant<std::int32_t, float, std::string>;

    enum class ReadResult { GOOD, MISSING, UNREADABLE, BAD };
    enum class Request { NONE, SOON, NOW };

    void Put(const std::string& key, Entry entry);
    // Reads one file into `entries`; BAD means it does not parse or has the wrong shape.
    ReadResult ReadFile(const std::filesystem::path& file, std::map<std::string, Entry>& entries,
                        bool noteSkipped) const;
    void Load();
    bool MoveAside(const std::filesystem::path& file) const;
    bool WriteTemp(const std::filesystem::path& temp, const std::string& text) const;
    // The atomic replacement of prefs.json.
    bool WriteFile();
    std::string Serialize() const;
    std::string UtcStamp() const;

    std::filesystem::path folder_;  // empty for a store in memory
    std::map<std::string, Entry> entries_;
    TestHooks hooks_;
    std::set<std::string> quietKeys_;
    bool unsaved_ = false;
    Request request_ = Request::NONE;
    int soonFrames_ = 0;  // frames ended since the pending soon request was made
    int writeCount_ = 0;
};

}  // namespace platform
