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
#include "data/FieldReader.h"
#include "scene/EffectTemplates.h"
#include "ui/ParticleLook.h"
#include "ui/SoundBank.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using Json = FieldReader::Json;
using Range = FieldReader::Range;
using File = FieldReader::File;

// A currency key equal to a saved key would overwrite that progress.
constexpr auto& savedProgressKeys = SavedKeys::All;
// The only upgrade keys the game creates, resets at the next level and reads.
constexpr auto& upgradeKeys = SavedKeys::UpgradeLevels;

// Packs roll only these tiers; each needs at least one record to draw from.
constexpr std::array<TierType, 3> packTiers{TierType::COMMON, TierType::UNCOMMON, TierType::RARE};

constexpr size_t scriptedLevelCount = 6;
constexpr size_t randomLevelCount = 3;
constexpr int minEarnedCoinAnims = 10;
constexpr int minEarnedEnergyAnims = 11;
// The slots of a skill offer.
constexpr int kOfferSlots = 3;

// How much nearer than touching a melee blow must reach, in metres.
constexpr float kReachMargin = 0.25f;

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// "a, b, c": the names a key may take, for messages.
template <typename Names>
std::string Listed(const Names& names) {
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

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

// Parses one file. A key written twice in one object is reported: the parser would keep
// the later value without a word, which hides copy-and-paste slips.
std::optional<Json> ParseFile(const File& file, const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.Error("", "cannot open file");
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        file.Error("", "cannot read file");
        return std::nullopt;
    }

    struct Frame {
        bool isArray = false;
        size_t index = 0;
        std::string key;
        bool awaitingValue = false;  // a key has been read, its value not yet
        std::set<std::string> keys;
        std::string path;
    };
    std::vector<Frame> stack;
    auto join = [](const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    };
    auto nextPath = [&]() -> std::string {
        if (stack.empty()) return "";
        Frame& top = stack.back();
        if (top.isArray) return FieldReader::ElementPath(top.path, top.index++);
        top.awaitingValue = false;
        return join(top.path, top.key);
    };
    // Where the parser stood when it gave up: the value it was reading.
    auto errorPath = [&]() -> std::string {
        if (stack.empty()) return "";
        const Frame& top = stack.back();
        if (top.isArray) return FieldReader::ElementPath(top.path, top.index);
        return top.awaitingValue ? join(top.path, top.key) : top.path;
    };
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start: {
                Frame frame;
                frame.isArray = event == Json::parse_event_t::array_start;
                frame.path = nextPath();
                stack.push_back(std::move(frame));
                break;
            }
            case Json::parse_event_t::key: {
                Frame& top = stack.back();
                top.key = parsed.get<std::string>();
                top.awaitingValue = true;
                if (!top.keys.insert(top.key).second) {
                    file.Error(join(top.path, top.key),
                               "duplicate field (the later one would silently win)");
                }
                break;
            }
            case Json::parse_event_t::value:
                if (!stack.empty() && stack.back().isArray) ++stack.back().index;
                if (!stack.empty()) stack.back().awaitingValue = false;
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                stack.pop_back();
                break;
        }
        return true;
    };
    // Every kind of JSON error, not only syntax: a number too large for a double
    // ("1e999") is an out-of-range error of the parser, and it names no place by itself.
    try {
        return Json::parse(text, callback);
    } catch (const Json::exception& error) {
        std::string what = error.what();
        const size_t tag = what.find("] ");
        if (tag != std::string::npos) what = what.substr(tag + 2);
        file.Error(errorPath(), what);
        return std::nullopt;
    }
}

bool ReadTierType(FieldReader& reader, std::string_view key, TierType& out) {
    return reader.Enum(key, out, ParseTierType, "TierType", allTierTypes, ToString);
}

bool ReadMonsterType(FieldReader& reader, std::string_view key, MonsterType& out) {
    return reader.Enum(key, out, ParseMonsterType, "MonsterType", allMonsterTypes, ToString);
}

bool ReadStatType(FieldReader& reader, std::string_view key, StatType& out) {
    static constexpr std::array<StatType, 2> statTypes{StatType::HEALTH, StatType::DAMAGE};
    return reader.Enum(key, out, ParseStatType, "StatType", statTypes, ToString);
}

void ReadAnimation(FieldReader reader, AnimationTimings& out) {
    reader.Float("idleClipLength", out.idleClipLength, Range::POSITIVE);
    reader.Float("walkClipLength", out.walkClipLength, Range::POSITIVE);
    const bool clipRead = reader.Float("attackClipLength", out.attackClipLength, Range::POSITIVE);
    const bool hitRead = reader.Float("attackHitTime", out.attackHitTime, Range::POSITIVE);
    reader.Float("deathClipLength", out.deathClipLength, Range::POSITIVE);
    if (clipRead && hitRead && out.attackHitTime > out.attackClipLength) {
        reader.Error("attackHitTime", Number(out.attackHitTime) +
                                          " s is after the end of the attack clip (" +
                                          Number(out.attackClipLength) + " s)");
    }
}

// Tuning shared by monster units and enemies. `rangedRead` is false when the ranged flag
// itself was broken; the projectile fields are then only marked as known.
template <typename Record>
void ReadUnitTuning(FieldReader& reader, Record& record, bool rangedRead) {
    reader.Float("speed", record.speed, Range::POSITIVE);
    reader.Float("fireRate", record.fireRate, Range::POSITIVE);
    if (rangedRead && record.ranged) {
        reader.Float("projectileSpeed", record.projectileSpeed, Range::POSITIVE);
    } else if (reader.Has("projectileSpeed") && rangedRead) {
        reader.Error("projectileSpeed", "only ranged units fire projectiles");
    }
    reader.Float("radius", record.radius, Range::POSITIVE);
    reader.Float("height", record.height, Range::POSITIVE);
    reader.Color("color", record.color);
    ReadAnimation(reader.Object("animation"), record.animation);
}

// What of a monster record was read cleanly; the catalogue checks only trust those fields.
struct MonsterStatus {
    bool id = false;
    bool name = false;
    bool tier = false;
    bool type = false;
    bool energyCost = false;
};

// A reference into another file, checked once every file has been read.
struct PendingReference {
    std::string path;
    std::string key;
};

// The on-attack abilities a monster record may list, by the class each record is.
constexpr std::array<std::string_view, 3> abilityKinds{
    "DoubleAttackAbility", "LifeStealAttackAbility", "LightningAbility"};

// An ability record of monsters.json, with where it was read and whether a monster lists it.
struct AbilityEntry {
    std::string path;
    std::shared_ptr<IAttackAbility> ability;
    bool listed = false;
};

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
        if (std::optional<Json> root = Parse(files_[0])) ReadMonsters(*root, files_[0]);
        if (std::optional<Json> root = Parse(files_[1])) ReadEnemies(*root, files_[1]);
        if (std::optional<Json> root = Parse(files_[2])) ReadTiers(*root, files_[2]);
        if (std::optional<Json> root = Parse(files_[3])) ReadLevels(*root, files_[3]);
        if (std::optional<Json> root = Parse(files_[4])) ReadTuning(*root, files_[4]);
        if (std::optional<Json> root = Parse(files_[5])) ReadSkills(*root, files_[5]);
        CheckAcrossFiles();
    }

    std::vector<std::string> errors;
    GameData data;

  private:
    File FileFor(const char* name) { return File{label_ + "/" + name, &errors}; }

    std::optional<Json> Parse(const File& file) {
        const std::string name = file.label.substr(label_.size() + 1);
        return ParseFile(file, dir_ / name);
    }

    // ---- monsters.json

    void ReadMonsters(const Json& root, const File& file) {
        FieldReader top(file, &root, "");
        if (top.Has("abilities")) ReadAbilities(top);
        const Json* list = top.Array("monsters");
        if (list == nullptr) return;
        monstersRead_ = true;
        for (size_t i = 0; i < list->size(); ++i) {
            FieldReader reader(file, &(*list)[i], FieldReader::ElementPath("monsters", i));
            Monster monster;
            MonsterStatus status;
            if (reader.IsObject()) ReadMonster(reader, monster, status);
            data.monsters.push_back(std::move(monster));
            monsterStatus_.push_back(status);
        }
        CheckCatalogue(file);
        // A record nobody lists is data that changes nothing.
        for (const auto& [key, entry] : abilities_) {
            if (!entry.listed) {
                file.Error(entry.path, "no monster lists " + Quote(key) + " in attackAbilities");
            }
        }
    }

    // The shared ability records, built once here: their counters live as long as the data.
    void ReadAbilities(FieldReader& top) {
        const Json* list = top.Array("abilities");
        if (list == nullptr) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string path = FieldReader::ElementPath("abilities", i);
            FieldReader reader(top.GetFile(), &(*list)[i], path);
            if (!reader.IsObject()) continue;
            std::string key;
            const bool keyRead = reader.String("key", key);
            if (keyRead && abilities_.count(key) != 0) {
                reader.Error("key", Quote(key) + " is already used by " + abilities_[key].path);
            }
            std::shared_ptr<IAttackAbility> ability = ReadAbility(reader);
            if (!keyRead || abilities_.count(key) != 0) continue;
            // Its own faults are reported; the monsters listing it need no word of their own.
            if (!ability) {
                brokenAbilities_.insert(key);
                continue;
            }
            data.attackAbilities.push_back(ability);
            abilities_[key] = AbilityEntry{path, std::move(ability), false};
        }
    }

    std::shared_ptr<IAttackAbility> ReadAbility(FieldReader& reader) {
        std::string kind;
        const bool kindRead = reader.String("ability", kind);
        const bool known =
            std::find(abilityKinds.begin(), abilityKinds.end(), kind) != abilityKinds.end();
        if (kindRead && !known) {
            reader.Error("ability", "unknown ability " + Quote(kind) + " (expected " +
                                        Listed(abilityKinds) + ")");
        }
        // Each kind has its own designer values; the others' are mistakes.
        const bool lifeSteal = kind == "LifeStealAttackAbility";
        const bool lightning = kind == "LightningAbility";
        float healAmount = 0.0f;
        bool valuesRead = true;
        if (lifeSteal) {
            valuesRead = reader.Float("healAmount", healAmount, Range::POSITIVE);
        } else if (reader.Has("healAmount") && known) {
            reader.Error("healAmount", "only a LifeStealAttackAbility heals");
        }
        float range = 0.0f;
        int mask = 0;
        if (lightning) {
            valuesRead = ReadStrike(reader.Object("lightningStrikePrefab"), range, mask);
        } else if (reader.Has("lightningStrikePrefab") && known) {
            reader.Error("lightningStrikePrefab", "only a LightningAbility calls a strike");
        }
        if (!known || !valuesRead) return nullptr;
        if (lifeSteal) return std::make_shared<LifeStealAttackAbility>(healAmount);
        if (lightning) {
            return std::make_shared<LightningAbility>(
                EffectTemplates::LightningStrikeTemplate(range, mask));
        }
        return std::make_shared<DoubleAttackAbility>();
    }

    // The strike's sphere: its radius and the layers it looks at, by name.
    bool ReadStrike(FieldReader reader, float& range, int& mask) {
        bool ok = reader.Float("explosionRange", range, Range::POSITIVE);
        const Json* layers = reader.Array("explosionLayer");
        if (layers == nullptr) return false;
        const std::string path = reader.PathOf("explosionLayer");
        if (layers->empty()) {
            reader.Error("explosionLayer", "a strike that looks at no layer hits nothing");
            return false;
        }
        for (size_t i = 0; i < layers->size(); ++i) {
            const Json& value = (*layers)[i];
            const std::string elementPath = FieldReader::ElementPath(path, i);
            std::optional<int> layer;
            if (value.is_string()) layer = BattleLayers::Find(value.get<std::string>());
            if (!layer) {
                std::vector<std::string_view> names;
                for (const BattleLayers::Named& named : BattleLayers::All()) {
                    names.push_back(named.name);
                }
                const std::string found = value.is_string() ? Quote(value.get<std::string>())
                                                            : FieldReader::KindOf(value);
                reader.GetFile().Error(
                    elementPath, "unknown layer " + found + " (expected " + Listed(names) + ")");
                ok = false;
                continue;
            }
            if ((mask & BattleLayers::Bit(*layer)) != 0) {
                reader.GetFile().Error(elementPath,
                                       Quote(value.get<std::string>()) + " is listed twice");
            }
            mask |= BattleLayers::Bit(*layer);
        }
        return ok;
    }

    // The records a monster lists, in its order.
    void ReadMonsterAbilities(FieldReader& reader, Monster& monster) {
        const Json* list = reader.Array("attackAbilities");
        if (list == nullptr) return;
        const std::string path = reader.PathOf("attackAbilities");
        std::set<std::string> seen;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& value = (*list)[i];
            const std::string elementPath = FieldReader::ElementPath(path, i);
            if (!value.is_string()) {
                reader.GetFile().Error(elementPath, "expected the key of an ability, found " +
                                                        FieldReader::KindOf(value));
                continue;
            }
            const std::string key = value.get<std::string>();
            if (brokenAbilities_.count(key) != 0) continue;
            auto it = abilities_.find(key);
            if (it == abilities_.end()) {
                reader.GetFile().Error(elementPath,
                                       "no ability with key " + Quote(key) + " in abilities");
                continue;
            }
            // Listed twice, it would run twice after every attack and count double.
            if (!seen.insert(key).second) {
                reader.GetFile().Error(elementPath, Quote(key) + " is listed twice");
                continue;
            }
            it->second.listed = true;
            monster.attackAbilities.push_back(it->second.ability);
        }
    }

    void ReadMonster(FieldReader& reader, Monster& monster, MonsterStatus& status) {
        const bool prefabRead = reader.String("monsterPrefab", monster.monsterPrefab);
        status.name = reader.String("monsterName", monster.monsterName);
        status.id = reader.Int("monsterID", monster.monsterID);
        status.tier = ReadTierType(reader, "monsterTier", monster.monsterTier);
        reader.String("monsterIcon", monster.monsterIcon);
        std::vector<bool> tableRead;
        const bool statsRead = ReadStats(reader, monster, tableRead);
        const bool pricesRead = ReadPrices(reader, monster);
        const bool rangedRead = reader.Bool("ranged", monster.ranged);
        if (prefabRead) CheckUnitPrefab(reader, monster, rangedRead);
        reader.String("monsterDescription", monster.monsterDescription, true);
        reader.Float("attackRange", monster.attackRange, Range::POSITIVE);
        status.energyCost = reader.Int("energyCost", monster.energyCost, Range::NON_NEGATIVE);
        reader.String("monsterAbilityDescription", monster.monsterAbilityDescription, true);
        reader.String("monsterAbilitySprite", monster.monsterAbilitySprite, true);
        status.type = ReadMonsterType(reader, "monsterType", monster.monsterType);
        if (status.type && monster.monsterType == MonsterType::GENERAL) {
            reader.Error("monsterType", "GENERAL is reserved for skills that suit every deck");
            status.type = false;
        }
        ReadUnitTuning(reader, monster, rangedRead);
        for (const char* flag : {"projectileToxic", "projectileFire"}) {
            if (!reader.Has(flag)) continue;
            bool& out = std::string_view(flag) == "projectileToxic" ? monster.projectileToxic
                                                                    : monster.projectileFire;
            if (reader.Bool(flag, out) && out && rangedRead && !monster.ranged) {
                reader.Error(flag, "only ranged units fire projectiles");
            }
        }
        if (reader.Has("attackAbilities")) ReadMonsterAbilities(reader, monster);

        // One stat value per level a monster of this record can reach.
        if (statsRead && pricesRead) {
            const size_t levels = std::max<size_t>(1, monster.upgradeCoinValue.size());
            for (size_t j = 0; j < monster.monsterStats.size(); ++j) {
                const size_t amounts = monster.monsterStats[j].amounts.size();
                if (!tableRead[j] || amounts == 0 || amounts >= levels) continue;
                reader.Error(FieldReader::ElementPath("monsterStats", j) + ".amounts",
                             std::to_string(amounts) + " entries, but upgradeCoinValue allows " +
                                 std::to_string(levels) + " levels");
            }
        }
    }

    // The card builds the template monsterPrefab names, while the detail panel tells the
    // player "Ranged" or "Melee" from the ranged flag: the two must agree.
    void CheckUnitPrefab(FieldReader& reader, const Monster& monster, bool rangedRead) {
        const UnitPrefab* prefab = UnitPrefab::Find(monster.monsterPrefab);
        if (prefab == nullptr) {
            std::vector<std::string_view> known;
            for (const UnitPrefab& unit : UnitPrefab::All()) known.push_back(unit.name);
            reader.Error("monsterPrefab", "unknown unit template " + Quote(monster.monsterPrefab) +
                                              " (expected " + Listed(known) + ")");
            return;
        }
        if (!rangedRead || prefab->ranged == monster.ranged) return;
        reader.Error("monsterPrefab",
                     Quote(prefab->name) +
                         (prefab->ranged ? " fires projectiles, but ranged is false"
                                         : " fights in melee, but ranged is true") +
                         " (the detail panel would say " + (monster.ranged ? "Ranged" : "Melee") +
                         ")");
    }

    // Reads monsterStats; answers whether the list itself could be read. `tableRead[j]`
    // tells whether entry j's amounts were read cleanly.
    bool ReadStats(FieldReader& reader, Monster& monster, std::vector<bool>& tableRead) {
        const Json* list = reader.Array("monsterStats");
        if (list == nullptr) return false;
        const std::string listPath = reader.PathOf("monsterStats");
        std::set<StatType> seen;
        bool allTypesRead = true;
        for (size_t j = 0; j < list->size(); ++j) {
            FieldReader entry(reader.GetFile(), &(*list)[j], FieldReader::ElementPath(listPath, j));
            Stat stat;
            const bool typeRead = ReadStatType(entry, "statType", stat.statType);
            allTypesRead = allTypesRead && typeRead;
            if (typeRead && !seen.insert(stat.statType).second) {
                entry.Error("statType", std::string("a second ") + ToString(stat.statType) +
                                            " entry (only the first is ever read)");
            }
            tableRead.push_back(ReadAmounts(entry, stat));
            monster.monsterStats.push_back(std::move(stat));
        }
        if (allTypesRead) {
            for (StatType type : {StatType::HEALTH, StatType::DAMAGE}) {
                if (seen.count(type) == 0) {
                    reader.Error("monsterStats", std::string("no ") + ToString(type) + " entry");
                }
            }
        }
        return true;
    }

    bool ReadAmounts(FieldReader& entry, Stat& stat) {
        const Json* amounts = entry.Array("amounts");
        if (amounts == nullptr) return false;
        const std::string path = entry.PathOf("amounts");
        if (amounts->empty()) {
            entry.Error("amounts", "must not be empty");
            return false;
        }
        bool ok = true;
        for (size_t k = 0; k < amounts->size(); ++k) {
            float value = 0.0f;
            const std::string elementPath = FieldReader::ElementPath(path, k);
            if (!FieldReader::FloatValue(entry.GetFile(), (*amounts)[k], elementPath, value,
                                         Range::POSITIVE)) {
                ok = false;
                continue;
            }
            if (!stat.amounts.empty() && value < stat.amounts.back() && ok) {
                entry.GetFile().Error(elementPath, Number(value) +
                                                       " is below the previous level's " +
                                                       Number(stat.amounts.back()) +
                                                       " (a level-up must not weaken the monster)");
            }
            stat.amounts.push_back(value);
        }
        return ok;
    }

    bool ReadPrices(FieldReader& reader, Monster& monster) {
        const Json* prices = reader.Array("upgradeCoinValue");
        if (prices == nullptr) return false;
        const std::string path = reader.PathOf("upgradeCoinValue");
        bool ok = true;
        for (size_t k = 0; k < prices->size(); ++k) {
            float price = 0.0f;
            const std::string elementPath = FieldReader::ElementPath(path, k);
            if (!FieldReader::FloatValue(reader.GetFile(), (*prices)[k], elementPath, price,
                                         Range::POSITIVE)) {
                ok = false;
                continue;
            }
            if (!monster.upgradeCoinValue.empty() && price <= monster.upgradeCoinValue.back() &&
                ok) {
                reader.GetFile().Error(elementPath, Number(price) +
                                                        " is not above the previous price " +
                                                        Number(monster.upgradeCoinValue.back()) +
                                                        " (prices must grow with the level)");
            }
            monster.upgradeCoinValue.push_back(price);
        }
        return ok;
    }

    void CheckCatalogue(const File& file) {
        const std::vector<Monster>& monsters = data.monsters;
        auto at = [](size_t i) { return FieldReader::ElementPath("monsters", i); };

        std::map<int, size_t> byId;
        std::map<std::pair<std::string, TierType>, size_t> byNameTier;
        std::map<std::string, size_t> lineType;  // first record of each line with a type
        bool allTiersRead = true;
        for (size_t i = 0; i < monsters.size(); ++i) {
            const Monster& monster = monsters[i];
            const MonsterStatus& status = monsterStatus_[i];
            allTiersRead = allTiersRead && status.tier;
            if (status.id) {
                auto [it, added] = byId.emplace(monster.monsterID, i);
                if (!added) {
                    file.Error(at(i) + ".monsterID", "monsterID " +
                                                         std::to_string(monster.monsterID) +
                                                         " is already used by " + at(it->second));
                }
            }
            if (status.name && status.tier) {
                auto [it, added] =
                    byNameTier.emplace(std::make_pair(monster.monsterName, monster.monsterTier), i);
                if (!added) {
                    file.Error(at(i) + ".monsterTier",
                               std::string("a second ") + ToString(monster.monsterTier) +
                                   " record of " + Quote(monster.monsterName) + " (" +
                                   at(it->second) + " is the one every lookup finds)");
                }
            }
            if (status.name && status.type) {
                auto [it, added] = lineType.emplace(monster.monsterName, i);
                const Monster& first = monsters[it->second];
                if (!added && first.monsterType != monster.monsterType) {
                    file.Error(at(i) + ".monsterType", std::string(ToString(monster.monsterType)) +
                                                           ", but " + at(it->second) +
                                                           " of the same line " +
                                                           Quote(monster.monsterName) + " is " +
                                                           ToString(first.monsterType));
                }
            }
        }

        // Merging three monsters yields the next tier of the same line, so every tier below
        // LEGENDARY needs its successor.
        for (size_t i = 0; i < monsters.size(); ++i) {
            const Monster& monster = monsters[i];
            if (!monsterStatus_[i].name || !monsterStatus_[i].tier) continue;
            if (monster.monsterTier == TierType::LEGENDARY) continue;
            const TierType next = monster.GetNextEnumValue();
            if (byNameTier.count({monster.monsterName, next}) == 0) {
                file.Error(at(i) + ".monsterTier", std::string("no ") + ToString(next) +
                                                       " record of " + Quote(monster.monsterName) +
                                                       " to merge into");
            }
        }

        if (allTiersRead) {
            for (TierType tier : packTiers) {
                bool found = false;
                for (const Monster& monster : monsters)
                    found = found || monster.monsterTier == tier;
                if (!found) {
                    file.Error("monsters", std::string("no ") + ToString(tier) +
                                               " record (packs roll COMMON, UNCOMMON and RARE)");
                }
            }
        }
    }

    // ---- enemies.json

    void ReadEnemies(const Json& root, const File& file) {
        FieldReader top(file, &root, "");
        const Json* list = top.Array("enemies");
        if (list == nullptr) return;
        enemiesRead_ = true;
        if (list->empty()) top.Error("enemies", "must not be empty");
        std::map<std::string, size_t> byKey;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string path = FieldReader::ElementPath("enemies", i);
            FieldReader reader(file, &(*list)[i], path);
            EnemyRecord enemy;
            if (reader.IsObject()) {
                if (reader.String("key", enemy.key)) {
                    auto [it, added] = byKey.emplace(enemy.key, i);
                    if (!added) {
                        reader.Error("key", Quote(enemy.key) + " is already used by " +
                                                FieldReader::ElementPath("enemies", it->second));
                    }
                    enemyKeys_.insert(enemy.key);
                }
                reader.String("name", enemy.name);
                reader.Float("health", enemy.health, Range::POSITIVE);
                reader.Float("attackPower", enemy.attackPower, Range::POSITIVE);
                reader.Float("coinValue", enemy.coinValue, Range::NON_NEGATIVE);
                const bool rangedRead = reader.Bool("ranged", enemy.ranged);
                reader.Float("attackRange", enemy.attackRange, Range::POSITIVE);
                ReadUnitTuning(reader, enemy, rangedRead);
            }
            data.enemies.push_back(std::move(enemy));
        }
    }

    // ---- tiers.json

    void ReadTiers(const Json& root, const File& file) {
        FieldReader top(file, &root, "");
        const Json* list = top.Array("tierSettingsList");
        if (list == nullptr) return;
        std::set<TierType> seen;
        bool allTiersRead = true;
        for (size_t i = 0; i < list->size(); ++i) {
            FieldReader reader(file, &(*list)[i], FieldReader::ElementPath("tierSettingsList", i));
            TierSettings settings;
            if (reader.IsObject()) {
                const bool tierRead = ReadTierType(reader, "tierType", settings.tierType);
                allTiersRead = allTiersRead && tierRead;
                if (tierRead && !seen.insert(settings.tierType).second) {
                    reader.Error("tierType", std::string("a second ") +
                                                 ToString(settings.tierType) +
                                                 " set (only the first is ever used)");
                }
                reader.Color("monsterSelectionPanelBackgroundColor",
                             settings.monsterSelectionPanelBackgroundColor);
                reader.Color("monsterSelectionPanelBackgroundGlowColor",
                             settings.monsterSelectionPanelBackgroundGlowColor);
                reader.Color("monsterSelectionPanelMonsterSlotBackgroundColor",
                             settings.monsterSelectionPanelMonsterSlotBackgroundColor);
                reader.Color("monsterSelectionPanelMonsterSlotCornerColor",
                             settings.monsterSelectionPanelMonsterSlotCornerColor);
                reader.Color("monsterSelectionPanelMonsterSlotLightColor",
                             settings.monsterSelectionPanelMonsterSlotLightColor);
                reader.Color("monsterSelectionPanelMonsterSlotGlowColor",
                             settings.monsterSelectionPanelMonsterSlotGlowColor);
            } else {
                allTiersRead = false;
            }
            data.tierColors.tierSettingsList.push_back(settings);
        }
        if (!allTiersRead) return;
        for (TierType tier : allTierTypes) {
            if (seen.count(tier) == 0) {
                top.Error("tierSettingsList", std::string("no colours for ") + ToString(tier));
            }
        }
    }

    // ---- levels.json

    void ReadLevels(const Json& root, const File& file) {
        FieldReader top(file, &root, "");
        ReadLevelList(top, "levels", scriptedLevelCount, "scripted", data.levels);
        ReadLevelList(top, "randomLevels", randomLevelCount, "random", data.randomLevels);
        FieldReader test = top.Object("testLevel");
        if (test.IsObject()) ReadLevel(test, data.testLevel);
        if (top.Has("testEnabled")) top.Bool("testEnabled", data.testEnabled);
    }

    void ReadLevelList(FieldReader& top, const char* key, size_t expected, const char* kind,
                       std::vector<LevelRecord>& out) {
        const Json* list = top.Array(key);
        if (list == nullptr) return;
        if (list->size() != expected) {
            top.Error(key, "expected " + std::to_string(expected) + " " + kind + " levels, found " +
                               std::to_string(list->size()));
        }
        for (size_t i = 0; i < list->size(); ++i) {
            FieldReader reader(top.GetFile(), &(*list)[i], FieldReader::ElementPath(key, i));
            LevelRecord level;
            if (reader.IsObject()) ReadLevel(reader, level);
            out.push_back(std::move(level));
        }
    }

    void ReadLevel(FieldReader& reader, LevelRecord& level) {
        if (const Json* waves = reader.Array("waves")) {
            if (waves->empty()) reader.Error("waves", "a level needs at least one wave");
            for (size_t w = 0; w < waves->size(); ++w) {
                FieldReader wave(reader.GetFile(), &(*waves)[w],
                                 FieldReader::ElementPath(reader.PathOf("waves"), w));
                WaveConfig config;
                if (wave.IsObject()) ReadWave(wave, config);
                level.waves.push_back(std::move(config));
            }
        }
        reader.String("levelName", level.levelName);
    }

    void ReadWave(FieldReader& wave, WaveConfig& config) {
        wave.Float("spawnInterval", config.spawnInterval, Range::POSITIVE);
        const Json* groups = wave.Array("enemies");
        if (groups == nullptr) return;
        if (groups->empty()) wave.Error("enemies", "a wave needs at least one enemy group");
        for (size_t g = 0; g < groups->size(); ++g) {
            FieldReader group(wave.GetFile(), &(*groups)[g],
                              FieldReader::ElementPath(wave.PathOf("enemies"), g));
            EnemyType type;
            if (group.IsObject()) {
                if (group.String("enemyKey", type.enemyKey)) {
                    pendingEnemyKeys_.push_back({group.PathOf("enemyKey"), type.enemyKey});
                }
                group.Int("count", type.count, Range::POSITIVE);
            }
            config.enemies.push_back(std::move(type));
        }
    }

    // ---- tuning.json

    void ReadTuning(const Json& root, const File& file) {
        FieldReader top(file, &root, "");
        Tuning& tuning = data.tuning;
        ReadCurrencies(top.Object("currencies"), tuning.currencies);
        {
            FieldReader energy = top.Object("energy");
            energy.Int("startingEnergy", tuning.energy.startingEnergy, Range::NON_NEGATIVE);
            maxEnergyRead_ = energy.Int("maxEnergy", tuning.energy.maxEnergy, Range::POSITIVE);
            energy.Float("energyRegenSpeedMultiplier", tuning.energy.energyRegenSpeedMultiplier,
                         Range::POSITIVE);
        }
        ReadUpgrades(top.Object("upgrades"), tuning.upgrades);
        {
            FieldReader results = top.Object("results");
            FieldReader victory = results.Object("victoryPanel");
            victory.Int("baseGemGained", tuning.results.victoryPanel.baseGemGained,
                        Range::NON_NEGATIVE);
            // The coins are divided by this rate, so 0 would credit infinite gems.
            victory.Float("howMuchCoinConvertToGem",
                          tuning.results.victoryPanel.howMuchCoinConvertToGem, Range::POSITIVE);
            FieldReader lose = results.Object("losePanel");
            lose.Int("baseGemGained", tuning.results.losePanel.baseGemGained, Range::NON_NEGATIVE);
        }
        {
            FieldReader starters = top.Object("starterMonsters");
            for (const char* key : {"firstToAddMonster", "secondToAddMonster"}) {
                int& id = std::string_view(key) == "firstToAddMonster"
                              ? tuning.starterMonsters.firstToAddMonster
                              : tuning.starterMonsters.secondToAddMonster;
                if (starters.Int(key, id)) {
                    pendingStarters_.push_back({starters.PathOf(key), std::to_string(id)});
                }
            }
        }
        {
            FieldReader effects = top.Object("effects");
            effects.Float("burningDamage", tuning.effects.burningDamage, Range::POSITIVE);
            effects.Float("poisonDamage", tuning.effects.poisonDamage, Range::POSITIVE);
            effects.Float("lightningDamage", tuning.effects.lightningDamage, Range::POSITIVE);
        }
        {
            FieldReader packs = top.Object("packs");
            packs.Int("newMonsterStartingPrice", tuning.packs.newMonsterStartingPrice,
                      Range::NON_NEGATIVE);
            packs.Int("newMonsterPriceIncreaseValue", tuning.packs.newMonsterPriceIncreaseValue,
                      Range::NON_NEGATIVE);
        }
        {
            FieldReader reward = top.Object("reward");
            reward.String("newMonsterText", tuning.reward.newMonsterText);
        }
        {
            FieldReader audio = top.Object("audio");
            const std::string& key = tuning.audio.cardPurchaseSound;
            if (audio.String("cardPurchaseSound", tuning.audio.cardPurchaseSound) &&
                !SoundBank::Has(key)) {
                audio.Error("cardPurchaseSound", "unknown sound " + Quote(key) + " (expected " +
                                                     Listed(SoundBank::Keys()) + ")");
            }
        }
        ReadPools(top.Object("pools"), tuning.pools);
        ReadField(top.Object("field"), tuning.field);
        CheckPreferenceKeys(file);
    }

    void ReadCurrencies(FieldReader reader, Tuning::Currencies& out) {
        FieldReader money = reader.Object("money");
        moneyKeyRead_ = money.String("currencyName", out.money.currencyName);
        FieldReader gem = reader.Object("gem");
        gemKeyRead_ = gem.String("currencyName", out.gem.currencyName);
    }

    void ReadUpgrades(FieldReader reader, Tuning::Upgrades& out) {
        reader.Float("energyUpgradePerIncreaseValue", out.energyUpgradePerIncreaseValue,
                     Range::NON_NEGATIVE);
        reader.Float("startingCoinUpgradePerIncreaseValue", out.startingCoinUpgradePerIncreaseValue,
                     Range::NON_NEGATIVE);
        // The coins are the castle's life: a battle that starts at 0 falls at the first hit.
        reader.Float("startingCoinUpgradeStartingValue", out.startingCoinUpgradeStartingValue,
                     Range::POSITIVE);
        reader.Float("incomeUpgradePerIncreaseValue", out.incomeUpgradePerIncreaseValue,
                     Range::NON_NEGATIVE);
        reader.Float("movementUpgradePerIncreaseValue", out.movementUpgradePerIncreaseValue,
                     Range::NON_NEGATIVE);
        const Json* buttons = reader.Array("upgradeButtons");
        if (buttons == nullptr) return;
        const std::string listPath = reader.PathOf("upgradeButtons");
        std::map<std::string, size_t> byKey;
        bool allKeysRead = true;
        for (size_t i = 0; i < buttons->size(); ++i) {
            const std::string path = FieldReader::ElementPath(listPath, i);
            FieldReader button(reader.GetFile(), &(*buttons)[i], path);
            Tuning::UpgradeButton record;
            if (button.IsObject()) {
                bool keyRead = button.String("valueString", record.valueString);
                if (keyRead && !IsUpgradeKey(record.valueString)) {
                    button.Error("valueString",
                                 Quote(record.valueString) +
                                     " is not one of energy, startGold, income, movement");
                    keyRead = false;
                }
                if (keyRead) {
                    auto [it, added] = byKey.emplace(record.valueString, i);
                    if (!added) {
                        button.Error("valueString",
                                     Quote(record.valueString) + " is already the key of " +
                                         FieldReader::ElementPath(listPath, it->second));
                    }
                }
                allKeysRead = allKeysRead && keyRead;
                button.Int("upgradeStartingCost", record.upgradeStartingCost, Range::NON_NEGATIVE);
                button.Int("upgradeIncreaseCost", record.upgradeIncreaseCost, Range::NON_NEGATIVE);
                button.String("displayName", record.displayName);
                button.String("description", record.description, true);
            } else {
                allKeysRead = false;
            }
            out.upgradeButtons.push_back(std::move(record));
        }
        if (!allKeysRead) return;
        for (const char* key : upgradeKeys) {
            if (byKey.count(key) == 0) {
                reader.Error("upgradeButtons", std::string("no button for ") + Quote(key));
            }
        }
    }

    static bool IsUpgradeKey(std::string_view key) {
        for (const char* upgradeKey : upgradeKeys) {
            if (key == upgradeKey) return true;
        }
        return false;
    }

    void CheckPreferenceKeys(const File& file) {
        const Tuning::Currencies& currencies = data.tuning.currencies;
        auto check = [&](const std::string& key, const char* path) {
            for (const char* saved : savedProgressKeys) {
                if (key == saved) {
                    file.Error(path, Quote(key) + " is already a saved progress key");
                    return;
                }
            }
        };
        if (moneyKeyRead_) check(currencies.money.currencyName, "currencies.money.currencyName");
        if (gemKeyRead_) check(currencies.gem.currencyName, "currencies.gem.currencyName");
        if (moneyKeyRead_ && gemKeyRead_ &&
            currencies.money.currencyName == currencies.gem.currencyName) {
            file.Error("currencies.gem.currencyName",
                       Quote(currencies.gem.currencyName) + " is the money currency's key too");
        }
    }

    void ReadPools(FieldReader reader, Tuning::Pools& out) {
        if (const Json* pools = reader.Array("particlePools")) {
            const std::string listPath = reader.PathOf("particlePools");
            std::set<ParticleType> seen;
            bool allTypesRead = true;
            for (size_t i = 0; i < pools->size(); ++i) {
                FieldReader pool(reader.GetFile(), &(*pools)[i],
                                 FieldReader::ElementPath(listPath, i));
                Tuning::ParticlePool record;
                const bool typeRead =
                    pool.IsObject() &&
                    pool.Enum("particleType", record.particleType, ParseParticleType,
                              "ParticleType", allParticleTypes, ToString);
                allTypesRead = allTypesRead && typeRead;
                if (typeRead && !seen.insert(record.particleType).second) {
                    pool.Error("particleType", std::string("a second ") +
                                                   ToString(record.particleType) +
                                                   " pool (only the first is ever used)");
                }
                if (pool.String("particleGameobject", record.particleGameobject) &&
                    !ParticleLook::Find(record.particleGameobject)) {
                    std::vector<std::string_view> known;
                    for (const ParticleLook& look : ParticleLook::All()) known.push_back(look.key);
                    pool.Error("particleGameobject", "unknown particle look " +
                                                         Quote(record.particleGameobject) +
                                                         " (expected " + Listed(known) + ")");
                }
                pool.Float("lifeTime", record.lifeTime, Range::POSITIVE);
                pool.Int("particlePoolSize", record.particlePoolSize, Range::POSITIVE);
                out.particlePools.push_back(std::move(record));
            }
            if (allTypesRead) {
                for (ParticleType type : allParticleTypes) {
                    if (seen.count(type) == 0) {
                        reader.Error("particlePools",
                                     std::string("no ") + ToString(type) + " pool");
                    }
                }
            }
        }
        // The pop-ups are taken in a fixed cycle of 10 and 11 entries.
        if (reader.Int("earnedCoinAnimCount", out.earnedCoinAnimCount) &&
            out.earnedCoinAnimCount < minEarnedCoinAnims) {
            reader.Error("earnedCoinAnimCount",
                         "must be at least 10, found " + std::to_string(out.earnedCoinAnimCount));
        }
        if (reader.Int("earnedEnergyAnimCount", out.earnedEnergyAnimCount) &&
            out.earnedEnergyAnimCount < minEarnedEnergyAnims) {
            reader.Error("earnedEnergyAnimCount",
                         "must be at least 11, found " + std::to_string(out.earnedEnergyAnimCount));
        }
    }

    void ReadBox(FieldReader reader, Tuning::Box& out, bool& read) {
        const bool centerRead = reader.Vec3("center", out.center);
        bool sizeRead = reader.Vec3("size", out.size);
        if (sizeRead && (out.size.x <= 0.0f || out.size.y <= 0.0f || out.size.z <= 0.0f)) {
            reader.Error("size", "every extent must be greater than 0");
            sizeRead = false;
        }
        read = centerRead && sizeRead;
    }

    void ReadField(FieldReader reader, Tuning::Field& field) {
        bool laneRead = false;
        {
            FieldReader lane = reader.Object("lane");
            const bool widthRead = lane.Float("width", field.lane.width, Range::POSITIVE);
            const bool startRead = lane.Float("startZ", field.lane.startZ);
            const bool endRead = lane.Float("endZ", field.lane.endZ);
            if (startRead && endRead && field.lane.endZ <= field.lane.startZ) {
                lane.Error("endZ", "must be greater than startZ (the lane runs along +z)");
            } else {
                laneRead = widthRead && startRead && endRead;
            }
        }
        const Tuning::Lane& lane = field.lane;
        auto onLane = [&](float x, float z) {
            return x >= -lane.width * 0.5f && x <= lane.width * 0.5f && z >= lane.startZ &&
                   z <= lane.endZ;
        };

        bool deploymentRead = false;
        {
            FieldReader deployment = reader.Object("deployment");
            const bool zRead = deployment.Float("z", field.deployment.z);
            const bool minRead = deployment.Float("minX", field.deployment.minX);
            const bool maxRead = deployment.Float("maxX", field.deployment.maxX);
            deploymentRead = zRead && minRead && maxRead;
            if (deploymentRead && field.deployment.minX > field.deployment.maxX) {
                deployment.Error("maxX", "must not be below minX");
                deploymentRead = false;
            }
            if (deploymentRead && laneRead &&
                !(onLane(field.deployment.minX, field.deployment.z) &&
                  onLane(field.deployment.maxX, field.deployment.z))) {
                deployment.Error("the deployment line leaves the lane");
            }
        }
        {
            FieldReader spawn = reader.Object("enemySpawn");
            Tuning::SpawnArea& area = field.enemySpawn;
            const bool minXRead = spawn.Float("minX", area.minX);
            const bool maxXRead = spawn.Float("maxX", area.maxX);
            const bool minZRead = spawn.Float("minZ", area.minZ);
            const bool maxZRead = spawn.Float("maxZ", area.maxZ);
            bool read = minXRead && maxXRead && minZRead && maxZRead;
            if (read && (area.minX > area.maxX || area.minZ > area.maxZ)) {
                spawn.Error("minimum above maximum");
                read = false;
            }
            if (read && laneRead &&
                !(onLane(area.minX, area.minZ) && onLane(area.maxX, area.maxZ))) {
                spawn.Error("the spawn area leaves the lane");
            }
            if (read && deploymentRead && area.minZ <= field.deployment.z) {
                spawn.Error("minZ", "must lie beyond the deployment line (enemies come from +z)");
            }
        }
        bool adderRead = false;
        ReadBox(reader.Object("monsterAdder"), field.monsterAdder, adderRead);
        if (adderRead && deploymentRead) {
            const glm::vec3 left{field.deployment.minX, 0.0f, field.deployment.z};
            const glm::vec3 right{field.deployment.maxX, 0.0f, field.deployment.z};
            if (!field.monsterAdder.Contains(left) || !field.monsterAdder.Contains(right)) {
                reader.Error("monsterAdder",
                             "does not hold the whole deployment line (units placed outside "
                             "it never become targets)");
            }
        }
        bool wallRead = false;
        ReadBox(reader.Object("energyWall"), field.energyWall, wallRead);
        if (wallRead && deploymentRead) {
            const Tuning::Box& wall = field.energyWall;
            const glm::vec3 half = wall.size * 0.5f;
            const bool zInside = std::abs(field.deployment.z - wall.center.z) <= half.z;
            const bool yInside = std::abs(wall.center.y) <= half.y;
            const bool xOverlap = field.deployment.maxX >= wall.center.x - half.x &&
                                  field.deployment.minX <= wall.center.x + half.x;
            if (zInside && yInside && xOverlap) {
                reader.Error("energyWall",
                             "overlaps the deployment line (units would vanish where they are "
                             "placed)");
            }
            if (wall.center.z - half.z <= field.enemySpawn.maxZ) {
                reader.Error("energyWall",
                             "stands in front of the end of the enemy spawn area (units going "
                             "for enemies at their spawn would vanish and the battle never "
                             "ends)");
            }
        }
        {
            FieldReader castle = reader.Object("castle");
            if (castle.Vec3("position", field.castle.position) && deploymentRead &&
                field.castle.position.z >= field.deployment.z) {
                castle.Error("position", "the castle must stand behind the deployment line");
            }
            castle.Float("proxyRadius", field.castle.proxyRadius, Range::POSITIVE);
            if (const Json* proxies = castle.Array("proxies")) {
                const std::string listPath = castle.PathOf("proxies");
                if (proxies->empty()) castle.Error("proxies", "enemies need at least one proxy");
                for (size_t i = 0; i < proxies->size(); ++i) {
                    const std::string path = FieldReader::ElementPath(listPath, i);
                    const Json& value = (*proxies)[i];
                    glm::vec3 proxy{0.0f};
                    bool ok = value.is_array() && value.size() == 3;
                    if (!ok) {
                        castle.GetFile().Error(path,
                                               "expected an array of 3 numbers [x, y, z], found " +
                                                   FieldReader::KindOf(value));
                    }
                    for (size_t c = 0; ok && c < 3; ++c) {
                        ok = FieldReader::FloatValue(castle.GetFile(), value[c],
                                                     FieldReader::ElementPath(path, c), proxy[c]);
                    }
                    if (ok && laneRead && !onLane(proxy.x, proxy.z)) {
                        castle.GetFile().Error(path,
                                               "outside the lane (enemies could not reach it)");
                    }
                    field.castle.proxies.push_back(proxy);
                }
            }
        }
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
                                 Quote(record.name) + " is already used by " +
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
                    reader.Error("component", "unknown executer " + Quote(record.executer) +
                                                  " (expected " + Listed(known) + ")");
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
            pendingSkillTypes_.push_back({reader.PathOf("monsterType"), skill.monsterType});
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
                    reader.Error("executeObject", "no usable executer named " + Quote(executer) +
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
                       Number(a.attackRange) + " does not reach " + opponentName(*widest) +
                           " (radius " + Number(widest->radius) + "): it must be more than " +
                           Number(a.radius) + " + " + Number(widest->radius) + " + " +
                           Number(kReachMargin) + ", both bodies' radii and a margin");
        }
    }

    void CheckAcrossFiles() {
        if (monstersRead_ && enemiesRead_) {
            CheckReach(files_[0], "monsters", data.monsters, data.enemies,
                       [](const EnemyRecord& e) { return "the widest enemy " + Quote(e.key); });
            CheckReach(files_[1], "enemies", data.enemies, data.monsters, [](const Monster& m) {
                return "the widest monster " + Quote(m.monsterName);
            });
        }
        if (enemiesRead_) {
            for (const PendingReference& pending : pendingEnemyKeys_) {
                if (enemyKeys_.count(pending.key) == 0) {
                    files_[3].Error(pending.path,
                                    "no enemy with key " + Quote(pending.key) + " in enemies.json");
                }
            }
        }
        if (monstersRead_) {
            for (const PendingReference& starter : pendingStarters_) {
                bool found = false;
                for (size_t i = 0; i < data.monsters.size(); ++i) {
                    found = found || (monsterStatus_[i].id &&
                                      std::to_string(data.monsters[i].monsterID) == starter.key);
                }
                if (!found) {
                    files_[4].Error(starter.path, "no monster with monsterID " + starter.key +
                                                      " in monsters.json");
                }
            }
        }
        // A skill is offered only while a card of its type is in the deck.
        if (monstersRead_) {
            std::set<MonsterType> types;
            bool allTypesRead = true;
            for (size_t i = 0; i < data.monsters.size(); ++i) {
                allTypesRead = allTypesRead && monsterStatus_[i].type;
                if (monsterStatus_[i].type) types.insert(data.monsters[i].monsterType);
            }
            // A type that could not be read was reported where it was written.
            for (const PendingSkillType& pending : pendingSkillTypes_) {
                if (!allTypesRead) break;
                if (types.count(pending.type) != 0) continue;
                files_[5].Error(pending.path,
                                std::string("no monster in monsters.json is of type ") +
                                    ToString(pending.type) + " (the skill could never be offered)");
            }
        }
        // Regeneration stops at the maximum, so a card above it could never be paid for.
        if (maxEnergyRead_) {
            const int maxEnergy = data.tuning.energy.maxEnergy;
            for (size_t i = 0; i < data.monsters.size(); ++i) {
                if (!monsterStatus_[i].energyCost || data.monsters[i].energyCost <= maxEnergy) {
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
    // A skill whose monster type waits for the monster catalogue.
    struct PendingSkillType {
        std::string path;
        MonsterType type = MonsterType::GENERAL;
    };

    std::array<File, 6> files_;
    std::vector<MonsterStatus> monsterStatus_;
    std::map<std::string, AbilityEntry> abilities_;
    std::set<std::string> brokenAbilities_;
    std::set<std::string> enemyKeys_;
    std::vector<PendingReference> pendingEnemyKeys_;
    std::vector<PendingReference> pendingStarters_;
    std::vector<PendingSkillType> pendingSkillTypes_;
    bool monstersRead_ = false;
    bool enemiesRead_ = false;
    bool maxEnergyRead_ = false;
    bool moneyKeyRead_ = false;
    bool gemKeyRead_ = false;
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
