/*
 * Pairs a list ordered by recency with a map of iterators into it, so a hit moves its entry to the
 * front without copying it or invalidating the map. Replacing, evicting and clearing destroy the
 * texture, so a pointer from Find or Insert lasts only as long as its entry.
 */
#include "render/TextCache.h"

#include <SDL2/SDL.h>

namespace render {

const TextCache::Texture* TextCache::Find(const TextKey& key) {
    auto found = index_.find(key);
    if (found == index_.end()) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->second;
}

const TextCache::Texture* TextCache::Insert(const TextKey& key, Texture texture) {
    auto found = index_.find(key);
    if (found != index_.end()) {
        SDL_DestroyTexture(found->second->second.texture);
        entries_.erase(found->second);
        index_.erase(found);
    }
    texture.serial = ++serials_;
    entries_.emplace_front(key, texture);
    index_[key] = entries_.begin();
    Trim();
    return &entries_.front().second;
}

void TextCache::SetCapacity(std::size_t capacity) {
    capacity_ = capacity > 0 ? capacity : 1;
    Trim();
}

void TextCache::Trim() {
    while (entries_.size() > capacity_) {
        SDL_DestroyTexture(entries_.back().second.texture);
        // The map entry goes first, because its key is read from the node that pop_back frees.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
}

void TextCache::Clear() {
    for (auto& [key, texture] : entries_) SDL_DestroyTexture(texture.texture);
    entries_.clear();
    index_.clear();
}

}  // namespace render
