/*
 * Reads the monster catalogue in two stages: first each record by itself, then the rules that span
 * records. Along with each monster goes a Status telling which of its fields were read cleanly,
 * and the later checks consult it so that a default value left by a failed read causes no
 * follow-up errors. The catalogue checks fill maps from id, name and tier, and name to record
 * index; the merge check depends on the name and tier map being complete.
 */
#include "data/MonsterFileReader.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "battle/UnitPrefab.h"

namespace game {

namespace {

// Packs roll only these tiers; each needs at least one record to draw from.
constexpr std::array<TierType, 3> packTiers{TierType::COMMON, TierType::UNCOMMON, TierType::RARE};

std::string At(size_t i) { return FieldReader::ElementPath("monsters", i); }

}  // namespace

MonsterFileReader::MonsterFileReader(File file, GameData& data, CrossFileNotes& notes)
    : UnitFileReader(std::move(file), data, notes), abilities_(data.attackAbilities) {}

void MonsterFileReader::Read(const Json& root) {
    FieldReader top(file_, &root, "");
    // Ability records are read ahead of the monsters that list them, and ReportUnlisted waits
    // until the last monster has been through ReadListed.
    if (top.Has("abilities")) abilities_.ReadRecords(top);
    const Json* list = top.Array("monsters");
    if (list == nullptr) return;
    // Set as soon as the list exists, even if single records in it turn out faulty.
    notes_.monstersRead = true;
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader reader = top.Element("monsters", *list, i);
        Monster monster;
        Status status;
        if (reader.IsObject()) ReadMonster(reader, monster, status);
        // Pushed even when the entry was no object, so that index i means the same record in the
        // file, in data_.monsters and in notes_.monsterStatus. The checks below rely on that for
        // their paths.
        data_.monsters.push_back(std::move(monster));
        notes_.monsterStatus.push_back(status);
    }
    CheckCatalogue();
    abilities_.ReportUnlisted(file_);
}

void MonsterFileReader::ReadMonster(FieldReader& reader, Monster& monster, Status& status) {
    const bool prefabRead = reader.String("monsterPrefab", monster.monsterPrefab);
    status.name = reader.String("monsterName", monster.monsterName);
    status.id = reader.Int("monsterID", monster.monsterID);
    status.tier = ReadTierType(reader, "monsterTier", monster.monsterTier);
    reader.String("monsterIcon", monster.monsterIcon);
    std::vector<bool> tableRead;
    const bool statsRead = ReadStats(reader, monster, tableRead);
    const bool pricesRead = ReadPrices(reader, monster);
    const bool rangedRead = reader.Bool("ranged", monster.ranged);
    // Runs only with a prefab name that was read; rangedRead goes along because the ranged flag
    // may still hold its default.
    if (prefabRead) CheckUnitPrefab(reader, monster, rangedRead);
    reader.String("monsterDescription", monster.monsterDescription, true);
    reader.Float("attackRange", monster.attackRange, Range::POSITIVE);
    status.energyCost = reader.Int("energyCost", monster.energyCost, Range::NON_NEGATIVE);
    reader.String("monsterAbilityDescription", monster.monsterAbilityDescription, true);
    reader.String("monsterAbilitySprite", monster.monsterAbilitySprite, true);
    status.type = ReadMonsterType(reader, "monsterType", monster.monsterType);
    if (status.type && monster.monsterType == MonsterType::GENERAL) {
        reader.Error("monsterType", "GENERAL is reserved for skills that suit every deck");
        // Marked as unread so that CheckLineType does not measure the rest of the line against a
        // type that is not allowed.
        status.type = false;
    }
    ReadUnitTuning(reader, monster, rangedRead);
    ReadProjectileFlags(reader, monster, rangedRead);
    if (reader.Has("attackAbilities")) abilities_.ReadListed(reader, monster);
    // A price or stat list with dropped entries is shorter than in the file, so comparing lengths
    // would report a fault that is not there.
    if (statsRead && pricesRead) CheckLevels(reader, monster, tableRead);
}

void MonsterFileReader::ReadProjectileFlags(FieldReader& reader, Monster& monster,
                                            bool rangedRead) {
    for (const char* flag : {"projectileToxic", "projectileFire"}) {
        if (!reader.Has(flag)) continue;
        bool& out = std::string_view(flag) == "projectileToxic" ? monster.projectileToxic
                                                                : monster.projectileFire;
        // Only a flag set to true can clash; false is accepted on melee units. If ranged itself
        // could not be read, the clash cannot be judged.
        if (reader.Bool(flag, out) && out && rangedRead && !monster.ranged) {
            reader.Error(flag, "only ranged units fire projectiles");
        }
    }
}

// The card builds the template monsterPrefab names, while the detail panel tells the player
// "Ranged" or "Melee" from the ranged flag: the two must agree.
void MonsterFileReader::CheckUnitPrefab(FieldReader& reader, const Monster& monster,
                                        bool rangedRead) {
    const UnitPrefab* prefab = UnitPrefab::Find(monster.monsterPrefab);
    if (prefab == nullptr) {
        reader.Error(
            "monsterPrefab",
            FieldReader::Unknown("unit template", FieldReader::Quote(monster.monsterPrefab),
                                 UnitPrefab::All(), &UnitPrefab::name));
        return;
    }
    if (!rangedRead || prefab->ranged == monster.ranged) return;
    reader.Error("monsterPrefab", FieldReader::Quote(prefab->name) +
                                      (prefab->ranged ? " fires projectiles, but ranged is false"
                                                      : " fights in melee, but ranged is true") +
                                      " (the detail panel would say " +
                                      (monster.ranged ? "Ranged" : "Melee") + ")");
}

// Answers only whether the list was there, not whether its entries were good. That finer result is
// in tableRead, which gets one flag for each entry pushed to monsterStats, in the same order, for
// CheckLevels to use.
bool MonsterFileReader::ReadStats(FieldReader& reader, Monster& monster,
                                  std::vector<bool>& tableRead) {
    const Json* list = reader.Array("monsterStats");
    if (list == nullptr) return false;
    std::set<StatType> seen;
    bool allTypesRead = true;
    for (size_t j = 0; j < list->size(); ++j) {
        FieldReader entry = reader.Element("monsterStats", *list, j);
        Stat stat;
        const bool typeRead = ReadStatType(entry, "statType", stat.statType);
        allTypesRead = allTypesRead && typeRead;
        // The repeated entry is still stored below, which keeps the positions in monsterStats
        // equal to those in the file.
        if (typeRead && !seen.insert(stat.statType).second) {
            entry.Error("statType", std::string("a second ") + ToString(stat.statType) +
                                        " entry (only the first is ever read)");
        }
        tableRead.push_back(ReadAmounts(entry, stat));
        monster.monsterStats.push_back(std::move(stat));
    }
    // An entry whose type could not be read might be the HEALTH or DAMAGE one, so nothing is said
    // about missing types in that case.
    if (!allTypesRead) return true;
    for (StatType type : {StatType::HEALTH, StatType::DAMAGE}) {
        if (seen.count(type) == 0) {
            reader.Error("monsterStats", std::string("no ") + ToString(type) + " entry");
        }
    }
    return true;
}

bool MonsterFileReader::ReadAmounts(FieldReader& entry, Stat& stat) {
    // Equal neighbours are allowed, so 10, 10, 12 passes while 10, 9 is faulted. At least one
    // amount is required.
    static constexpr FieldReader::ListRule rule{Range::POSITIVE, false, false,
                                                " is below the previous level's ",
                                                "(a level-up must not weaken the monster)"};
    return entry.FloatList("amounts", stat.amounts, rule);
}

bool MonsterFileReader::ReadPrices(FieldReader& reader, Monster& monster) {
    // Unlike stat amounts, prices must strictly rise, and an empty list is accepted for a monster
    // without upgrades.
    static constexpr FieldReader::ListRule rule{Range::POSITIVE, true, true,
                                                " is not above the previous price ",
                                                "(prices must grow with the level)"};
    return reader.FloatList("upgradeCoinValue", monster.upgradeCoinValue, rule);
}

void MonsterFileReader::CheckLevels(FieldReader& reader, const Monster& monster,
                                    const std::vector<bool>& tableRead) {
    // One level for each price, and at least one level when there are no prices. With 5 prices, a
    // table of 3 amounts is reported as too short by the check below, while 5 or more pass.
    const size_t levels = std::max<size_t>(1, monster.upgradeCoinValue.size());
    for (size_t j = 0; j < monster.monsterStats.size(); ++j) {
        const size_t amounts = monster.monsterStats[j].amounts.size();
        if (!tableRead[j] || amounts == 0 || amounts >= levels) continue;
        // The key is itself a small path; the reader puts its own in front, giving for example
        // "monsters[4].monsterStats[1].amounts".
        reader.Error(FieldReader::ElementPath("monsterStats", j) + ".amounts",
                     std::to_string(amounts) + " entries, but upgradeCoinValue allows " +
                         std::to_string(levels) + " levels");
    }
}

void MonsterFileReader::CheckCatalogue() {
    for (size_t i = 0; i < data_.monsters.size(); ++i) {
        CheckUniqueId(i);
        CheckUniqueNameAndTier(i);
        CheckLineType(i);
    }
    // Needs a loop of its own: a successor may stand later in the file than the monster that
    // merges into it, so every name and tier must be in byNameTier_ first.
    for (size_t i = 0; i < data_.monsters.size(); ++i) CheckMergeSuccessor(i);
    CheckPackTiers();
}

void MonsterFileReader::CheckUniqueId(size_t i) {
    const Monster& monster = data_.monsters[i];
    if (!notes_.monsterStatus[i].id) return;
    // When the id is taken, emplace leaves the map alone and returns the existing entry, so each
    // later duplicate is reported against the first record that used the id.
    auto [it, added] = byId_.emplace(monster.monsterID, i);
    if (added) return;
    file_.Error(At(i) + ".monsterID", "monsterID " + std::to_string(monster.monsterID) +
                                          " is already used by " + At(it->second));
}

void MonsterFileReader::CheckUniqueNameAndTier(size_t i) {
    const Monster& monster = data_.monsters[i];
    const Status& status = notes_.monsterStatus[i];
    if (!status.name || !status.tier) return;
    auto [it, added] =
        byNameTier_.emplace(std::make_pair(monster.monsterName, monster.monsterTier), i);
    if (added) return;
    file_.Error(At(i) + ".monsterTier", std::string("a second ") + ToString(monster.monsterTier) +
                                            " record of " +
                                            FieldReader::Quote(monster.monsterName) + " (" +
                                            At(it->second) + " is the one every lookup finds)");
}

void MonsterFileReader::CheckLineType(size_t i) {
    const Monster& monster = data_.monsters[i];
    const Status& status = notes_.monsterStatus[i];
    if (!status.name || !status.type) return;
    // The first record of a name with a readable type sets the type for the line, and later ones
    // are compared with it and not with their neighbour. If the first differs from two others,
    // both of those are reported.
    auto [it, added] = lineType_.emplace(monster.monsterName, i);
    const Monster& first = data_.monsters[it->second];
    if (added || first.monsterType == monster.monsterType) return;
    file_.Error(At(i) + ".monsterType", std::string(ToString(monster.monsterType)) + ", but " +
                                            At(it->second) + " of the same line " +
                                            FieldReader::Quote(monster.monsterName) + " is " +
                                            ToString(first.monsterType));
}

// Merging three monsters yields the next tier of the same line, so every tier below LEGENDARY
// needs its successor.
void MonsterFileReader::CheckMergeSuccessor(size_t i) {
    const Monster& monster = data_.monsters[i];
    // Without a clean name and tier the successor looked for would be built from default values.
    if (!notes_.monsterStatus[i].name || !notes_.monsterStatus[i].tier) return;
    // The top tier has nothing to merge into, just as GameData::FindNextTier returns null for it.
    if (monster.monsterTier == TierType::LEGENDARY) return;
    const TierType next = monster.GetNextEnumValue();
    if (byNameTier_.count({monster.monsterName, next}) != 0) return;
    file_.Error(At(i) + ".monsterTier", std::string("no ") + ToString(next) + " record of " +
                                            FieldReader::Quote(monster.monsterName) +
                                            " to merge into");
}

void MonsterFileReader::CheckPackTiers() {
    for (const Status& status : notes_.monsterStatus) {
        // A single unread tier ends the check, since that record could be the very one that seems
        // to be missing. An empty catalogue passes this loop and gets one error for each pack
        // tier.
        if (!status.tier) return;
    }
    for (TierType tier : packTiers) {
        const bool found =
            std::any_of(data_.monsters.begin(), data_.monsters.end(),
                        [tier](const Monster& monster) { return monster.monsterTier == tier; });
        if (!found) {
            file_.Error("monsters", std::string("no ") + ToString(tier) +
                                        " record (packs roll COMMON, UNCOMMON and RARE)");
        }
    }
}

}  // namespace game
