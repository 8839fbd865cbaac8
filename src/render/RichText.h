// Splits a painted string into runs of one colour by its <color=...>...</color> tags, read the
// way labels read them. Tags nest; anything that is not a well-formed tag stays visible as
// text, so a typo in designer text shows up on screen instead of silently eating characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/Color.h"

namespace render {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

class RichText {
  public:
    // Adjacent runs of the same colour are merged and empty runs dropped. Tag colours keep
    // their own alpha multiplied by the base alpha, so fading a label fades its tagged parts.
    static std::vector<TextRun> Parse(std::string_view text, Color base);
    // The visible characters with every recognised tag removed.
    static std::string Strip(std::string_view text);
};

}  // namespace render
