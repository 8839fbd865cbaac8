// Reads enemies.json: the enemy kinds waves are built from, each under a unique key that
// levels.json refers to.
#pragma once

#include <map>
#include <string>

#include "data/UnitFileReader.h"

namespace game {

class EnemyFileReader : public UnitFileReader {
  public:
    using UnitFileReader::UnitFileReader;

    void Read(const Json& root) override;

  private:
    void ReadEnemy(FieldReader& reader, EnemyRecord& enemy);

    std::map<std::string, size_t> byKey_;  // the first record of each key
};

}  // namespace game
