/*
 * Draws the world on a small off-screen painter, then stretches the result into a picture that is
 * drawn on the window's frame. Prepare keeps the small painter, the picture and the scaler matched
 * in size from frame to frame, and reports when the picture's old pixels can't be relied on.
 * Otherwise the areas the small painter redrew are mapped to picture areas, and those alone are
 * scaled again. A nullopt from Draw tells the caller to draw the world on the frame itself.
 */
#include "render/ScaledWorld.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "render/Painter.h"
#include "render/WorldDrawer.h"

namespace render {

// Constructor and destructor are defined here because the header only forward-declares Painter,
// and unique_ptr needs the full type to delete it.
ScaledWorld::ScaledWorld() = default;

ScaledWorld::~ScaledWorld() = default;

bool ScaledWorld::Prepare(Painter& frame, SDL_Rect area, glm::ivec2 size, bool& whole) {
    whole = !incremental_;
    if (!small_ || small_->width() != size.x || small_->height() != size.y ||
        small_->pixelFormat() != frame.pixelFormat()) {
        std::string error;
        small_ = Painter::CreateOffscreen(size.x, size.y, &error, frame.pixelFormat());
        if (!small_) {
            std::cerr << "render: " << error << "; the world is drawn at the window's size\n";
            return false;
        }
        whole = true;
    }
    small_->SetIncremental(incremental_);
    if (!image_ || image_->width() != area.w || image_->height() != area.h) {
        std::string error;
        image_ = frame.CreateImage(area.w, area.h, &error);
        if (!image_) {
            std::cerr << "render: " << error << "; the world is drawn at the window's size\n";
            small_.reset();
            return false;
        }
        // A new picture holds none of the earlier pixels, while a small frame that was kept lists
        // only its latest changes; without this the rest of the picture would stay unwritten.
        whole = true;
    }
    if (scaler_.from() != size || scaler_.to() != glm::ivec2(area.w, area.h)) {
        scaler_ = PixelScaler(size, {area.w, area.h});
        whole = true;
    }
    return true;
}

std::optional<WorldProjection> ScaledWorld::Draw(Painter& frame, WorldDrawer& drawer,
                                                 platform::Scene& scene, RectF viewport,
                                                 const WorldResolution& cap) {
    // The frame's pixels the viewport covers, even those it covers only in part.
    const int x0 = std::max(0, static_cast<int>(std::floor(viewport.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(viewport.y)));
    // The end is exclusive: x 10.4 and w 100 give floor 10 and ceil 111, so the area is 101 pixels
    // wide.
    const int x1 = std::min(frame.width(), static_cast<int>(std::ceil(viewport.x + viewport.w)));
    const int y1 = std::min(frame.height(), static_cast<int>(std::ceil(viewport.y + viewport.h)));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    const glm::ivec2 size = cap.For(area.w, area.h);
    if (size == glm::ivec2(area.w, area.h)) return std::nullopt;
    bool whole = false;
    if (!Prepare(frame, area, size, whole)) return std::nullopt;

    // The small frame is all world: a viewport a fraction of a pixel off the window's pixel
    // grid is drawn over the whole area, which the letterbox would only have edged.
    const WorldProjection small = drawer.Draw(
        *small_, scene, {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)});
    // Drawing is only recorded until Present, so this must come before FramePixels and redrawn()
    // are read.
    small_->Present();
    int fromPitch = 0;
    const std::uint8_t* from = small_->FramePixels(fromPitch);
    rewritten_.clear();
    if (whole) {
        rewritten_.push_back({0, 0, area.w, area.h});
    } else {
        for (const SDL_Rect& changed : small_->redrawn()) {
            // Filtering spreads a change beyond its own pixels: with 100 columns stretched to 200,
            // a change in column 10 reaches output columns 19 to 22.
            const SDL_Rect reach = scaler_.Reach(changed);
            if (reach.w > 0 && reach.h > 0) rewritten_.push_back(reach);
        }
    }
    if (!rewritten_.empty()) {
        int toPitch = 0;
        std::uint8_t* to = image_->Lock(toPitch);
        if (!to) {
            image_.reset();  // it missed these changes: the next one is written whole
            return std::nullopt;
        }
        for (const SDL_Rect& r : rewritten_) scaler_.Scale(from, fromPitch, to, toPitch, r);
        image_->Unlock();
    }
    // Drawn even when rewritten_ is empty: the picture still belongs to this frame, just with no
    // changed pixels.
    frame.DrawImage(*image_, {area.x, area.y}, rewritten_);
    if (!small.valid()) return WorldProjection();
    // The camera stays the same and only the rectangle changes, so world points land at full-size
    // frame positions.
    return WorldProjection(small.camera(), viewport);
}

}  // namespace render
