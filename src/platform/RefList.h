// A list of weak handles in the order they were added, from which any entry is taken out in
// constant time: the entry becomes a hole (an empty handle, which every walk over the list
// skips like a destroyed target), and the holes are squeezed out, order kept, once they are as
// many as the entries. The same target may be listed more than once; removal takes its first
// entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"

namespace platform {

template <class T>
class RefList {
  public:
    using const_iterator = typename std::vector<Ref<T>>::const_iterator;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    RefList() = default;
    RefList(std::initializer_list<T*> items) { Assign(items); }
    RefList& operator=(std::initializer_list<T*> items) {
        Assign(items);
        return *this;
    }

    // Appends without checking for duplicates. An empty handle is not listed: it would read
    // as a hole.
    void emplace_back(T* item) { Append(Ref<T>(item)); }
    void push_back(const Ref<T>& item) { Append(item); }
    // Takes out the first entry of this target; false when it is not listed.
    bool Remove(HandleId id) {
        auto it = chains_.find(Key(id));
        if (it == chains_.end()) return false;
        const std::size_t slot = it->second.first;
        it->second.first = next_[slot];
        if (it->second.first == kNone) chains_.erase(it);
        entries_[slot] = Ref<T>();
        next_[slot] = kNone;
        --count_;
        if (entries_.size() - count_ > count_) Compact();
        return true;
    }
    void clear() {
        entries_.clear();
        next_.clear();
        chains_.clear();
        count_ = 0;
        ++version_;
    }

    // Entries, holes included, in their order; a hole reads as an empty handle.
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // Listed entries, holes not counted.
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The index-th listed entry; a walk over the holes when there are any.
    const Ref<T>& operator[](std::size_t index) const {
        if (entries_.size() == count_) return entries_[index];
        for (const Ref<T>& e : entries_) {
            if (e.Id() != HandleId{} && index-- == 0) return e;
        }
        return entries_.at(entries_.size());  // out of range, as a vector's at() reports it
    }
    // Positions in the walk (holes included) and whether one still holds an entry.
    std::size_t slotCount() const { return entries_.size(); }
    bool IsListed(std::size_t slot) const { return entries_[slot].Id() != HandleId{}; }
    const Ref<T>& AtSlot(std::size_t slot) const { return entries_[slot]; }
    // Changes whenever an entry is added or the slots move; a removal leaves it, since it only
    // makes a hole.
    std::uint64_t version() const { return version_; }

  private:
    struct Chain {
        std::size_t first = kNone;
        std::size_t last = kNone;
    };

    static std::uint64_t Key(HandleId id) {
        return (static_cast<std::uint64_t>(id.slot) << 32) | id.generation;
    }

    void Assign(std::initializer_list<T*> items) {
        clear();
        for (T* item : items) emplace_back(item);
    }

    void Append(const Ref<T>& item) {
        if (item.Id() == HandleId{}) return;
        const std::size_t slot = entries_.size();
        entries_.push_back(item);
        next_.push_back(kNone);
        ++count_;
        ++version_;
        Link(slot);
    }

    void Link(std::size_t slot) {
        Chain& chain = chains_[Key(entries_[slot].Id())];
        if (chain.last == kNone) {
            chain.first = slot;
        } else {
            next_[chain.last] = slot;
        }
        chain.last = slot;
    }

    void Compact() {
        std::vector<Ref<T>> kept;
        kept.reserve(count_);
        for (const Ref<T>& e : entries_) {
            if (e.Id() != HandleId{}) kept.push_back(e);
        }
        entries_ = std::move(kept);
        count_ = entries_.size();
        next_.assign(entries_.size(), kNone);
        chains_.clear();
        for (std::size_t slot = 0; slot < entries_.size(); ++slot) Link(slot);
        ++version_;
    }

    std::vector<Ref<T>> entries_;
    std::vector<std::size_t> next_;  // the next slot of the same target
    std::unordered_map<std::uint64_t, Chain> chains_;
    std::size_t count_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace platform
