// Keeps every skinned mesh's resolved triangles (shaded, hazed, culled, clipped and projected)
// from one frame to the next while all they are made of and the camera stay the same, and the
// frame's depth order while no mesh changed. Only a mesh that moved or changed its look is
// built and resolved again; an idle screen of a few thousand triangles then costs a compare.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/BodyLook.h"
#include "render/Camera3D.h"
#include "render/Color.h"
#include "render/MeshPainter.h"
#include "render/RectF.h"

namespace render {

class MeshBuilder;
class Painter;

class MeshCache {
  public:
    // Everything a mesh's triangles are made from besides the camera: equal inputs build
    // equal triangles.
    struct Inputs {
        std::string meshKey;
        glm::mat4 world{1.0f};
        glm::vec3 position{0.0f};
        glm::vec3 lossyScale{1.0f};
        Color color;
        BodyLook look;
        std::vector<float> blendShapeWeights;
        float groundY = 0.0f;
        bool operator==(const Inputs&) const = default;
    };

    // The light and haze every triangle is drawn in, fixed for the cache's life.
    MeshCache(glm::vec3 lightDirection, float ambient, Color fogColor, float fogStart,
              float fogEnd);

    // Off, nothing is kept: every mesh is built and every frame sorted afresh.
    void SetEnabled(bool on);
    // Starts a frame through this camera; a different view or viewport forgets every mesh.
    void Begin(const Camera3D& camera, RectF viewport);
    // Takes the mesh `id` into this frame with its kept triangles when its inputs are the
    // ones they were made from; false when it must be built and Stored.
    bool Reuse(std::uint64_t id, const Inputs& inputs);
    void Store(std::uint64_t id, Inputs inputs, const MeshBuilder& shape);
    // Draws this frame's meshes back to front, in the order they were taken in for ties, and
    // forgets the meshes not taken in.
    void Draw(Painter& painter);

  private:
    struct Depth {
        float depth;
        int layer;
    };
    struct Entry {
        Inputs inputs;
        std::vector<Depth> depths;         // one a triangle
        std::vector<SDL_Vertex> vertices;  // three a triangle, in the renderer's form
        std::uint64_t frame = 0;           // the last frame that took it in
        std::uint64_t built = 0;           // the frame its triangles were made
        std::uint32_t place = 0;           // where this frame took it in
    };
    // A triangle in the drawing order: back to front within a layer, ties in the order the
    // meshes were taken in and their triangles made, which is what a stable sort of all the
    // triangles submitted at once gives.
    struct Placed {
        Depth depth;
        std::uint32_t place;
        std::uint32_t index;
        const Entry* entry;
        bool operator<(const Placed& other) const {
            if (depth.layer != other.depth.layer) return depth.layer < other.depth.layer;
            if (depth.depth != other.depth.depth) return depth.depth > other.depth.depth;
            if (place != other.place) return place < other.place;
            return index < other.index;
        }
    };
    // The drawn frame's order with the rebuilt meshes' triangles taken out and their new ones
    // merged in; false when the kept ones are no longer in order (meshes taken in in another
    // order), and they must be sorted afresh.
    bool MergeChanged();
    void Forget();

    bool enabled_ = true;
    MeshPainter painter3d_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<const Entry*> order_;      // this frame's meshes as taken in
    std::vector<const Entry*> lastOrder_;  // the drawn frame's
    bool changed_ = true;                  // whether this frame differs from the drawn one
    std::vector<ScreenTriangle> resolved_;
    std::vector<Placed> placed_;  // the drawn frame's triangles in order
    std::vector<Placed> fresh_;
    std::vector<Placed> merged_;
    std::vector<SDL_Vertex> vertices_;  // the drawn frame, back to front
};

}  // namespace render
