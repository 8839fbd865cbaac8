// Reads monsters.json: the shared ability records and the monster catalogue, then checks the
// catalogue as a whole (unique ids, a successor for every merge, a record for every pack tier).
// What each record read cleanly is noted for the checks against the other files.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/AttackAbilityReader.h"
#include "data/UnitFileReader.h"

namespace game {

class MonsterFileReader : public UnitFileReader {
  public:
    MonsterFileReader(File file, GameData& data, CrossFileNotes& notes);

    void Read(const Json& root) override;

  private:
    using Status = CrossFileNotes::MonsterStatus;

    void ReadMonster(FieldReader& reader, Monster& monster, Status& status);
    void ReadProjectileFlags(FieldReader& reader, Monster& monster, bool rangedRead);
    void CheckUnitPrefab(FieldReader& reader, const Monster& monster, bool rangedRead);
    // Reads monsterStats; answers whether the list itself could be read. `tableRead[j]` tells
    // whether entry j's amounts were read cleanly.
    bool ReadStats(FieldReader& reader, Monster& monster, std::vector<bool>& tableRead);
    bool ReadAmounts(FieldReader& entry, Stat& stat);
    bool ReadPrices(FieldReader& reader, Monster& monster);
    // One stat value per level a monster of this record can reach.
    void CheckLevels(FieldReader& reader, const Monster& monster,
                     const std::vector<bool>& tableRead);

    void CheckCatalogue();
    void CheckUniqueId(size_t i);
    void CheckUniqueNameAndTier(size_t i);
    void CheckLineType(size_t i);
    void CheckMergeSuccessor(size_t i);
    void CheckPackTiers();

    AttackAbilityReader abilities_;
    // The first record of each id, each line and tier, each line with a type.
    std::map<int, size_t> byId_;
    std::map<std::pair<std::string, TierType>, size_t> byNameTier_;
    std::map<std::string, size_t> lineType_;
};

}  // namespace game
