#include "collection/Inventory.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>

#include <nlohmann/json.hpp>

#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace game {

namespace {

// Insertion-ordered, so the fields come out in declaration order.
using OrderedJson = nlohmann::ordered_json;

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

std::string Inventory::MonsterSerialization::ToJson() const {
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

std::optional<Inventory::MonsterSerialization> Inventory::MonsterSerialization::FromJson(
    const std::string& text, int& malformed) {
    malformed = 0;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    auto list = root.find("monsterList");
    if (list == root.end() || !list->is_array()) return std::nullopt;

    MonsterSerialization record;
    for (const nlohmann::json& element : *list) {
        MonsterSerializeInfo info;
        bool sound = element.is_object();
        if (sound) {
            auto id = element.find("uniqueId");
            auto level = element.find("level");
            auto equipped = element.find("equipped");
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

MonsterInfoPtr Inventory::AddItem(const Monster* monsterToAdd, int levelToAdd, bool equippedStat) {
    if (!monsterToAdd) return nullptr;
    auto info = std::make_shared<MonsterInfo>();
    info->monster = monsterToAdd;
    info->level = levelToAdd;
    info->equipped = equippedStat;
    monsterInfos.push_back(info);
    SpawnAllMonsterList();
    return info;
}

void Inventory::RemoveMergedItemsFromList(const std::vector<MonsterInfoPtr>& removedList) {
    std::vector<MonsterInfoPtr> kept;
    for (const MonsterInfoPtr& info : monsterInfos) {
        if (std::find(removedList.begin(), removedList.end(), info) == removedList.end())
            kept.push_back(info);
    }
    monsterInfos = std::move(kept);
}

void Inventory::SaveInventory() {
    // An empty collection is never written: the last good record stays.
    if (monsterInfos.empty()) return;
    MonsterSerialization record;
    for (const MonsterInfoPtr& info : monsterInfos) {
        if (!info || !info->monster) continue;
        record.monsterList.push_back({info->monster->monsterID, info->level, info->equipped});
    }
    if (record.monsterList.empty()) return;
    platform::PreferenceStore& prefs = scene().prefs();
    prefs.SetString(SavedKeys::Inventory, record.ToJson());
    // A changed collection is what a player would miss most; the write comes at the frame's end.
    prefs.SaveNow();
}

void Inventory::LoadInventory() {
    monsterInfos.clear();
    inventoryLoaded = true;
    platform::PreferenceStore& prefs = scene().prefs();
    if (!prefs.HasKey(SavedKeys::Inventory)) return;

    const std::string text = prefs.GetString(SavedKeys::Inventory);
    int malformed = 0;
    std::optional<MonsterSerialization> record = MonsterSerialization::FromJson(text, malformed);
    int unknown = 0;
    int outOfRange = 0;
    if (record) {
        for (const MonsterSerializeInfo& entry : record->monsterList) {
            const Monster* monster = FindMonsterById(entry.uniqueId);
            if (!monster) {
                ++unknown;
                continue;
            }
            auto info = std::make_shared<MonsterInfo>();
            info->monster = monster;
            // A level outside the record's table would hide the monster from the list (below
            // 0) or overflow its card's "Lvl" label: it reads as the nearest level it has.
            info->level = std::clamp(entry.level, 0, monster->GetMaxLevel());
            if (info->level != entry.level) ++outOfRange;
            info->equipped = entry.equipped;
            monsterInfos.push_back(std::move(info));
        }
    }

    // A record the game cannot use in full is kept aside before anything overwrites it; the
    // sound entries are the collection, and with none left the player starts over with the
    // starters. The repaired record is written at once so the next load starts clean.
    if (!record || malformed > 0 || unknown > 0 || outOfRange > 0) {
        std::string reason = !record ? "not a collection record"
                                     : std::to_string(malformed) + " malformed and " +
                                           std::to_string(unknown) + " unknown entries, " +
                                           std::to_string(outOfRange) + " levels out of range";
        KeepRecordAside(text, kDamagedRecordPrefix,
                        "the saved collection is damaged (" + reason + ")",
                        "going on with what is sound");
        if (monsterInfos.empty()) GrantStarters();
        SaveInventory();
    }

    SpawnAllMonsterList();
    if (playerDeck) playerDeck->InitEquipments();
}

void Inventory::KeepRecordAside(const std::string& text, const std::string& prefix,
                                const std::string& why, const std::string& then) {
    platform::PreferenceStore& prefs = scene().prefs();
    // A copy that an earlier load already kept is not kept twice.
    const nlohmann::json entries = prefs.EntriesAsJson();
    for (const auto& [key, value] : entries.items()) {
        if (key.rfind(prefix, 0) == 0 && value.is_string() && value.get<std::string>() == text) {
            std::cerr << "lanekeep: " << why << "; a copy is already kept as \"" << key << "\", "
                      << then << "\n";
            return;
        }
    }
    std::string key = prefix + std::to_string(platform::Time::frameCount());
    for (int n = 2; prefs.HasKey(key); ++n) {
        key = prefix + std::to_string(platform::Time::frameCount()) + "-" + std::to_string(n);
    }
    prefs.SetString(key, text);
    // Durable with this frame: what replaces the record may be empty, and empty records are
    // never saved.
    prefs.SaveNow();
    std::cerr << "lanekeep: " << why << "; kept as \"" << key << "\", " << then << "\n";
}

void Inventory::GrantStarters() {
    AddItem(firstToAddMonster, 0, true);
    AddItem(secondToAddMonster, 0, false);
}

void Inventory::SpawnAllMonsterList() {
    DestroyItems();
    SpawnItems(FilterAndSortItems(
        monsterInfos, [](const MonsterInfo& m) { return m.level >= 0 && !m.equipped; }, TierKey));
}

void Inventory::SpawnItems(const std::vector<MonsterInfoPtr>& spawnMonsterInfoList) {
    DestroyItems();
    for (const MonsterInfoPtr& info : spawnMonsterInfoList) {
        MonsterSlot* card =
            MonsterSlot::Instantiate(scene(), itemSlotPrefab, itemSortingArea.Get());
        if (!card) continue;
        card->tapRole = MonsterSlot::TapRole::LIST;
        spawnedMonsterSlots.emplace_back(card);
        card->ItemInit(info);
    }
}

std::vector<MonsterInfoPtr> Inventory::FilterAndSortItems(
    const std::vector<MonsterInfoPtr>& items,
    const std::function<bool(const MonsterInfo&)>& filterCriteria,
    const std::function<int(const MonsterInfo&)>& sortCriteria) {
    std::vector<MonsterInfoPtr> out;
    for (const MonsterInfoPtr& info : items) {
        if (info && info->monster && (!filterCriteria || filterCriteria(*info)))
            out.push_back(info);
    }
    if (sortCriteria) {
        std::stable_sort(out.begin(), out.end(),
                         [&](const MonsterInfoPtr& a, const MonsterInfoPtr& b) {
                             return sortCriteria(*a) < sortCriteria(*b);
                         });
    }
    return out;
}

void Inventory::DestroyItems() {
    for (const platform::Ref<MonsterSlot>& card : spawnedMonsterSlots) {
        if (card) MonsterSlot::Discard(card->gameObject());
    }
    spawnedMonsterSlots.clear();
}

const Monster* Inventory::FindMonsterById(int monsterID) const {
    for (const Monster* monster : allInGameMonsters) {
        if (monster && monster->monsterID == monsterID) return monster;
    }
    return nullptr;
}

int Inventory::TierKey(const MonsterInfo& info) {
    return info.monster ? static_cast<int>(info.monster->monsterTier) : 0;
}

void Inventory::OnStart() {
    platform::PreferenceStore& prefs = scene().prefs();
    if (!prefs.HasKey(SavedKeys::FirstOpenGame)) {
        // A collection stored without the first-launch mark (a save copied from another
        // device, a store that lost that one key) would vanish under the starters: it is
        // kept aside first. A record without a single entry has nothing to lose.
        if (prefs.HasKey(SavedKeys::Inventory)) {
            const std::string text = prefs.GetString(SavedKeys::Inventory);
            int malformed = 0;
            std::optional<MonsterSerialization> record =
                MonsterSerialization::FromJson(text, malformed);
            if (!record || !record->monsterList.empty() || malformed > 0) {
                KeepRecordAside(text, kReplacedRecordPrefix,
                                "a saved collection was found on a first launch (no \"" +
                                    std::string(SavedKeys::FirstOpenGame) + "\" mark)",
                                "starting with the two starter monsters");
            }
        }
        prefs.SetInt(SavedKeys::FirstOpenGame, 1);
        GrantStarters();
    }
    SaveInventory();
    LoadInventory();
}

void Inventory::OnEnable() {
    if (inventoryLoaded) SpawnAllMonsterList();
    GameManager::OnGameStart().Subscribe(this, &Inventory::SaveInventory);
}

void Inventory::OnDisable() { DestroyItems(); }

void Inventory::OnQuit() { SaveInventory(); }

}  // namespace game
