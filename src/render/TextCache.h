// Rendered text textures kept for reuse, least recently used first out. Glyphs are rendered
// white and tinted when drawn, so one texture serves every colour and alpha of a string: a
// fading or recoloured label costs no new texture per frame.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>

typedef struct SDL_Texture SDL_Texture;

namespace render {

struct TextKey {
    int pixelSize = 0;
    bool bold = false;
    std::string text;
    int outline = 0;  // the glyphs grown by this many pixels: a label's rim, not its letters
    auto operator<=>(const TextKey&) const = default;
};

class TextCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Unique for the cache's life: tells a texture from a later one at the same address.
        std::uint64_t serial = 0;
    };
    struct Stats {
        std::size_t entries = 0;
        std::size_t hits = 0;
        std::size_t misses = 0;
    };

    explicit TextCache(std::size_t capacity = 1024) : capacity_(capacity > 0 ? capacity : 1) {}
    ~TextCache() { Clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr on a miss (counted); a hit becomes the most recently used entry.
    const Texture* Find(const TextKey& key);
    // Takes ownership of the texture, evicting the least recently used beyond capacity.
    // The capacity is at least one, so the texture just inserted is always kept.
    const Texture* Insert(const TextKey& key, Texture texture);
    void SetCapacity(std::size_t capacity);
    std::size_t capacity() const { return capacity_; }
    void Clear();
    Stats stats() const { return {entries_.size(), hits_, misses_}; }

  private:
    using Entries = std::list<std::pair<TextKey, Texture>>;
    void Trim();

    std::size_t capacity_;
    Entries entries_;  // most recently used first
    std::map<TextKey, Entries::iterator> index_;
    std::size_t hits_ = 0;
    std::size_t misses_ = 0;
    std::uint64_t serials_ = 0;
};

}  // namespace render
