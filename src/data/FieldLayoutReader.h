// Reads the battlefield layout of tuning.json ("field"): the lane, the deployment line, the
// enemy spawn area, the two boxes, the castle and the layer pairs that can touch as triggers.
// Each part is checked against the parts read before it, so that units can be placed, enemies
// can arrive, shots can land and a battle can end.
#pragma once

#include <glm/vec3.hpp>

#include "data/FieldReader.h"
#include "data/Tuning.h"

namespace game {

class FieldLayoutReader {
  public:
    explicit FieldLayoutReader(Tuning::Field& field) : field_(field) {}

    void Read(FieldReader reader);

  private:
    void ReadLane(FieldReader lane);
    void ReadDeployment(FieldReader deployment);
    void ReadEnemySpawn(FieldReader spawn);
    // Answers whether both center and size were read cleanly.
    static bool ReadBox(FieldReader reader, Tuning::Box& out);
    void CheckMonsterAdder(FieldReader& reader);
    void CheckEnergyWall(FieldReader& reader);
    void ReadCastle(FieldReader castle);
    void ReadProxy(const FieldReader& castle, const FieldReader::Json& value,
                   const std::string& path);
    bool OnLane(float x, float z) const;
    void ReadTriggerPairs(FieldReader& reader);
    // Answers whether both names are known layers.
    static bool ReadLayerPair(const FieldReader::File& file, const FieldReader::Json& value,
                              const std::string& path, Tuning::LayerPair& out);

    Tuning::Field& field_;
    bool laneRead_ = false;
    bool deploymentRead_ = false;
};

}  // namespace game
