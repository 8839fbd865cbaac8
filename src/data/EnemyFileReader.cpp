/*
 * Reads the enemies list into GameData and records its keys in the notes, where wave references
 * can be checked against them later. A bad field does not stop the record's other fields from
 * being read.
 */
#include "data/EnemyFileReader.h"

namespace game {

void EnemyFileReader::Read(const Json& root) {
    FieldReader top(file_, &root, "");
    const Json* list = top.Array("enemies");
    if (list == nullptr) return;
    // Set before the emptiness check, so an empty list still counts as read.
    notes_.enemiesRead = true;
    if (list->empty()) top.Error("enemies", "must not be empty");
    top.ReadEach("enemies", *list, data_.enemies,
                 [this](FieldReader& reader, EnemyRecord& enemy) { ReadEnemy(reader, enemy); });
}

void EnemyFileReader::ReadEnemy(FieldReader& reader, EnemyRecord& enemy) {
    if (reader.String("key", enemy.key)) {
        // emplace keeps the existing entry, so with one key at records 0, 2 and 5, both repeats
        // are reported against enemies[0].
        auto [it, added] = byKey_.emplace(enemy.key, data_.enemies.size());
        if (!added) {
            reader.Error("key", FieldReader::Quote(enemy.key) + " is already used by " +
                                    FieldReader::ElementPath("enemies", it->second));
        }
        notes_.enemyKeys.insert(enemy.key);
    }
    reader.String("name", enemy.name);
    reader.Float("health", enemy.health, Range::POSITIVE);
    reader.Float("attackPower", enemy.attackPower, Range::POSITIVE);
    reader.Float("coinValue", enemy.coinValue, Range::NON_NEGATIVE);
    const bool rangedRead = reader.Bool("ranged", enemy.ranged);
    reader.Float("attackRange", enemy.attackRange, Range::POSITIVE);
    ReadUnitTuning(reader, enemy, rangedRead);
}

}  // namespace game
