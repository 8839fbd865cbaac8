/*
 * Turns the owned monsters into one JSON text in the preference store and back. Writing drops
 * entries without a definition, serializes the rest and replaces the stored text. Reading parses
 * that text, resolves each id against the catalogue and judges the result; text with a flaw is
 * first copied to another key. Reading never rewrites the main record, so the caller has to save
 * the repaired collection itself. Nothing is cached between calls: each one works from the store
 * as it is then.
 */
#include "collection/CollectionRecord.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/SavedKeys.h"
#include "platform/JsonText.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"

namespace game {

namespace {

// Insertion-ordered, so the fields come out in declaration order.
using OrderedJson = nlohmann::ordered_json;

// Accepts whole numbers that fit an int and leaves `out` untouched otherwise; 3.0 is a float to
// the parser and is refused. Unsigned values are tested as 64-bit unsigned first: read as signed,
// 18446744073709551615 would turn into -1 and pass the range check.
bool ReadInt32(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::string CollectionRecord::MonsterSerialization::ToJson() const {
    // Made an array explicitly: an empty collection then gives {"monsterList":[]}, where a default
    // value would give null, which FromJson refuses.
    OrderedJson list = OrderedJson::array();
    for (const MonsterSerializeInfo& info : monsterList) {
        OrderedJson entry;
        entry["uniqueId"] = info.uniqueId;
        entry["level"] = info.level;
        entry["equipped"] = info.equipped;
        list.push_back(std::move(entry));
    }
    OrderedJson record;
    record["monsterList"] = std::move(list);
    return record.dump();
}

// Strict about the frame, lenient about the elements: without a root object holding a
// "monsterList" array the whole text is refused, while a bad element costs only itself. With two
// elements, the second having "level":"1", the result holds one monster and `malformed` is 1.
std::optional<CollectionRecord::MonsterSerialization>
CollectionRecord::MonsterSerialization::FromJson(const std::string& text, int& malformed,
                                                 std::string* why) {
    malformed = 0;
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const platform::JsonText::Result<nlohmann::json> parsed = platform::JsonText::Parse(text);
    // Tested before the general check, which would replace this description with the generic
    // reason.
    if (parsed.failure == platform::JsonText::Failure::TOO_DEEP) return refuse(parsed.Described());
    const nlohmann::json& root = parsed.value;
    if (!parsed.ok() || !root.is_object()) return refuse("not a collection record");
    auto list = root.find("monsterList");
    if (list == root.end() || !list->is_array()) return refuse("not a collection record");

    MonsterSerialization record;
    for (const nlohmann::json& element : *list) {
        MonsterSerializeInfo info;
        bool sound = element.is_object();
        if (sound) {
            auto id = element.find("uniqueId");
            auto level = element.find("level");
            auto equipped = element.find("equipped");
            // The order matters: each iterator is compared with end() before it is dereferenced. A
            // failure halfway can leave `info` partly filled, which is harmless because an unsound
            // element is never pushed. Extra fields are ignored.
            sound = id != element.end() && ReadInt32(*id, info.uniqueId) &&
                    level != element.end() && ReadInt32(*level, info.level) &&
                    equipped != element.end() && equipped->is_boolean();
            if (sound) info.equipped = equipped->get<bool>();
        }
        if (sound) {
            record.monsterList.push_back(info);
        } else {
            ++malformed;
        }
    }
    return record;
}

CollectionRecord::CollectionRecord(platform::PreferenceStore& prefs,
                                   const std::vector<const Monster*>& catalogue)
    : prefs_(prefs), catalogue_(catalogue) {}

bool CollectionRecord::Write(const std::vector<MonsterInfoPtr>& monsters) {
    MonsterSerialization record;
    for (const MonsterInfoPtr& info : monsters) {
        if (!info || !info->monster) continue;
        record.monsterList.push_back({info->monster->monsterID, info->level, info->equipped});
    }
    // Checked after the filter, so a list holding nothing but null or undefined monsters also
    // leaves the stored record alone.
    if (record.monsterList.empty()) return false;
    prefs_.SetString(SavedKeys::Inventory, record.ToJson());
    // A changed collection is what a player would miss most; the write comes at the frame's end.
    prefs_.SaveNow();
    return true;
}

// Each sound entry becomes its own instance, even when two share an id; they then point to the
// same definition. An id missing from the catalogue is dropped and counted, which marks the record
// as damaged though its JSON is well formed.
CollectionRecord::Loaded CollectionRecord::Read() {
    Loaded loaded;
    if (!prefs_.HasKey(SavedKeys::Inventory)) return loaded;
    loaded.found = true;

    const std::string text = prefs_.GetString(SavedKeys::Inventory);
    int malformed = 0;
    std::string why;
    std::optional<MonsterSerialization> record =
        MonsterSerialization::FromJson(text, malformed, &why);
    int unknown = 0;
    if (record) {
        for (const MonsterSerializeInfo& entry : record->monsterList) {
            const Monster* monster = FindMonsterById(catalogue_, entry.uniqueId);
            if (!monster) {
                ++unknown;
                continue;
            }
            auto info = std::make_shared<MonsterInfo>();
            info->monster = monster;
            // Kept as stored, inside the record's table or not: a negative level hides the
            // monster from the list, and stats and labels read it clamped to the table.
            info->level = entry.level;
            info->equipped = entry.equipped;
            loaded.monsters.push_back(std::move(info));
        }
    }

    // False for an empty list too, so a refused record and one whose ids are all unknown both end
    // up not playable.
    loaded.playable = std::any_of(loaded.monsters.begin(), loaded.monsters.end(),
                                  [](const MonsterInfoPtr& info) { return Playable(*info); });
    const std::string then =
        loaded.playable ? "going on with what is sound" : "starting with the two starter monsters";

    // A record the game cannot use in full is kept aside before anything overwrites it.
    if (!record || malformed > 0 || unknown > 0) {
        std::string reason = !record ? why
                                     : std::to_string(malformed) + " malformed and " +
                                           std::to_string(unknown) + " unknown entries";
        KeepRecordAside(text, kDamagedRecordPrefix,
                        "the saved collection is damaged (" + reason + ")", then);
        loaded.damaged = true;
    } else if (!loaded.playable) {
        // Reached only when every entry parsed and was found in the catalogue. Two unequipped
        // monsters at level -1 end here, for example; equipping either one would make the record
        // playable.
        std::string reason = loaded.monsters.empty()
                                 ? "no entries"
                                 : std::to_string(loaded.monsters.size()) +
                                       " entries, every one hidden by a level below 0";
        KeepRecordAside(text, kDamagedRecordPrefix,
                        "the saved collection has no monster to play with (" + reason + ")", then);
        loaded.damaged = true;
    }
    return loaded;
}

// The deck flag outweighs the level: level -1 counts while equipped and not otherwise.
bool CollectionRecord::Playable(const MonsterInfo& info) {
    return info.level >= 0 || info.equipped;
}

const Monster* CollectionRecord::FindMonsterById(const std::vector<const Monster*>& catalogue,
                                                 int monsterID) {
    for (const Monster* monster : catalogue) {
        if (monster && monster->monsterID == monsterID) return monster;
    }
    return nullptr;
}

// Has to run before the starters are saved, since it copies whatever the main key holds at that
// moment. Unreadable text and lists with only malformed elements are copied as well; just a
// well-formed empty list is passed over. Ids are not checked against the catalogue here.
void CollectionRecord::KeepReplacedRecord() {
    if (!prefs_.HasKey(SavedKeys::Inventory)) return;
    const std::string text = prefs_.GetString(SavedKeys::Inventory);
    int malformed = 0;
    std::optional<MonsterSerialization> record = MonsterSerialization::FromJson(text, malformed);
    if (record && record->monsterList.empty() && malformed == 0) return;
    KeepRecordAside(text, kReplacedRecordPrefix,
                    "a saved collection was found on a first launch (no \"" +
                        std::string(SavedKeys::FirstOpenGame) + "\" mark)",
                    "starting with the two starter monsters");
}

void CollectionRecord::KeepRecordAside(const std::string& text, const std::string& prefix,
                                       const std::string& why, const std::string& then) {
    // A copy that an earlier load already kept is not kept twice.
    const nlohmann::json entries = prefs_.EntriesAsJson();
    for (const auto& [key, value] : entries.items()) {
        // Searching backwards from position 0 can match only at the start of the key, so this is a
        // prefix test. The texts are compared whole, so any difference makes a new copy.
        if (key.rfind(prefix, 0) == 0 && value.is_string() && value.get<std::string>() == text) {
            std::cerr << "lanekeep: " << why << "; a copy is already kept as \"" << key << "\", "
                      << then << "\n";
            return;
        }
    }
    std::string key = prefix + std::to_string(platform::Time::frameCount());
    // A taken key holds something other than this text, or the loop above would have returned, so
    // it must not be overwritten. In frame 1 with "Inventory.bad-1" and "Inventory.bad-1-2"
    // present, the copy goes to "Inventory.bad-1-3".
    for (int n = 2; prefs_.HasKey(key); ++n) {
        key = prefix + std::to_string(platform::Time::frameCount()) + "-" + std::to_string(n);
    }
    prefs_.SetString(key, text);
    // Durable with this frame: what replaces the record may be empty, and empty records are
    // never saved.
    prefs_.SaveNow();
    std::cerr << "lanekeep: " << why << "; kept as \"" << key << "\", " << then << "\n";
}

}  // namespace game
