/*
 * Fills the level lists and the test level by descending from lists to levels, waves and enemy
 * groups, with a reader for each object on the way. Faults are reported without stopping the
 * descent, so one run shows the problems of all the levels. Enemy keys are collected with their
 * paths, not judged here.
 */
#include "data/LevelFileReader.h"

namespace game {

namespace {

constexpr size_t scriptedLevelCount = 6;
constexpr size_t randomLevelCount = 3;

}  // namespace

void LevelFileReader::Read(const Json& root) {
    FieldReader top(file_, &root, "");
    ReadLevelList(top, "levels", scriptedLevelCount, "scripted", data_.levels);
    ReadLevelList(top, "randomLevels", randomLevelCount, "random", data_.randomLevels);
    FieldReader test = top.Object("testLevel");
    if (test.IsObject()) ReadLevel(test, data_.testLevel);
    // Optional: when the field is absent, testEnabled keeps the value it had.
    if (top.Has("testEnabled")) top.Bool("testEnabled", data_.testEnabled);
}

void LevelFileReader::ReadLevelList(FieldReader& top, const char* key, size_t expected,
                                    const char* kind, std::vector<LevelRecord>& out) {
    const Json* list = top.Array(key);
    if (list == nullptr) return;
    // A wrong count is reported, yet the entries are read all the same so that their own faults
    // show too.
    if (list->size() != expected) {
        top.Error(key, "expected " + std::to_string(expected) + " " + kind + " levels, found " +
                           std::to_string(list->size()));
    }
    top.ReadEach(key, *list, out,
                 [this](FieldReader& reader, LevelRecord& level) { ReadLevel(reader, level); });
}

void LevelFileReader::ReadLevel(FieldReader& reader, LevelRecord& level) {
    if (const Json* waves = reader.Array("waves")) {
        if (waves->empty()) reader.Error("waves", "a level needs at least one wave");
        reader.ReadEach("waves", *waves, level.waves,
                        [this](FieldReader& wave, WaveConfig& config) { ReadWave(wave, config); });
    }
    reader.String("levelName", level.levelName);
}

void LevelFileReader::ReadWave(FieldReader& wave, WaveConfig& config) {
    wave.Float("spawnInterval", config.spawnInterval, Range::POSITIVE);
    const Json* groups = wave.Array("enemies");
    if (groups == nullptr) return;
    if (groups->empty()) wave.Error("enemies", "a wave needs at least one enemy group");
    wave.ReadEach("enemies", *groups, config.enemies, [this](FieldReader& group, EnemyType& type) {
        // Only keys that were read are noted; a missing or empty one has been reported already and
        // would fail the later check again.
        if (group.String("enemyKey", type.enemyKey)) {
            notes_.waveEnemyKeys.push_back({group.PathOf("enemyKey"), type.enemyKey});
        }
        group.Int("count", type.count, Range::POSITIVE);
    });
}

}  // namespace game
