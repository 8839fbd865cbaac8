// The battlefield drawn at a capped size on a frame of its own and stretched into the window's
// frame, for the software renderer, whose cost follows the pixels it fills: past the cap a
// larger window costs the world no more, while the interface drawn over it keeps every pixel.
// Only the parts of the small frame that changed are scaled and copied again.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "render/FrameImage.h"
#include "render/PixelScaler.h"
#include "render/RectF.h"
#include "render/WorldProjection.h"
#include "render/WorldResolution.h"

namespace platform {
class Scene;
}

namespace render {

class Painter;
class WorldDrawer;

class ScaledWorld {
  public:
    ScaledWorld();
    // Goes before the painter of the frame it drew on: its picture lives on that renderer.
    ~ScaledWorld();
    // Draws the world through `drawer` at the size `cap` gives the frame's rectangle
    // `viewport`, and copies it there within the frame's clip. The projection returned is the
    // frame's, for what follows world points at full size (health bars, damage numbers).
    // nullopt, with nothing drawn, when the rectangle fits the cap or the small frame cannot
    // be had: the world is then drawn on the frame itself.
    std::optional<WorldProjection> Draw(Painter& frame, WorldDrawer& drawer, platform::Scene& scene,
                                        RectF viewport, const WorldResolution& cap);
    // Off, every frame is drawn and scaled whole.
    void SetIncremental(bool on) { incremental_ = on; }

  private:
    // Makes the small frame, the picture and the scaler fit; whether the picture must be
    // written whole.
    bool Prepare(Painter& frame, SDL_Rect area, glm::ivec2 size, bool& whole);

    bool incremental_ = true;
    std::unique_ptr<Painter> small_;
    std::unique_ptr<FrameImage> image_;
    PixelScaler scaler_;
    std::vector<SDL_Rect> rewritten_;
};

}  // namespace render
