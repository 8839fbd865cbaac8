// Reads skills.json: the executer templates INGAME skills run, then the skill catalogue, which
// must hold enough free GENERAL skills to fill an offer. The monster types the skills name are
// noted for the check against monsters.json.
#pragma once

#include <map>
#include <string>

#include "combat/ExecuterPrefab.h"
#include "data/DataFileReader.h"

namespace game {

class SkillFileReader : public DataFileReader {
  public:
    using DataFileReader::DataFileReader;

    void Read(const Json& root) override;

  private:
    // The executer templates by name; records that could not be read are left out.
    void ReadExecuteObjects(FieldReader& top);
    void ReadExecuter(FieldReader& reader, size_t index);
    // Answers whether the name was read and is the first of its kind.
    bool ReadExecuterName(FieldReader& reader, ExecuterRecord& record, size_t index);
    // The component's prefab; nullptr when it could not be read or is unknown.
    static const ExecuterPrefab* ReadComponent(FieldReader& reader, ExecuterRecord& record);
    // The settings of the component, each only where that component reads it.
    static bool ReadEffectFlags(FieldReader& reader, ExecuterRecord& record,
                                const ExecuterPrefab* prefab, bool ok);
    static bool ReadSpeedIncrease(FieldReader& reader, ExecuterRecord& record,
                                  const ExecuterPrefab* prefab);

    // Answers whether the fields the catalogue check relies on were read cleanly.
    bool ReadSkill(FieldReader& reader, SkillInfo& skill);
    static void ReadStatRaise(FieldReader& reader, SkillInfo& skill, bool stat, bool ingame,
                              bool monsterTypeRead);
    void ReadSkillExecuter(FieldReader& reader, SkillInfo& skill, bool stat, bool ingame);

    std::map<std::string, platform::Template> executers_;
    std::map<std::string, size_t> executerByName_;  // the first record of each name
};

}  // namespace game
