/*
 * Maps each renderer choice to the name the player types and the title shown, and finds a choice
 * again by comparing a typed name with those same names.
 */
#include "render/RendererChoice.h"

namespace render {

std::optional<RendererChoice::Kind> RendererChoice::Parse(const std::string& name) {
    // The match is exact, case included: "gpu" gives GPU, while "GPU" gives nullopt.
    for (Kind kind : kAll) {
        if (name == Name(kind)) return kind;
    }
    return std::nullopt;
}

const char* RendererChoice::Name(Kind kind) {
    switch (kind) {
        case Kind::GPU:
            return "gpu";
        case Kind::SOFTWARE:
            return "software";
        case Kind::AUTO:
        default:
            return "auto";
    }
}

const char* RendererChoice::Title(Kind kind) {
    switch (kind) {
        case Kind::GPU:
            return "GPU";
        case Kind::SOFTWARE:
            return "Software";
        case Kind::AUTO:
        default:
            return "Auto";
    }
}

}  // namespace render
