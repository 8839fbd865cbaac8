/*
 * Builds the ability records first, then resolves each monster's keys against them, and last
 * reports records that were never listed. The calls must come in that order, since the key map and
 * its listed marks carry the state from one step to the next. Faults are reported through the
 * reader or file and reading goes on, so one pass can show many of them. Monsters share the record
 * itself, not a copy.
 */
#include "data/AttackAbilityReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "battle/BattleLayers.h"
#include "combat/DoubleAttackAbility.h"
#include "combat/LifeStealAttackAbility.h"
#include "combat/LightningAbility.h"
#include "scene/EffectTemplates.h"

namespace game {

namespace {

using Range = FieldReader::Range;

// The abilities a record may be, by the class each record is.
constexpr std::array<std::string_view, 3> abilityKinds{
    "DoubleAttackAbility", "LifeStealAttackAbility", "LightningAbility"};

}  // namespace

void AttackAbilityReader::ReadRecords(FieldReader& top) {
    const Json* list = top.Array("abilities");
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader reader = top.Element("abilities", *list, i);
        if (!reader.IsObject()) continue;
        std::string key;
        const bool keyRead = reader.String("key", key);
        // A repeated key is reported here, but the record is still read below so that its own
        // faults come out too.
        if (keyRead && byKey_.count(key) != 0) {
            reader.Error("key",
                         FieldReader::Quote(key) + " is already used by " + byKey_[key].path);
        }
        std::shared_ptr<IAttackAbility> ability = ReadAbility(reader);
        // The first record of a key wins; a later one, or one without a readable key, is dropped
        // after its check.
        if (!keyRead || byKey_.count(key) != 0) continue;
        if (!ability) {
            // Remembering the key lets ResolveListed stay silent about it instead of adding a
            // misleading "no ability with key" error.
            broken_.insert(key);
            continue;
        }
        records_.push_back(ability);
        byKey_[key] = Entry{reader.Path(), std::move(ability), false};
    }
}

// Reads the kind first, because it decides which other fields are required and which are mistakes.
// Returns nullptr for an unknown kind or unreadable values; a field that belongs to another kind
// is reported but does not stop the record from being built.
std::shared_ptr<IAttackAbility> AttackAbilityReader::ReadAbility(FieldReader& reader) {
    std::string kind;
    const bool kindRead = reader.String("ability", kind);
    const bool known =
        std::find(abilityKinds.begin(), abilityKinds.end(), kind) != abilityKinds.end();
    if (kindRead && !known) {
        reader.Error("ability",
                     FieldReader::Unknown("ability", FieldReader::Quote(kind), abilityKinds));
    }
    // Each kind has its own designer values; the others' are mistakes.
    const bool lifeSteal = kind == "LifeStealAttackAbility";
    const bool lightning = kind == "LightningAbility";
    float healAmount = 0.0f;
    bool valuesRead = true;
    if (lifeSteal) {
        // The "known" test in the branch below keeps a misspelt kind to one error: without a valid
        // kind nobody can say whether healAmount belongs.
        valuesRead = reader.Float("healAmount", healAmount, Range::POSITIVE);
    } else if (reader.Has("healAmount") && known) {
        reader.Error("healAmount", "only a LifeStealAttackAbility heals");
    }
    float range = 0.0f;
    int mask = 0;
    if (lightning) {
        valuesRead = ReadStrike(reader.Object("lightningStrikePrefab"), range, mask);
    } else if (reader.Has("lightningStrikePrefab") && known) {
        reader.Error("lightningStrikePrefab", "only a LightningAbility calls a strike");
    }
    if (!known || !valuesRead) return nullptr;
    if (lifeSteal) return std::make_shared<LifeStealAttackAbility>(healAmount);
    if (lightning) {
        return std::make_shared<LightningAbility>(
            EffectTemplates::LightningStrikeTemplate(range, mask));
    }
    return std::make_shared<DoubleAttackAbility>();
}

// Gathers the layers into one bit mask, starting from the caller's 0. A bad range does not end the
// reading, so faulty layers are reported in the same pass.
bool AttackAbilityReader::ReadStrike(FieldReader reader, float& range, int& mask) {
    bool ok = reader.Float("explosionRange", range, Range::POSITIVE);
    const Json* layers = reader.Array("explosionLayer");
    if (layers == nullptr) return false;
    const std::string path = reader.PathOf("explosionLayer");
    if (layers->empty()) {
        reader.Error("explosionLayer", "a strike that looks at no layer hits nothing");
        return false;
    }
    for (size_t i = 0; i < layers->size(); ++i) {
        // ReadLayer stands left of the && so that it runs even when ok is already false; swapped,
        // the first fault would hide the later ones.
        ok = ReadLayer(reader.GetFile(), (*layers)[i], FieldReader::ElementPath(path, i), mask) &&
             ok;
    }
    return ok;
}

bool AttackAbilityReader::ReadLayer(const FieldReader::File& file, const Json& value,
                                    const std::string& path, int& mask) {
    // Stays empty both for a value that is not a string and for an unknown name, so one error path
    // serves both.
    std::optional<int> layer;
    if (value.is_string()) layer = BattleLayers::Find(value.get<std::string>());
    if (!layer) {
        const std::string found = value.is_string() ? FieldReader::Quote(value.get<std::string>())
                                                    : FieldReader::KindOf(value);
        file.Error(path, FieldReader::Unknown("layer", found, BattleLayers::All(),
                                              &BattleLayers::Named::name));
        return false;
    }
    // A repeated layer is reported but still counts as read, since setting its bit again leaves
    // the mask unchanged.
    if ((mask & BattleLayers::Bit(*layer)) != 0) {
        file.Error(path, FieldReader::Quote(value.get<std::string>()) + " is listed twice");
    }
    mask |= BattleLayers::Bit(*layer);
    return true;
}

void AttackAbilityReader::ReadListed(FieldReader& reader, Monster& monster) {
    const Json* list = reader.Array("attackAbilities");
    if (list == nullptr) return;
    const std::string path = reader.PathOf("attackAbilities");
    // Fresh for each monster: two monsters may list the same key, one monster may not list it
    // twice.
    std::set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        ResolveListed(reader.GetFile(), (*list)[i], FieldReader::ElementPath(path, i), seen,
                      monster);
    }
}

void AttackAbilityReader::ResolveListed(const FieldReader::File& file, const Json& value,
                                        const std::string& path, std::set<std::string>& seen,
                                        Monster& monster) {
    if (!value.is_string()) {
        file.Error(path, "expected the key of an ability, found " + FieldReader::KindOf(value));
        return;
    }
    const std::string key = value.get<std::string>();
    // Tested before the lookup, because a broken record normally has no entry in byKey_ and would
    // be reported as missing.
    if (broken_.count(key) != 0) return;
    auto it = byKey_.find(key);
    if (it == byKey_.end()) {
        file.Error(path, "no ability with key " + FieldReader::Quote(key) + " in abilities");
        return;
    }
    // Listed twice, it would run twice after every attack and count double.
    if (!seen.insert(key).second) {
        file.Error(path, FieldReader::Quote(key) + " is listed twice");
        return;
    }
    // Marks the shared entry, so one monster listing it is enough to satisfy ReportUnlisted.
    it->second.listed = true;
    monster.attackAbilities.push_back(it->second.ability);
}

// Call it only after every monster has been read, or records listed later would be reported.
// Broken records are not in byKey_ and so draw no second error; the reports follow key order, not
// file order.
void AttackAbilityReader::ReportUnlisted(const FieldReader::File& file) const {
    for (const auto& [key, entry] : byKey_) {
        if (!entry.listed) {
            file.Error(entry.path,
                       "no monster lists " + FieldReader::Quote(key) + " in attackAbilities");
        }
    }
}

}  // namespace game
