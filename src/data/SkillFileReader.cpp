/*
 * Turns the skills document into shared SkillInfo records in data_.skills, reporting each problem
 * through the FieldReader of the entry it sits in. The executer records are read first, and those
 * without a fault become templates kept by name; an INGAME skill then looks its template up by
 * that name. A faulty entry does not stop the reading, so one pass can report problems in many
 * entries. Monster types and abilities that skills name are put into notes_ together with their
 * paths. A last check covers the catalogue as a whole.
 */
#include "data/SkillFileReader.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "combat/SkillChoicePanel.h"

namespace game {

namespace {

// The switches of a BurningEffectIncreaseExecuter.
constexpr std::array<const char*, 3> effectFlags{"burningEffectIncrease", "poisonEffectIncrease",
                                                 "lightningStrikeIncrease"};

}  // namespace

void SkillFileReader::Read(const Json& root) {
    FieldReader top(file_, &root, "");
    // Must come before the skills: ReadSkillExecuter finds only templates that are already in
    // executers_. If this list can't be read, the skills are still read, but every executer lookup
    // then fails.
    ReadExecuteObjects(top);
    const Json* list = top.Array("skills");
    if (list == nullptr) return;
    int freeGeneral = 0;
    // One entry that failed turns the final check off, since that entry may be the free skill the
    // check would miss. An empty list leaves this true with a count of 0, so it is reported.
    bool allRead = true;
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader reader = top.Element("skills", *list, i);
        auto skill = std::make_shared<SkillInfo>();
        const bool read = reader.IsObject() && ReadSkill(reader, *skill);
        allRead = allRead && read;
        if (read && skill->monsterType == MonsterType::GENERAL && skill->cost == 0 &&
            !skill->needsAbility) {
            ++freeGeneral;
        }
        // Added even when reading failed, so the catalogue gets one record per list entry, in file
        // order.
        data_.skills.push_back(std::move(skill));
    }
    // With any coins at all the free GENERAL skills that need no ability qualify, whatever
    // the deck: one of them keeps every offer from coming up empty.
    if (allRead && freeGeneral < 1) {
        top.Error("skills",
                  "no free GENERAL skill (cost 0) without needsAbility, but a deck without "
                  "abilities and few coins needs one to be offered anything");
    }
}

void SkillFileReader::ReadExecuteObjects(FieldReader& top) {
    const Json* list = top.Array("executeObjects");
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader reader = top.Element("executeObjects", *list, i);
        if (reader.IsObject()) ReadExecuter(reader, i);
    }
}

// A template is stored only when the name, component and settings all pass. The settings are read
// even after an earlier failure, so their own errors show up in the same pass.
void SkillFileReader::ReadExecuter(FieldReader& reader, size_t index) {
    ExecuterRecord record;
    bool ok = ReadExecuterName(reader, record, index);
    const ExecuterPrefab* prefab = ReadComponent(reader, record);
    ok = ok && prefab != nullptr;
    ok = ReadEffectFlags(reader, record, prefab, ok);
    // The call stands left of && on purpose: with ok first, a failed record would skip it and its
    // messages.
    ok = ReadSpeedIncrease(reader, record, prefab) && ok;
    if (ok) executers_[record.name] = ExecuterPrefab::TemplateFor(record);
}

bool SkillFileReader::ReadExecuterName(FieldReader& reader, ExecuterRecord& record, size_t index) {
    if (!reader.String("name", record.name)) return false;
    // emplace keeps the first index when the name is taken, so with entries 0 and 2 both named
    // alike, entry 2 is refused and the message points to entry 0. The name stays taken even if
    // entry 0 later proves unusable.
    auto [it, added] = executerByName_.emplace(record.name, index);
    if (added) return true;
    reader.Error("name", FieldReader::Quote(record.name) + " is already used by " +
                             FieldReader::ElementPath("executeObjects", it->second));
    return false;
}

const ExecuterPrefab* SkillFileReader::ReadComponent(FieldReader& reader, ExecuterRecord& record) {
    if (!reader.String("component", record.executer)) return nullptr;
    const ExecuterPrefab* prefab = ExecuterPrefab::Find(record.executer);
    if (prefab == nullptr) {
        reader.Error("component",
                     FieldReader::Unknown("executer", FieldReader::Quote(record.executer),
                                          ExecuterPrefab::All(), &ExecuterPrefab::name));
    }
    return prefab;
}

// Takes the result so far and returns it, lowered to false on any fault here. With an unknown
// component (null prefab) the flags are still read, but nothing is said about whether they belong.
bool SkillFileReader::ReadEffectFlags(FieldReader& reader, ExecuterRecord& record,
                                      const ExecuterPrefab* prefab, bool ok) {
    const bool burning = prefab && prefab->name == "BurningEffectIncreaseExecuter";
    // Same order as effectFlags, because one index f picks both the key and its target; change the
    // two together.
    bool* const outs[] = {&record.burningEffectIncrease, &record.poisonEffectIncrease,
                          &record.lightningStrikeIncrease};
    bool anyFlag = false;
    for (size_t f = 0; f < effectFlags.size(); ++f) {
        if (!reader.Has(effectFlags[f])) continue;
        if (prefab && !burning) {
            reader.Error(effectFlags[f], "only BurningEffectIncreaseExecuter reads it");
            ok = false;
            continue;
        }
        if (!reader.Bool(effectFlags[f], *outs[f])) ok = false;
        anyFlag = anyFlag || *outs[f];
    }
    // Asked only while ok holds, so a flag that failed to read does not also bring this message. A
    // flag written as false does not count: burningEffectIncrease false on its own ends up here.
    if (burning && ok && !anyFlag) {
        reader.Error(
            "sets none of burningEffectIncrease, poisonEffectIncrease and "
            "lightningStrikeIncrease: its skill would change nothing");
        ok = false;
    }
    return ok;
}

bool SkillFileReader::ReadSpeedIncrease(FieldReader& reader, ExecuterRecord& record,
                                        const ExecuterPrefab* prefab) {
    if (prefab && prefab->name == "ProductSpeedExecuter") {
        return reader.Float("speedIncreaseAmount", record.speedIncreaseAmount, Range::POSITIVE);
    }
    if (reader.Has("speedIncreaseAmount") && prefab) {
        reader.Error("speedIncreaseAmount", "only ProductSpeedExecuter reads it");
        return false;
    }
    return true;
}

// The result covers just the fields the free-skill count depends on. A bad header, sprite, stat or
// executer is left out of it, and so does not switch that check off.
bool SkillFileReader::ReadSkill(FieldReader& reader, SkillInfo& skill) {
    const bool typeRead = reader.Enum("skillType", skill.skillType, ParseSkillType, "SkillType",
                                      allSkillTypes, ToString);
    bool monsterTypeRead = true;
    if (reader.Has("monsterType")) {
        monsterTypeRead = ReadMonsterType(reader, "monsterType", skill.monsterType);
    }
    reader.String("header", skill.header);
    reader.String("description", skill.description, true);
    reader.String("skillSprite", skill.skillSprite);
    const bool costRead = reader.Int("cost", skill.cost, Range::NON_NEGATIVE);
    bool abilityRead = true;
    if (reader.Has("needsAbility")) {
        // Read into a local first, so needsAbility is set only from a value that was read cleanly.
        EffectAbility ability = EffectAbility::BURNING;
        abilityRead = reader.Enum("needsAbility", ability, ParseEffectAbility, "ability",
                                  allEffectAbilities, ToString);
        if (abilityRead) {
            skill.needsAbility = ability;
            notes_.skillAbilities.push_back({reader.PathOf("needsAbility"), ability});
        }
    }
    // GENERAL stands for no single monster type, so there is nothing to look up for it.
    if (monsterTypeRead && skill.monsterType != MonsterType::GENERAL) {
        notes_.skillTypes.push_back({reader.PathOf("monsterType"), skill.monsterType});
    }
    // Both are false when skillType could not be read; the two helpers then stay silent instead of
    // judging fields against an unknown type.
    const bool stat = typeRead && skill.skillType == SkillType::MONSTERSTAT;
    const bool ingame = typeRead && skill.skillType == SkillType::INGAME;
    ReadStatRaise(reader, skill, stat, ingame, monsterTypeRead);
    ReadSkillExecuter(reader, skill, stat, ingame);
    return typeRead && monsterTypeRead && costRead && abilityRead;
}

void SkillFileReader::ReadStatRaise(FieldReader& reader, SkillInfo& skill, bool stat, bool ingame,
                                    bool monsterTypeRead) {
    if (!stat) {
        for (const char* key : {"statType", "statAmount"}) {
            if (reader.Has(key) && ingame) {
                reader.Error(key, "only MONSTERSTAT skills raise a card stat");
            }
        }
        return;
    }
    ReadStatType(reader, "statType", skill.statType);
    reader.Float("statAmount", skill.statAmount, Range::POSITIVE);
    if (monsterTypeRead && skill.monsterType == MonsterType::GENERAL) {
        // Without a monsterType key the GENERAL came from the record's default, so the error is
        // placed on skillType, a field that is in the file.
        reader.Error(reader.Has("monsterType") ? "monsterType" : "skillType",
                     "a MONSTERSTAT skill raises the card of one monster type, and GENERAL has "
                     "no card (name the type it raises)");
    }
}

void SkillFileReader::ReadSkillExecuter(FieldReader& reader, SkillInfo& skill, bool stat,
                                        bool ingame) {
    if (!ingame) {
        if (reader.Has("executeObject") && stat) {
            reader.Error("executeObject", "only INGAME skills run an executer");
        }
        return;
    }
    // An INGAME skill does all it does through its executer.
    std::string executer;
    if (!reader.String("executeObject", executer)) return;
    // Records refused by ReadExecuter are absent here, so a skill naming one gets this error on
    // top of the record's own.
    auto it = executers_.find(executer);
    if (it == executers_.end()) {
        reader.Error("executeObject", "no usable executer named " + FieldReader::Quote(executer) +
                                          " in executeObjects");
        return;
    }
    skill.executeObject = it->second;
}

}  // namespace game
