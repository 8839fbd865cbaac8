// A UI text label. With rich text on, `<color=red>`...`</color>` (names or #RRGGBB[AA]),
// `<b>`, `<i>` and `<size=N>` tags style parts of the string; the drawing layer reads the
// styled runs, automation reads the plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Alignment.h"
#include "platform/Graphic.h"

namespace platform {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;  // canvas units
    HorizontalAlign horizontalAlign = HorizontalAlign::LEFT;
    VerticalAlign verticalAlign = VerticalAlign::TOP;
    bool bold = false;
    bool richText = true;
    bool wrap = true;

    // One stretch of the string with a single style.
    struct Run {
        std::string text;
        glm::vec4 color;
        float fontSize;
        bool bold;
        bool italic;
        bool operator==(const Run&) const = default;
    };
    // The string cut into styled runs, tags removed; one plain run when rich text is off.
    std::vector<Run> Runs() const;
    // The tag reading behind Runs, for any string drawn with a base style (the drawing layer
    // uses it too, so labels and painted text read tags the same way).
    static std::vector<Run> ParseRuns(std::string_view source, glm::vec4 color, float fontSize,
                                      bool bold);
    // The string as the player reads it, tags removed.
    std::string PlainText() const;

    // Reads a rich-text colour value: a colour name or #RGB, #RGBA, #RRGGBB, #RRGGBBAA.
    static bool ParseColor(const std::string& value, glm::vec4& out);
};

}  // namespace platform
