/*
 * Reads the battlefield layout section by section and checks that its parts fit together: lane,
 * deployment line, spawn area, trigger boxes, castle and layer pairs. Sections that others are
 * measured against leave a flag, laneRead_ or deploymentRead_, and a comparison is skipped when
 * its flag is not set, so one bad number does not set off follow-up errors. Values go straight
 * into field_ even when they break a rule; the reported errors are what mark the layout as
 * unusable.
 */
#include "data/FieldLayoutReader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "battle/BattleLayers.h"

namespace game {

using Range = FieldReader::Range;

// The order matters: the lane comes first because later sections are tested against it, the
// deployment line precedes what is compared with it, and the spawn area must be filled in before
// CheckEnergyWall reads its maxZ.
void FieldLayoutReader::Read(FieldReader reader) {
    ReadLane(reader.Object("lane"));
    ReadDeployment(reader.Object("deployment"));
    ReadEnemySpawn(reader.Object("enemySpawn"));
    // ReadBox stands first in the condition so that the box is read, and its own problems
    // reported, even when the deployment line is unusable.
    if (ReadBox(reader.Object("monsterAdder"), field_.monsterAdder) && deploymentRead_) {
        CheckMonsterAdder(reader);
    }
    if (ReadBox(reader.Object("energyWall"), field_.energyWall) && deploymentRead_) {
        CheckEnergyWall(reader);
    }
    ReadCastle(reader.Object("castle"));
    ReadTriggerPairs(reader);
}

void FieldLayoutReader::ReadLane(FieldReader lane) {
    const bool widthRead = lane.Float("width", field_.lane.width, Range::POSITIVE);
    const bool startRead = lane.Float("startZ", field_.lane.startZ);
    const bool endRead = lane.Float("endZ", field_.lane.endZ);
    // Equal ends are refused too, since the lane would have no length. laneRead_ is not set on
    // this path, which switches off the lane tests further down.
    if (startRead && endRead && field_.lane.endZ <= field_.lane.startZ) {
        lane.Error("endZ", "must be greater than startZ (the lane runs along +z)");
    } else {
        laneRead_ = widthRead && startRead && endRead;
    }
}

// The lane is centred on x = 0 and its edges count as inside: a width of 8 accepts x from -4 to 4.
// The answer means something only once laneRead_ is set, so callers test that first.
bool FieldLayoutReader::OnLane(float x, float z) const {
    const Tuning::Lane& lane = field_.lane;
    return x >= -lane.width * 0.5f && x <= lane.width * 0.5f && z >= lane.startZ && z <= lane.endZ;
}

void FieldLayoutReader::ReadDeployment(FieldReader deployment) {
    Tuning::Deployment& line = field_.deployment;
    const bool zRead = deployment.Float("z", line.z);
    const bool minRead = deployment.Float("minX", line.minX);
    const bool maxRead = deployment.Float("maxX", line.maxX);
    deploymentRead_ = zRead && minRead && maxRead;
    // Equal values pass and make the line a single point. A reversed line clears the flag, because
    // the boxes, the spawn area and the castle cannot sensibly be compared with it.
    if (deploymentRead_ && line.minX > line.maxX) {
        deployment.Error("maxX", "must not be below minX");
        deploymentRead_ = false;
    }
    // Testing the two ends is enough, as a straight line between two points of a rectangle stays
    // inside it. A line that leaves the lane keeps its flag, so later sections are still compared
    // with it.
    if (deploymentRead_ && laneRead_ && !(OnLane(line.minX, line.z) && OnLane(line.maxX, line.z))) {
        deployment.Error("the deployment line leaves the lane");
    }
}

void FieldLayoutReader::ReadEnemySpawn(FieldReader spawn) {
    Tuning::SpawnArea& area = field_.enemySpawn;
    const bool minXRead = spawn.Float("minX", area.minX);
    const bool maxXRead = spawn.Float("maxX", area.maxX);
    const bool minZRead = spawn.Float("minZ", area.minZ);
    const bool maxZRead = spawn.Float("maxZ", area.maxZ);
    bool read = minXRead && maxXRead && minZRead && maxZRead;
    if (read && (area.minX > area.maxX || area.minZ > area.maxZ)) {
        spawn.Error("minimum above maximum");
        read = false;
    }
    // Both areas are aligned to the axes, so two opposite corners inside the lane put the whole
    // spawn area inside.
    if (read && laneRead_ && !(OnLane(area.minX, area.minZ) && OnLane(area.maxX, area.maxZ))) {
        spawn.Error("the spawn area leaves the lane");
    }
    // The comparison is strict: with the line at z = 5, a spawn area starting at 5 is refused and
    // one starting at 5.1 passes.
    if (read && deploymentRead_ && area.minZ <= field_.deployment.z) {
        spawn.Error("minZ", "must lie beyond the deployment line (enemies come from +z)");
    }
}

bool FieldLayoutReader::ReadBox(FieldReader reader, Tuning::Box& out) {
    const bool centerRead = reader.Vec3("center", out.center);
    bool sizeRead = reader.Vec3("size", out.size);
    // A good centre does not make up for a bad size: the result is true only when both are usable,
    // and that decides whether the caller goes on to its placement check.
    if (sizeRead && (out.size.x <= 0.0f || out.size.y <= 0.0f || out.size.z <= 0.0f)) {
        reader.Error("size", "every extent must be greater than 0");
        sizeRead = false;
    }
    return centerRead && sizeRead;
}

// The line is taken at height 0, so the box must reach the ground as well as span the line in x
// and z. Holding both ends means holding everything between them.
void FieldLayoutReader::CheckMonsterAdder(FieldReader& reader) {
    const glm::vec3 left{field_.deployment.minX, 0.0f, field_.deployment.z};
    const glm::vec3 right{field_.deployment.maxX, 0.0f, field_.deployment.z};
    if (!field_.monsterAdder.Contains(left) || !field_.monsterAdder.Contains(right)) {
        reader.Error("monsterAdder",
                     "does not hold the whole deployment line (units placed outside it never "
                     "become targets)");
    }
}

void FieldLayoutReader::CheckEnergyWall(FieldReader& reader) {
    const Tuning::Box& wall = field_.energyWall;
    const Tuning::Deployment& line = field_.deployment;
    const glm::vec3 half = wall.size * 0.5f;
    // The line lies in the wall only if all three axes agree. With a centre z of 20 and a depth of
    // 2, half.z is 1, so a line at z = 19 still counts as inside.
    const bool zInside = std::abs(line.z - wall.center.z) <= half.z;
    // The deployment line is at height 0, so the distance from the centre to the ground is just
    // the absolute value of center.y.
    const bool yInside = std::abs(wall.center.y) <= half.y;
    // Two ranges overlap when each one ends no earlier than the other starts; touching ends count.
    // A line from -3 to 3 meets a wall from 3 to 6.
    const bool xOverlap =
        line.maxX >= wall.center.x - half.x && line.minX <= wall.center.x + half.x;
    if (zInside && yInside && xOverlap) {
        reader.Error("energyWall",
                     "overlaps the deployment line (units would vanish where they are placed)");
    }
    // The left side is the wall's face nearest the deployment side: a centre of 30 and a depth of
    // 2 put it at 29, which must be greater than the spawn area's maxZ.
    if (wall.center.z - half.z <= field_.enemySpawn.maxZ) {
        reader.Error("energyWall",
                     "stands in front of the end of the enemy spawn area (units going for enemies "
                     "at their spawn would vanish and the battle never ends)");
    }
}

void FieldLayoutReader::ReadCastle(FieldReader castle) {
    // The position is read whatever the state of the line; only the comparison depends on
    // deploymentRead_. A castle exactly on the line is refused.
    if (castle.Vec3("position", field_.castle.position) && deploymentRead_ &&
        field_.castle.position.z >= field_.deployment.z) {
        castle.Error("position", "the castle must stand behind the deployment line");
    }
    castle.Float("proxyRadius", field_.castle.proxyRadius, Range::POSITIVE);
    const FieldReader::Json* proxies = castle.Array("proxies");
    if (proxies == nullptr) return;
    if (proxies->empty()) castle.Error("proxies", "enemies need at least one proxy");
    const std::string listPath = castle.PathOf("proxies");
    for (size_t i = 0; i < proxies->size(); ++i) {
        ReadProxy(castle, (*proxies)[i], FieldReader::ElementPath(listPath, i));
    }
}

// A proxy is a bare array inside a list and has no key of its own, so its path is passed in and
// errors go directly to the file.
void FieldLayoutReader::ReadProxy(const FieldReader& castle, const FieldReader::Json& value,
                                  const std::string& path) {
    const FieldReader::File& file = castle.GetFile();
    glm::vec3 proxy{0.0f};
    bool ok = value.is_array() && value.size() == 3;
    if (!ok) {
        file.Error(path,
                   "expected an array of 3 numbers [x, y, z], found " + FieldReader::KindOf(value));
    }
    // Stops at the first bad component, so one proxy yields at most one number error here.
    for (size_t c = 0; ok && c < 3; ++c) {
        ok = FieldReader::FloatValue(file, value[c], FieldReader::ElementPath(path, c), proxy[c]);
    }
    if (ok && laneRead_ && !OnLane(proxy.x, proxy.z)) {
        file.Error(path, "outside the lane (enemies could not reach it)");
    }
    // Added even after an error, which keeps indices in proxies equal to those in the file.
    field_.castle.proxies.push_back(proxy);
}

namespace {

// A pair has no direction: Monster with Volume is the same as Volume with Monster. Both the
// duplicate search and the search for needed pairs rely on this.
bool SameLayerPair(const Tuning::LayerPair& x, const Tuning::LayerPair& y) {
    return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
}

// The pairs a battle rule reads, and what goes wrong without each.
struct NeededPair {
    Tuning::LayerPair pair;
    // Placed in parentheses at the end of the error message, so it should read as a consequence of
    // the pair being absent.
    const char* why;
};
constexpr NeededPair kNeededPairs[] = {
    {{BattleLayers::Monster, BattleLayers::Volume},
     "units would never become targets nor reach the energy wall"},
    {{BattleLayers::Projectile, BattleLayers::Enemy}, "shots at enemies would never land"},
    {{BattleLayers::Projectile, BattleLayers::Monster}, "shots at units would never land"},
    {{BattleLayers::Projectile, BattleLayers::Castle},
     "shots at the castle proxies would never land"},
};

// A layer without an entry in BattleLayers::All() is shown as its number, so a message can be
// built for any value.
std::string LayerName(int layer) {
    for (const BattleLayers::Named& named : BattleLayers::All()) {
        if (named.layer == layer) return std::string(named.name);
    }
    return std::to_string(layer);
}

}  // namespace

void FieldLayoutReader::ReadTriggerPairs(FieldReader& reader) {
    const FieldReader::Json* list = reader.Array("triggerPairs");
    if (list == nullptr) return;
    const std::string listPath = reader.PathOf("triggerPairs");
    const FieldReader::File& file = reader.GetFile();
    bool allRead = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = FieldReader::ElementPath(listPath, i);
        Tuning::LayerPair pair;
        if (!ReadLayerPair(file, (*list)[i], path, pair)) {
            allRead = false;
            continue;
        }
        auto& pairs = field_.triggerPairs;
        auto earlier = std::find_if(pairs.begin(), pairs.end(), [&](const Tuning::LayerPair& p) {
            return SameLayerPair(p, pair);
        });
        // The repeat is dropped but allRead stays true: its first occurrence is already in the
        // list, so the search for needed pairs below is still reliable.
        if (earlier != pairs.end()) {
            file.Error(path, "the pair " + LayerName(pair.a) + " and " + LayerName(pair.b) +
                                 " is listed twice");
            continue;
        }
        pairs.push_back(pair);
    }
    if (!allRead) return;  // a misspelt name would be reported twice
    for (const NeededPair& needed : kNeededPairs) {
        const bool listed =
            std::any_of(field_.triggerPairs.begin(), field_.triggerPairs.end(),
                        [&](const Tuning::LayerPair& p) { return SameLayerPair(p, needed.pair); });
        if (!listed) {
            reader.Error("triggerPairs", "must pair " + LayerName(needed.pair.a) + " with " +
                                             LayerName(needed.pair.b) + " (" + needed.why + ")");
        }
    }
}

bool FieldLayoutReader::ReadLayerPair(const FieldReader::File& file, const FieldReader::Json& value,
                                      const std::string& path, Tuning::LayerPair& out) {
    if (!value.is_array() || value.size() != 2) {
        const std::string found = value.is_array() ? "an array of " + std::to_string(value.size())
                                                   : FieldReader::KindOf(value);
        file.Error(path, "expected an array of 2 layer names, found " + found);
        return false;
    }
    // Both sides are examined even if the first fails, so two misspelt names give two errors. On a
    // false result out may be half filled, and the caller discards it.
    bool ok = true;
    int* sides[] = {&out.a, &out.b};
    for (size_t side = 0; side < 2; ++side) {
        const FieldReader::Json& name = value[side];
        std::optional<int> layer;
        if (name.is_string()) layer = BattleLayers::Find(name.get<std::string>());
        if (!layer) {
            const std::string found = name.is_string() ? FieldReader::Quote(name.get<std::string>())
                                                       : FieldReader::KindOf(name);
            file.Error(FieldReader::ElementPath(path, side),
                       FieldReader::Unknown("layer", found, BattleLayers::All(),
                                            &BattleLayers::Named::name));
            ok = false;
            continue;
        }
        *sides[side] = *layer;
    }
    return ok;
}

}  // namespace game
