/*
 * Reuses the finished screen triangles of unchanged meshes and redoes the drawing order only as
 * far as something changed. A frame runs Begin, then Reuse for each mesh and Store where that
 * fails, then Draw. Entries taken in are stamped with frame_, and Draw erases the others. The
 * lists order_ and placed_ point straight into entries_, which works because an unordered_map
 * keeps its elements in place as it grows.
 */
#include "render/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "render/MeshBuilder.h"
#include "render/Painter.h"

namespace render {

MeshCache::MeshCache(glm::vec3 lightDirection, float ambient, Color fogColor, float fogStart,
                     float fogEnd) {
    painter3d_.SetLight(lightDirection, ambient);
    painter3d_.SetFog(fogColor, fogStart, fogEnd);
}

void MeshCache::SetEnabled(bool on) {
    enabled_ = on;
    Forget();
}

void MeshCache::Forget() {
    // The triangles in placed_ point into these entries, so both must go together.
    entries_.clear();
    placed_.clear();
    lastOrder_.clear();
    changed_ = true;
}

void MeshCache::Begin(const Camera3D& camera, RectF viewport) {
    ++frame_;
    order_.clear();
    // Copied before SetCamera replaces them, as kept triangles are already projected and hold for
    // this view alone.
    const glm::mat4 view = painter3d_.view();
    const glm::mat4 projection = painter3d_.projection();
    const RectF lastViewport = painter3d_.viewport();
    painter3d_.SetCamera(camera, viewport);
    if (view != painter3d_.view() || projection != painter3d_.projection() ||
        !(lastViewport == viewport)) {
        Forget();
    }
}

bool MeshCache::Reuse(std::uint64_t id, const Inputs& inputs) {
    if (!enabled_) return false;
    auto found = entries_.find(id);
    if (found == entries_.end() || !(found->second.inputs == inputs)) return false;
    found->second.frame = frame_;
    // An entry has room for one place, so an id should be taken in once a frame.
    found->second.place = static_cast<std::uint32_t>(order_.size());
    order_.push_back(&found->second);
    return true;
}

void MeshCache::Store(std::uint64_t id, Inputs inputs, const MeshBuilder& shape) {
    Entry& entry = entries_[id];
    entry.inputs = std::move(inputs);
    entry.frame = frame_;
    entry.built = frame_;
    entry.place = static_cast<std::uint32_t>(order_.size());
    painter3d_.Clear();
    shape.AddTo(painter3d_);
    resolved_.clear();
    painter3d_.ResolveInto(resolved_);
    entry.depths.clear();
    entry.vertices.clear();
    for (const ScreenTriangle& t : resolved_) {
        // The order must be total for the sort: a depth that is not a number (a body at an
        // infinite place) sorts as the nearest.
        entry.depths.push_back({std::isnan(t.depth) ? -INFINITY : t.depth, t.layer});
        for (const Vertex2D& v : t.vertices) entry.vertices.push_back(Painter::PixelVertex(v));
    }
    order_.push_back(&entry);
    changed_ = true;
}

bool MeshCache::MergeChanged() {
    // Every entry the drawn frame's triangles point at is still kept: only those not taken
    // into that frame were forgotten after it.
    merged_.clear();
    for (Placed p : placed_) {
        // A rebuilt mesh's old triangles are skipped because their index refers to arrays Store
        // has replaced; the new ones come in through fresh_.
        if (p.entry->frame != frame_ || p.entry->built == frame_) continue;
        p.place = p.entry->place;
        // Leaving triangles out keeps the rest sorted, but new places can turn a tie: meshes A and
        // B at equal depth, now taken in as B, A. Draw then sorts everything.
        if (!merged_.empty() && p < merged_.back()) return false;
        merged_.push_back(p);
    }
    fresh_.clear();
    for (const Entry* entry : order_) {
        if (entry->built != frame_) continue;
        for (std::uint32_t i = 0; i < entry->depths.size(); ++i) {
            fresh_.push_back({entry->depths[i], entry->place, i, entry});
        }
    }
    std::sort(fresh_.begin(), fresh_.end());
    placed_.clear();
    std::merge(merged_.begin(), merged_.end(), fresh_.begin(), fresh_.end(),
               std::back_inserter(placed_));
    return true;
}

void MeshCache::Draw(Painter& painter) {
    // With nothing stored and the same entries in the same order, vertices_ still holds the right
    // picture.
    if (changed_ || order_ != lastOrder_) {
        if (!enabled_ || !MergeChanged()) {
            placed_.clear();
            for (const Entry* entry : order_) {
                for (std::uint32_t i = 0; i < entry->depths.size(); ++i) {
                    placed_.push_back({entry->depths[i], entry->place, i, entry});
                }
            }
            std::sort(placed_.begin(), placed_.end());
        }
        vertices_.clear();
        for (const Placed& p : placed_) {
            const SDL_Vertex* corners = &p.entry->vertices[static_cast<std::size_t>(p.index) * 3];
            vertices_.insert(vertices_.end(), corners, corners + 3);
        }
    }
    painter.FillTriangles(vertices_);
    if (enabled_) {
        // Done after the merge, which reads the stamps of entries that placed_ may still point at.
        std::erase_if(entries_, [this](const auto& item) { return item.second.frame != frame_; });
    } else {
        Forget();
    }
    std::swap(lastOrder_, order_);
    changed_ = false;
}

}  // namespace render
