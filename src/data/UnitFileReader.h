// The part shared by the readers of monsters.json and enemies.json: both describe fighting
// units, with the same movement, body, colour and animation fields.
#pragma once

#include "data/AnimationTimings.h"
#include "data/DataFileReader.h"

namespace game {

class UnitFileReader : public DataFileReader {
  public:
    using DataFileReader::DataFileReader;

  protected:
    // `rangedRead` is false when the ranged flag itself was broken; the projectile fields are
    // then only marked as known.
    template <typename Record>
    static void ReadUnitTuning(FieldReader& reader, Record& record, bool rangedRead) {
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

    static void ReadAnimation(FieldReader reader, AnimationTimings& out);
};

}  // namespace game
