// The screens of the shipped game as a player reaches them (driven by automation commands),
// and the labels on show on them: drawn with some text and not hidden under a picture drawn
// after them. Measuring a label draws the frame with and without it.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ShippedGame.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiSystem.h"
#include "render/LabelContrast.h"
#include "render/SceneRenderer.h"

namespace game::testing::screens {

using nlohmann::json;
using render::Color;

struct LabelOnShow {
    platform::Text* text;
    std::vector<Color> inks;
    std::string path;  // the object names from the canvas down, for messages
};

inline std::string PathOf(const platform::SceneObject& object) {
    std::string path = object.name;
    for (const platform::Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

inline bool Contains(const platform::RectF& outer, const platform::RectF& inner) {
    const float slack = 1.0f;
    return outer.x <= inner.x + slack && outer.y <= inner.y + slack &&
           outer.xMax() >= inner.xMax() - slack && outer.yMax() >= inner.yMax() - slack;
}

// The labels drawn with some text and not hidden under a picture drawn after them that
// covers them at half opacity or more (a dimming behind a panel, a panel over a screen).
inline std::vector<LabelOnShow> LabelsOnShow(platform::Scene& scene) {
    struct Item {
        platform::Graphic* graphic;
        platform::RectF rect;
        float alpha;
        glm::vec4 tint;
        std::optional<platform::RectF> clip;
    };
    std::vector<Item> items;
    scene.System<platform::UiSystem>().ForEachGraphicInDrawOrder(
        [&items](const platform::UiSystem::DrawItem& item) {
            items.push_back({&item.graphic, item.rect, item.alpha, item.tint, item.clip});
        });
    std::vector<LabelOnShow> labels;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* text = dynamic_cast<platform::Text*>(items[i].graphic);
        if (!text || items[i].alpha <= 0.0f) continue;
        // A label that a scrolled list's window cuts is scrolled away, not on show.
        if (items[i].clip && !Contains(*items[i].clip, items[i].rect)) continue;
        if (text->PlainText().find_first_not_of(" \n") == std::string::npos) continue;
        bool covered = false;
        for (std::size_t j = i + 1; j < items.size() && !covered; ++j) {
            float opacity = 0.0f;
            if (auto* image = dynamic_cast<platform::Image*>(items[j].graphic)) {
                opacity = image->color.w;
            } else if (auto* raw = dynamic_cast<platform::RawImage*>(items[j].graphic)) {
                opacity = raw->color.w;
            }
            covered = opacity * items[j].alpha * items[j].tint.w >= 0.5f &&
                      Contains(items[j].rect, items[i].rect);
        }
        if (covered) continue;
        LabelOnShow label{text, {}, PathOf(text->gameObject())};
        for (const platform::Text::Run& run : text->Runs()) {
            if (run.text.find_first_not_of(" \n") == std::string::npos) continue;
            const glm::vec4 c = run.color * items[i].tint;
            label.inks.push_back(Color{c.x, c.y, c.z, 1.0f});
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

class ScreenLabels {
  public:
    explicit ScreenLabels(game::Game& game) : game_(game) {
        if (!game.renderer()) {
            std::string error;
            game.AttachRenderer(render::SceneRenderer::CreateOffscreen(error));
            EXPECT_TRUE(game.renderer()) << error;
        }
    }

    render::testing::FrameBytes Draw() {
        render::SceneRenderer& renderer = *game_.renderer();
        renderer.Draw(game_.scene());
        return {render::SceneRenderer::kWindowWidth, render::SceneRenderer::kWindowHeight,
                renderer.ReadFrame()};
    }

    struct Reading {
        std::string path;
        std::string text;
        render::testing::LabelReading reading;
    };
    // Each label on show, measured on the frame drawn with it against the frame without it.
    std::vector<Reading> MeasureAll() {
        std::vector<Reading> out;
        const render::testing::FrameBytes with = Draw();
        for (LabelOnShow& label : LabelsOnShow(game_.scene())) {
            const std::string kept = label.text->text;
            label.text->text.clear();
            const render::testing::FrameBytes without = Draw();
            label.text->text = kept;
            out.push_back({label.path, label.text->PlainText(),
                           render::testing::MeasureLabel(with, without, label.inks)});
        }
        return out;
    }

  private:
    game::Game& game_;
};

inline std::string Hex(Color c) {
    char buffer[8];
    const auto b = c.Bytes();
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", b[0], b[1], b[2]);
    return buffer;
}

inline void Tap(ShippedGame& game, const std::string& name, int index = 0) {
    json reply = game.Run({{"cmd", "tap"}, {"name", name}, {"index", index}});
    ASSERT_EQ(reply["ok"], true) << name << ": " << reply.dump();
}

// Taps a control that a later part of the game brings (a settings or a pause panel); a game
// without it skips the test rather than failing it.
inline void TapIfBuilt(ShippedGame& game, const std::string& name) {
    json reply = game.Run({{"cmd", "tap"}, {"name", name}});
    if (reply["ok"] != true) GTEST_SKIP() << "no " << name << " in this build";
    ASSERT_EQ(reply.value("clicked", false), true) << name << ": " << reply.dump();
}

inline void Frames(ShippedGame& game, int n) { game.Run({{"cmd", "frames"}, {"n", n}}); }

inline void Until(ShippedGame& game, const std::string& path, const json& value, int maxFrames) {
    json reply =
        game.Run({{"cmd", "until"}, {"path", path}, {"equals", value}, {"maxFrames", maxFrames}});
    ASSERT_EQ(reply["ok"], true) << path << ": " << reply.dump();
}

inline void Home(ShippedGame& game) {
    Frames(game, 30);
    Tap(game, "TutorialOverlayButton");
    Frames(game, 30);
}

inline void Battle(ShippedGame& game) {
    Home(game);
    Tap(game, "BattleButton");
    Frames(game, 120);
    Tap(game, "Card");
    Frames(game, 480);
}

inline void SkillOffer(ShippedGame& game) {
    Battle(game);
    for (int i = 0; i < 200 && game.State()["battle"]["skillOffer"].is_null(); ++i) {
        game.Run({{"cmd", "tap"}, {"name", "Card"}});
        Frames(game, 30);
    }
    ASSERT_FALSE(game.State()["battle"]["skillOffer"].is_null());
    Frames(game, 90);  // its fade-in runs on unscaled time
}

inline void Victory(ShippedGame& game) {
    Home(game);
    Tap(game, "BattleButton");
    game.Run({{"cmd", "autoplay"}, {"on", true}, {"scope", "battle"}});
    Until(game, "battle.result", "victory", 40000);
    game.Run({{"cmd", "autoplay"}, {"on", false}});
    Frames(game, 240);
}

inline void Defeat(ShippedGame& game) {
    Home(game);
    Tap(game, "BattleButton");
    Until(game, "battle.result", "defeat", 40000);
    Frames(game, 240);
}

}  // namespace game::testing::screens
