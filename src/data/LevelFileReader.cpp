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
    if (top.Has("testEnabled")) top.Bool("testEnabled", data_.testEnabled);
}

void LevelFileReader::ReadLevelList(FieldReader& top, const char* key, size_t expected,
                                    const char* kind, std::vector<LevelRecord>& out) {
    const Json* list = top.Array(key);
    if (list == nullptr) return;
    if (list->size() != expected) {
        top.Error(key, "expected " + std::to_string(expected) + " " + kind + " levels, found " +
                           std::to_string(list->size()));
    }
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader reader = top.Element(key, *list, i);
        LevelRecord level;
        if (reader.IsObject()) ReadLevel(reader, level);
        out.push_back(std::move(level));
    }
}

void LevelFileReader::ReadLevel(FieldReader& reader, LevelRecord& level) {
    if (const Json* waves = reader.Array("waves")) {
        if (waves->empty()) reader.Error("waves", "a level needs at least one wave");
        for (size_t w = 0; w < waves->size(); ++w) {
            FieldReader wave = reader.Element("waves", *waves, w);
            WaveConfig config;
            if (wave.IsObject()) ReadWave(wave, config);
            level.waves.push_back(std::move(config));
        }
    }
    reader.String("levelName", level.levelName);
}

void LevelFileReader::ReadWave(FieldReader& wave, WaveConfig& config) {
    wave.Float("spawnInterval", config.spawnInterval, Range::POSITIVE);
    const Json* groups = wave.Array("enemies");
    if (groups == nullptr) return;
    if (groups->empty()) wave.Error("enemies", "a wave needs at least one enemy group");
    for (size_t g = 0; g < groups->size(); ++g) {
        FieldReader group = wave.Element("enemies", *groups, g);
        EnemyType type;
        if (group.IsObject()) {
            if (group.String("enemyKey", type.enemyKey)) {
                notes_.waveEnemyKeys.push_back({group.PathOf("enemyKey"), type.enemyKey});
            }
            group.Int("count", type.count, Range::POSITIVE);
        }
        config.enemies.push_back(std::move(type));
    }
}

}  // namespace game
