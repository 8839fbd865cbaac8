/*
 * Hands back a picture's built vertices while its inputs compare equal. Find comes first, Store
 * follows a miss, and EndFrame closes the frame. Find and Store stamp the entry with the current
 * frame number, and EndFrame drops entries with an older stamp.
 */
#include "render/ImageCache.h"

#include "render/Painter.h"
#include "render/Shape2D.h"

namespace render {

void ImageCache::SetEnabled(bool on) {
    enabled_ = on;
    entries_.clear();
}

const std::vector<SDL_Vertex>* ImageCache::Find(std::uint64_t id, const Inputs& inputs) {
    if (!enabled_) return nullptr;
    auto found = entries_.find(id);
    if (found == entries_.end() || !(found->second.inputs == inputs)) return nullptr;
    found->second.frame = frame_;
    return &found->second.vertices;
}

const std::vector<SDL_Vertex>& ImageCache::Store(std::uint64_t id, Inputs inputs,
                                                 const Shape2D& shape) {
    // With keeping switched off, the answer lives in the shared scratch_ and lasts only until the
    // next Store.
    std::vector<SDL_Vertex>* vertices = &scratch_;
    if (enabled_) {
        Entry& entry = entries_[id];
        entry.inputs = std::move(inputs);
        entry.frame = frame_;
        vertices = &entry.vertices;
    }
    vertices->clear();
    const std::vector<Vertex2D>& corners = shape.vertices();
    // Drops an unfinished last triangle: 8 corners give 6.
    const std::size_t usable = corners.size() - corners.size() % 3;
    for (std::size_t i = 0; i < usable; ++i) vertices->push_back(Painter::PixelVertex(corners[i]));
    return *vertices;
}

void ImageCache::EndFrame() {
    std::erase_if(entries_, [this](const auto& item) { return item.second.frame != frame_; });
    ++frame_;
}

}  // namespace render
