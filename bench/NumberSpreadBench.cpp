// The cost of placing one damage number among 256 live ones, as the battle's camera sees the
// lane: hits all over the lane (spread:1), and a crowded fight where every hit lands in a few
// square metres and no spot of the fan is clear (spread:0). Eight hits a frame, the scene
// stepped between frames, so the live numbers age and go as in a fight.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/FloatingNumbers.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/NumberSpread.h"

namespace {

constexpr int kHitsPerFrame = 8;

void BM_PlaceNumber(benchmark::State& state) {
    const bool spread = state.range(0) != 0;
    platform::Time::ResetForTests();
    platform::Scene scene;
    platform::SceneObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->fieldOfView = 55.0f;
    cam->transform().localPosition = {0.0f, 16.0f, -17.0f};
    cam->transform().LookAt({0.0f, 0.0f, 12.0f});
    auto& numbers = scene.System<platform::FloatingNumbers>();
    platform::FloatingNumbers::Style look;
    // Long enough a life that the list stays full at eight hits a frame.
    look.lifetime = 1.0f;
    game::NumberSpread spreader;
    platform::Random dice(1);
    int hits = 0;
    const auto hit = [&] {
        const glm::vec3 wanted =
            spread ? glm::vec3(dice.Range(-6.0f, 6.0f), 1.5f, dice.Range(0.0f, 30.0f))
                   : glm::vec3(dice.Range(-1.5f, 1.5f), 1.5f, dice.Range(8.0f, 10.0f));
        const float value = static_cast<float>(dice.Range(1, 2000));
        const std::string text = platform::FloatingNumbers::FormatNumber(value, 0);
        numbers.Spawn(look, spreader.Place(numbers, *camera, look, text, wanted), value);
        if (++hits % kHitsPerFrame == 0) scene.Step();
    };
    while (numbers.numbers().size() < numbers.maxNumbers || hits < 600) hit();
    for (auto _ : state) hit();
    state.counters["live_numbers"] = static_cast<double>(numbers.numbers().size());
    platform::Time::ResetForTests();
}
// The time is that of one hit: its placement, its spawn and an eighth of a frame's ageing.
BENCHMARK(BM_PlaceNumber)
    ->ArgName("spread")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
