// Which of SDL's renderers draws the window: the accelerated one where the machine has one
// (`auto`), the accelerated one or nothing (`gpu`), or the software one (`software`). Read from
// the command line and the settings, by the names the player types and sees.
#pragma once

#include <optional>
#include <string>

namespace render {

struct RendererChoice {
    enum class Kind { AUTO, GPU, SOFTWARE };
    // In the order the settings panel offers them.
    static constexpr Kind kAll[] = {Kind::AUTO, Kind::GPU, Kind::SOFTWARE};

    // "auto", "gpu" or "software"; nullopt for anything else.
    static std::optional<Kind> Parse(const std::string& name);
    static const char* Name(Kind kind);
    // How the settings panel shows it: "Auto", "GPU", "Software".
    static const char* Title(Kind kind);
};

}  // namespace render
