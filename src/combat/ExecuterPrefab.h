// The effect components an INGAME skill's template can carry, each under its class name, and
// the template a designer record makes of one: an object at the origin whose root holds that
// component, set up with the record's settings.
#pragma once

#include <span>
#include <string_view>

#include "data/ExecuterRecord.h"
#include "platform/Template.h"

namespace platform {
class SceneObject;
}

namespace game {

struct ExecuterPrefab {
    std::string_view name;
    void (*addExecuter)(platform::SceneObject& root, const ExecuterRecord& record) = nullptr;

    static std::span<const ExecuterPrefab> All();
    // nullptr when no component has that name.
    static const ExecuterPrefab* Find(std::string_view name);
    // The template of a record; an empty template when its component is unknown.
    static platform::Template TemplateFor(const ExecuterRecord& record);
};

}  // namespace game
