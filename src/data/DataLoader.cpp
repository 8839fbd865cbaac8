/*
 * Runs one load of the data directory through a local Loader: six file readers fill a shared
 * GameData and CrossFileNotes, and the checks across files follow once the readers are done.
 * Problems from all stages land in one error list. The two public functions differ only in what
 * they do with it: one throws or hands over the data, the other returns the list.
 */
#include "data/DataLoader.h"

#include <array>
#include <optional>
#include <utility>

#include "data/CrossFileChecks.h"
#include "data/CrossFileNotes.h"
#include "data/EnemyFileReader.h"
#include "data/JsonFileParser.h"
#include "data/LevelFileReader.h"
#include "data/MonsterFileReader.h"
#include "data/SkillFileReader.h"
#include "data/TierFileReader.h"
#include "data/TuningFileReader.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using File = FieldReader::File;

// The directory's own name, so messages read "data/monsters.json" wherever data/ lies.
std::string DirLabel(const fs::path& dir) {
    fs::path normal = dir.lexically_normal();
    // A trailing slash leaves an empty filename: "data/" has to step up to its parent path to give
    // "data".
    if (normal.filename().empty()) normal = normal.parent_path();
    std::string name = normal.filename().string();
    // Paths such as "." carry no usable name, so the absolute path supplies it: "." inside
    // /srv/game becomes "game".
    if (name.empty() || name == "." || name == "..") {
        std::error_code error;
        fs::path absolute = fs::absolute(dir, error).lexically_normal();
        if (absolute.filename().empty()) absolute = absolute.parent_path();
        name = absolute.filename().string();
    }
    return name;
}

// Reads the files in their fixed order, so the problems come out file by file, then runs the
// checks across files.
class Loader {
  public:
    explicit Loader(const fs::path& dir) : dir_(dir), label_(DirLabel(dir)) {}

    void Run() {
        std::error_code error;
        if (!fs::is_directory(dir_, error)) {
            // Returning here gives one message instead of a problem for each of the six files.
            errors.push_back(label_ + ": no such directory");
            return;
        }
        MonsterFileReader monsters(FileFor("monsters.json"), data, notes_);
        EnemyFileReader enemies(FileFor("enemies.json"), data, notes_);
        TierFileReader tiers(FileFor("tiers.json"), data, notes_);
        LevelFileReader levels(FileFor("levels.json"), data, notes_);
        TuningFileReader tuning(FileFor("tuning.json"), data, notes_);
        SkillFileReader skills(FileFor("skills.json"), data, notes_);
        const std::array<DataFileReader*, 6> readers{&monsters, &enemies, &tiers,
                                                     &levels,   &tuning,  &skills};
        for (DataFileReader* reader : readers) {
            // A file that does not parse is skipped and the others are still read; its flags in
            // notes_ then keep their false defaults.
            if (std::optional<FieldReader::Json> root = Parse(reader->GetFile())) {
                reader->Read(*root);
            }
        }
        CrossFileChecks({monsters.GetFile(), enemies.GetFile(), levels.GetFile(), tuning.GetFile(),
                         skills.GetFile()},
                        data, notes_)
            .Run();
    }

    std::vector<std::string> errors;
    GameData data;

  private:
    // The File keeps a pointer to errors, so the Loader must stay in place while its readers are
    // in use.
    File FileFor(const char* name) { return File{label_ + "/" + name, &errors}; }

    std::optional<FieldReader::Json> Parse(const File& file) {
        // Strips the label and its slash to get back the file name: "data/tiers.json" with label
        // "data" drops 5 characters.
        const std::string name = file.label.substr(label_.size() + 1);
        return JsonFileParser::Parse(file, dir_ / name);
    }

    fs::path dir_;
    std::string label_;
    CrossFileNotes notes_;
};

}  // namespace

GameData LoadGameData(const std::filesystem::path& dir) {
    Loader loader(dir);
    loader.Run();
    if (!loader.errors.empty()) throw DataError(std::move(loader.errors));
    // A member of a local object is not moved implicitly, so without std::move the whole GameData
    // would be copied.
    return std::move(loader.data);
}

std::vector<std::string> ValidateDataDir(const std::filesystem::path& dir) {
    Loader loader(dir);
    loader.Run();
    return std::move(loader.errors);
}

}  // namespace game
