// Reads the shared on-attack ability records of monsters.json and turns the keys a monster
// lists into those records. Each record is built once: its attack counter lives as long as the
// data, whichever monsters run it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "collection/Monster.h"
#include "data/FieldReader.h"

namespace game {

class AttackAbilityReader {
  public:
    using Json = FieldReader::Json;

    // The records read are added to `records`, in file order.
    explicit AttackAbilityReader(std::vector<std::shared_ptr<IAttackAbility>>& records)
        : records_(records) {}

    // The top-level "abilities" list.
    void ReadRecords(FieldReader& top);
    // A monster's "attackAbilities", in its order.
    void ReadListed(FieldReader& reader, Monster& monster);
    // A record nobody lists is data that changes nothing.
    void ReportUnlisted(const FieldReader::File& file) const;

  private:
    // An ability record, with where it was read and whether a monster lists it.
    struct Entry {
        std::string path;
        std::shared_ptr<IAttackAbility> ability;
        bool listed = false;
    };

    // The record, or nullptr when its own fields were broken (they are reported).
    std::shared_ptr<IAttackAbility> ReadAbility(FieldReader& reader);
    // The strike's sphere: its radius and the layers it looks at, by name.
    static bool ReadStrike(FieldReader reader, float& range, int& mask);
    static bool ReadLayer(const FieldReader::File& file, const Json& value, const std::string& path,
                          int& mask);
    void ResolveListed(const FieldReader::File& file, const Json& value, const std::string& path,
                       std::set<std::string>& seen, Monster& monster);

    std::vector<std::shared_ptr<IAttackAbility>>& records_;
    std::map<std::string, Entry> byKey_;
    // Keys of records whose own faults are reported; the monsters listing them need no word.
    std::set<std::string> broken_;
};

}  // namespace game
