// The collection's saved form under "Inventory": writes the owned monsters as one compact
// record, reads them back against the catalogue, and keeps a record that cannot be used in
// full aside under a key of its own before anything writes over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "collection/Monster.h"
#include "collection/MonsterInfo.h"

namespace platform {
class PreferenceStore;
}

namespace game {

class CollectionRecord {
  public:
    // The saved form of one owned monster.
    struct MonsterSerializeInfo {
        int uniqueId = 0;  // monsterID of the definition
        int level = 0;
        bool equipped = false;
    };
    // The saved form of the whole collection, in collection order.
    struct MonsterSerialization {
        std::vector<MonsterSerializeInfo> monsterList;

        // Compact JSON, fields in declaration order:
        // {"monsterList":[{"uniqueId":3,"level":0,"equipped":true}]}
        std::string ToJson() const;
        // Empty when the text is not such a record at all; `why`, when given, then says
        // what it is instead. Elements of the wrong shape are left out and counted in
        // `malformed`.
        static std::optional<MonsterSerialization> FromJson(const std::string& text, int& malformed,
                                                            std::string* why = nullptr);
    };

    // Where a stored record is kept before the game writes over it: this prefix, then the
    // frame number of the load (and "-2", "-3"... should that key be taken already). "bad":
    // a record that could not be used in full; "replaced": a collection found on a first
    // launch, which the starters replace.
    static constexpr const char* kDamagedRecordPrefix = "Inventory.bad-";
    static constexpr const char* kReplacedRecordPrefix = "Inventory.replaced-";

    // What a read found in the store.
    struct Loaded {
        bool found = false;                    // the store holds a record at all
        std::vector<MonsterInfoPtr> monsters;  // the sound entries, in their order
        bool damaged = false;   // not every entry was sound, or none can be played; kept aside
        bool playable = false;  // some entry shows in the list or sits in the deck
    };

    // `catalogue` is every definition a saved id may name; both must outlive the record.
    CollectionRecord(platform::PreferenceStore& prefs,
                     const std::vector<const Monster*>& catalogue);

    // Stores the record of `monsters` and asks for the write at the end of this frame. A
    // collection without a single monster stores nothing and answers false: the last good
    // record stays.
    bool Write(const std::vector<MonsterInfoPtr>& monsters);
    // New instances for the stored entries. A damaged record is kept aside first; the caller
    // then writes back what it makes of the sound part, so the next read starts clean. A
    // record without a monster the player can see or field (no entries, or every one hidden
    // by a level below 0) counts as damaged too: the game never writes one, and with it a
    // player short of gems could never buy or fight again.
    Loaded Read();
    // A collection stored without the first-launch mark (a save copied from another device, a
    // store that lost that one key) is kept aside before the starters replace it. A record
    // without a single entry has nothing to lose.
    void KeepReplacedRecord();

    // Shown in the collection's list (level 0 or more) or flagged for the deck.
    static bool Playable(const MonsterInfo& info);

    // The first record of `catalogue` with that id; nullptr when none has it.
    static const Monster* FindMonsterById(const std::vector<const Monster*>& catalogue,
                                          int monsterID);

  private:
    // Puts the stored text aside under a key of its own that starts with `prefix` (once: a
    // copy already kept under that prefix is not kept again), asks for the write, and says on
    // stderr "<why>; kept as <key>, <then>".
    void KeepRecordAside(const std::string& text, const std::string& prefix, const std::string& why,
                         const std::string& then);

    platform::PreferenceStore& prefs_;
    const std::vector<const Monster*>& catalogue_;
};

}  // namespace game
