#include "data/DataLoader.h"

#include "battle/BattleLayers.h"
#include "battle/UnitPrefab.h"
#include "combat/DoubleAttackAbility.h"
#include "combat/LifeStealAttackAbility.h"
#include "combat/LightningAbility.h"
#include "core/SavedKeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "combat/ExecuterPrefab.h"
#include "data/CrossFileNotes.h"
#include "data/EnemyFileReader.h"
#include "data/FieldReader.h"
#include "data/JsonFileParser.h"
#include "data/LevelFileReader.h"
#include "data/MonsterFileReader.h"
#include "data/TierFileReader.h"
#include "data/TuningFileReader.h"
#include "scene/EffectTemplates.h"
#include "ui/ParticleLook.h"
#include "ui/SoundBank.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using Json = FieldReader::Json;
using Range = FieldReader::Range;
using File = FieldReader::File;

// The slots of a skill offer.
constexpr int kOfferSlots = 3;

// How much nearer than touching a melee blow must reach, in metres.
constexpr float kReachMargin = 0.25f;

// The directory's own name, so messages read "data/monsters.json" wherever data/ lies.
std::string DirLabel(const fs::path& dir) {
    fs::path normal = dir.lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();
    std::string name = normal.filename().string();
    if (name.empty() || name == "." || name == "..") {
        std::error_code error;
        fs::path absolute = fs::absolute(dir, error).lexically_normal();
        if (absolute.filename().empty()) absolute = absolute.parent_path();
        name = absolute.filename().string();
    }
    return name;
}

bool ReadMonsterType(FieldReader& reader, std::string_view key, MonsterType& out) {
    return reader.Enum(key, out, ParseMonsterType, "MonsterType", allMonsterTypes, ToString);
}

bool ReadStatType(FieldReader& reader, std::string_view key, StatType& out) {
    static constexpr std::array<StatType, 2> statTypes{StatType::HEALTH, StatType::DAMAGE};
    return reader.Enum(key, out, ParseStatType, "StatType", statTypes, ToString);
}

class Loader {
  public:
    explicit Loader(const fs::path& dir) : dir_(dir), label_(DirLabel(dir)) {}

    void Run() {
        std::error_code error;
        if (!fs::is_directory(dir_, error)) {
            errors.push_back(label_ + ": no such directory");
            return;
        }
        files_ = {FileFor("monsters.json"), FileFor("enemies.json"), FileFor("tiers.json"),
                  FileFor("levels.json"),   FileFor("tuning.json"),  FileFor("skills.json")};
        if (std::optional<Json> root = Parse(files_[0])) {
            MonsterFileReader(files_[0], data, notes_).Read(*root);
        }
        if (std::optional<Json> root = Parse(files_[1])) {
            EnemyFileReader(files_[1], data, notes_).Read(*root);
        }
        if (std::optional<Json> root = Parse(files_[2])) {
            TierFileReader(files_[2], data, notes_).Read(*root);
        }
        if (std::optional<Json> root = Parse(files_[3])) {
            LevelFileReader(files_[3], data, notes_).Read(*root);
        }
        if (std::optional<Json> root = Parse(files_[4])) {
            TuningFileReader(files_[4], data, notes_).Read(*root);
        }
        if (std::optional<Json> root = Parse(files_[5])) ReadSkills(*root, files_[5]);
        CheckAcrossFiles();
    }

    std::vector<std::string> errors;
    GameData data;

  private:
    File FileFor(const char* name) { return File{label_ + "/" + name, &errors}; }

    std::optional<Json> Parse(const File& file) {
        const std::string name = file.label.substr(label_.size() + 1);
        return JsonFileParser::Parse(file, dir_ / name);
    }

    // ---- skills.json

    void ReadSkills(const Json& root, const File& file) {
        FieldReader top(file, &root, "");
        std::map<std::string, platform::Template> executers = ReadExecuteObjects(top);
        const Json* list = top.Array("skills");
        if (list == nullptr) return;
        int freeGeneral = 0;
        bool allRead = true;
        for (size_t i = 0; i < list->size(); ++i) {
            FieldReader reader(file, &(*list)[i], FieldReader::ElementPath("skills", i));
            auto skill = std::make_shared<SkillInfo>();
            const bool read = reader.IsObject() && ReadSkill(reader, *skill, executers);
            allRead = allRead && read;
            if (read && skill->monsterType == MonsterType::GENERAL && skill->cost == 0) {
                ++freeGeneral;
            }
            data.skills.push_back(std::move(skill));
        }
        // With any coins at all the free GENERAL skills qualify, whatever the deck.
        if (allRead && freeGeneral < kOfferSlots) {
            top.Error("skills", std::to_string(freeGeneral) +
                                    " free GENERAL skills (cost 0), but an offer needs " +
                                    std::to_string(kOfferSlots) +
                                    " of them to be full with every deck and any coins");
        }
    }

    // The executer templates by name; records that could not be read are left out.
    std::map<std::string, platform::Template> ReadExecuteObjects(FieldReader& top) {
        std::map<std::string, platform::Template> byName;
        const Json* list = top.Array("executeObjects");
        if (list == nullptr) return byName;
        std::map<std::string, size_t> firstUse;
        static constexpr std::array<const char*, 3> flags{
            "burningEffectIncrease", "poisonEffectIncrease", "lightningStrikeIncrease"};
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string path = FieldReader::ElementPath("executeObjects", i);
            FieldReader reader(top.GetFile(), &(*list)[i], path);
            if (!reader.IsObject()) continue;
            ExecuterRecord record;
            bool ok = reader.String("name", record.name);
            if (ok) {
                auto [it, added] = firstUse.emplace(record.name, i);
                if (!added) {
                    reader.Error("name",
                                 FieldReader::Quote(record.name) + " is already used by " +
                                     FieldReader::ElementPath("executeObjects", it->second));
                    ok = false;
                }
            }
            const ExecuterPrefab* prefab = nullptr;
            if (reader.String("component", record.executer)) {
                prefab = ExecuterPrefab::Find(record.executer);
                if (prefab == nullptr) {
                    std::vector<std::string_view> known;
                    for (const ExecuterPrefab& p : ExecuterPrefab::All()) known.push_back(p.name);
                    reader.Error("component", "unknown executer " +
                                                  FieldReader::Quote(record.executer) +
                                                  " (expected " + FieldReader::Listed(known) + ")");
                }
            }
            ok = ok && prefab != nullptr;
            const std::string_view component = prefab ? prefab->name : std::string_view();
            const bool burning = component == "BurningEffectIncreaseExecuter";
            const bool speed = component == "ProductSpeedExecuter";
            bool anyFlag = false;
            for (size_t f = 0; f < flags.size(); ++f) {
                if (!reader.Has(flags[f])) continue;
                if (prefab && !burning) {
                    reader.Error(flags[f],
                                 std::string("only BurningEffectIncreaseExecuter reads it"));
                    ok = false;
                    continue;
                }
                bool& out = f == 0 ? record.burningEffectIncrease
                                   : (f == 1 ? record.poisonEffectIncrease
                                             : record.lightningStrikeIncrease);
                if (!reader.Bool(flags[f], out)) ok = false;
                anyFlag = anyFlag || out;
            }
            if (burning && ok && !anyFlag) {
                reader.Error(
                    "sets none of burningEffectIncrease, poisonEffectIncrease and "
                    "lightningStrikeIncrease: its skill would change nothing");
                ok = false;
            }
            if (speed) {
                ok = reader.Float("speedIncreaseAmount", record.speedIncreaseAmount,
                                  Range::POSITIVE) &&
                     ok;
            } else if (reader.Has("speedIncreaseAmount") && prefab) {
                reader.Error("speedIncreaseAmount", "only ProductSpeedExecuter reads it");
                ok = false;
            }
            if (ok) byName[record.name] = ExecuterPrefab::TemplateFor(record);
        }
        return byName;
    }

    // Answers whether the fields the catalogue checks rely on were read cleanly.
    bool ReadSkill(FieldReader& reader, SkillInfo& skill,
                   const std::map<std::string, platform::Template>& executers) {
        const bool typeRead = reader.Enum("skillType", skill.skillType, ParseSkillType, "SkillType",
                                          allSkillTypes, ToString);
        bool monsterTypeRead = true;
        if (reader.Has("monsterType")) {
            monsterTypeRead = ReadMonsterType(reader, "monsterType", skill.monsterType);
        }
        reader.String("header", skill.header);
        reader.String("description", skill.description, true);
        reader.String("skillSprite", skill.skillSprite);
        const bool costRead = reader.Int("cost", skill.cost, Range::NON_NEGATIVE);
        if (monsterTypeRead && skill.monsterType != MonsterType::GENERAL) {
            notes_.skillTypes.push_back({reader.PathOf("monsterType"), skill.monsterType});
        }

        const bool stat = typeRead && skill.skillType == SkillType::MONSTERSTAT;
        const bool ingame = typeRead && skill.skillType == SkillType::INGAME;
        if (stat) {
            ReadStatType(reader, "statType", skill.statType);
            reader.Float("statAmount", skill.statAmount, Range::POSITIVE);
            if (monsterTypeRead && skill.monsterType == MonsterType::GENERAL) {
                reader.Error(reader.Has("monsterType") ? "monsterType" : "skillType",
                             "a MONSTERSTAT skill raises the card of one monster type, and "
                             "GENERAL has no card (name the type it raises)");
            }
        } else {
            for (const char* key : {"statType", "statAmount"}) {
                if (reader.Has(key) && ingame) {
                    reader.Error(key, "only MONSTERSTAT skills raise a card stat");
                }
            }
        }
        std::string executer;
        if (ingame) {
            // An INGAME skill does all it does through its executer.
            if (reader.String("executeObject", executer)) {
                auto it = executers.find(executer);
                if (it == executers.end()) {
                    reader.Error("executeObject", "no usable executer named " +
                                                      FieldReader::Quote(executer) +
                                                      " in executeObjects");
                } else {
                    skill.executeObject = it->second;
                }
            }
        } else if (reader.Has("executeObject") && stat) {
            reader.Error("executeObject", "only INGAME skills run an executer");
        }
        return typeRead && monsterTypeRead && costRead;
    }

    // ---- references between files

    // Two bodies on the field come no closer than their radii, so a blow that must land from
    // nearer never lands: such a unit walks up to its opponent and stands there. Every kind
    // must reach the widest body it can meet, with a margin for the crowd's pushing.
    template <typename Attacker, typename Opponent, typename Name>
    void CheckReach(const File& file, const char* list, const std::vector<Attacker>& attackers,
                    const std::vector<Opponent>& opponents, Name opponentName) {
        const Opponent* widest = nullptr;
        for (const Opponent& o : opponents) {
            if (!widest || o.radius > widest->radius) widest = &o;
        }
        if (!widest) return;
        for (size_t i = 0; i < attackers.size(); ++i) {
            const Attacker& a = attackers[i];
            // Unread or out-of-range values were reported where they were read.
            if (!(a.radius > 0.0f) || !(a.attackRange > 0.0f)) continue;
            const float needed = a.radius + widest->radius + kReachMargin;
            if (a.attackRange > needed) continue;
            file.Error(FieldReader::ElementPath(list, i) + ".attackRange",
                       FieldReader::Number(a.attackRange) + " does not reach " +
                           opponentName(*widest) + " (radius " +
                           FieldReader::Number(widest->radius) + "): it must be more than " +
                           FieldReader::Number(a.radius) + " + " +
                           FieldReader::Number(widest->radius) + " + " +
                           FieldReader::Number(kReachMargin) + ", both bodies' radii and a margin");
        }
    }

    void CheckAcrossFiles() {
        if (notes_.monstersRead && notes_.enemiesRead) {
            CheckReach(files_[0], "monsters", data.monsters, data.enemies,
                       [](const EnemyRecord& e) {
                           return "the widest enemy " + FieldReader::Quote(e.key);
                       });
            CheckReach(files_[1], "enemies", data.enemies, data.monsters, [](const Monster& m) {
                return "the widest monster " + FieldReader::Quote(m.monsterName);
            });
        }
        if (notes_.enemiesRead) {
            for (const CrossFileNotes::Reference& pending : notes_.waveEnemyKeys) {
                if (notes_.enemyKeys.count(pending.key) == 0) {
                    files_[3].Error(pending.path, "no enemy with key " +
                                                      FieldReader::Quote(pending.key) +
                                                      " in enemies.json");
                }
            }
        }
        if (notes_.monstersRead) {
            for (const CrossFileNotes::Reference& starter : notes_.starterMonsters) {
                bool found = false;
                for (size_t i = 0; i < data.monsters.size(); ++i) {
                    found = found || (notes_.monsterStatus[i].id &&
                                      std::to_string(data.monsters[i].monsterID) == starter.key);
                }
                if (!found) {
                    files_[4].Error(starter.path, "no monster with monsterID " + starter.key +
                                                      " in monsters.json");
                }
            }
        }
        // A skill is offered only while a card of its type is in the deck.
        if (notes_.monstersRead) {
            std::set<MonsterType> types;
            bool allTypesRead = true;
            for (size_t i = 0; i < data.monsters.size(); ++i) {
                allTypesRead = allTypesRead && notes_.monsterStatus[i].type;
                if (notes_.monsterStatus[i].type) types.insert(data.monsters[i].monsterType);
            }
            // A type that could not be read was reported where it was written.
            for (const CrossFileNotes::SkillType& pending : notes_.skillTypes) {
                if (!allTypesRead) break;
                if (types.count(pending.type) != 0) continue;
                files_[5].Error(pending.path,
                                std::string("no monster in monsters.json is of type ") +
                                    ToString(pending.type) + " (the skill could never be offered)");
            }
        }
        // Regeneration stops at the maximum, so a card above it could never be paid for.
        if (notes_.maxEnergyRead) {
            const int maxEnergy = data.tuning.energy.maxEnergy;
            for (size_t i = 0; i < data.monsters.size(); ++i) {
                if (!notes_.monsterStatus[i].energyCost ||
                    data.monsters[i].energyCost <= maxEnergy) {
                    continue;
                }
                files_[0].Error(FieldReader::ElementPath("monsters", i) + ".energyCost",
                                std::to_string(data.monsters[i].energyCost) +
                                    " is above energy.maxEnergy " + std::to_string(maxEnergy) +
                                    " in tuning.json");
            }
        }
    }

    fs::path dir_;
    std::string label_;

    std::array<File, 6> files_;
    CrossFileNotes notes_;
};

}  // namespace

GameData LoadGameData(const std::filesystem::path& dir) {
    Loader loader(dir);
    loader.Run();
    if (!loader.errors.empty()) throw DataError(std::move(loader.errors));
    return std::move(loader.data);
}

std::vector<std::string> ValidateDataDir(const std::filesystem::path& dir) {
    Loader loader(dir);
    loader.Run();
    return std::move(loader.errors);
}

}  // namespace game
