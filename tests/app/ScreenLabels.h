// The screens of the shipped game as a player reaches them (driven by automation commands),
// and the labels on show on them: drawn with some text and not hidden under a picture drawn
// after them. Measuring a label draws the frame with and without it, which tells how its
// letters stand out and the box they were drawn in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ShippedGame.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"
#include "render/CanvasViewport.h"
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

// The picture a label is drawn on: the nearest object above it that draws an image, or the
// canvas itself when none does.
struct Backing {
    platform::RectF rect;  // canvas units
    std::string path;
};

inline Backing BackingOf(const platform::Text& text) {
    for (const platform::Transform* t = text.transform().parent(); t; t = t->parent()) {
        const platform::SceneObject& object = t->gameObject();
        if (object.GetComponent<platform::Canvas>()) break;
        const auto* image = object.GetComponent<platform::Image>();
        if (image && image->enabled() && image->color.w > 0.0f)
            return {platform::UiRect::CanvasRectOf(object), PathOf(object)};
    }
    return {
        {0.0f, 0.0f, render::CanvasViewport::CANVAS_WIDTH, render::CanvasViewport::CANVAS_HEIGHT},
        "the screen"};
}

// The box of the pixels that differ between the frame drawn with a label and without it (by
// more than `least`, summed over red, green and blue), in canvas units; empty (0 wide) when
// the label changed nothing.
inline platform::RectF DrawnBox(const render::testing::FrameBytes& with,
                                const render::testing::FrameBytes& without, int least = 6) {
    int x0 = with.width, y0 = with.height, x1 = -1, y1 = -1;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * with.width + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(with.rgba[i + c] - without.rgba[i + c]);
            if (d <= least) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    const render::CanvasViewport view(with.width, with.height);
    const glm::vec2 a = view.ToCanvas({static_cast<float>(x0), static_cast<float>(y0)});
    const glm::vec2 b = view.ToCanvas({static_cast<float>(x1 + 1), static_cast<float>(y1 + 1)});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

inline bool Contains(const platform::RectF& outer, const platform::RectF& inner) {
    const float slack = 1.0f;
    return outer.x <= inner.x + slack && outer.y <= inner.y + slack &&
           outer.xMax() >= inner.xMax() - slack && outer.yMax() >= inner.yMax() - slack;
}

// The labels drawn with some text and not hidden under a picture drawn after them that
// covers them at half opacity or more (a dimming behind a panel, a panel over a screen).
// Those so hidden go to `underCover` when it is given: a dimming lets them show through.
inline std::vector<LabelOnShow> LabelsOnShow(platform::Scene& scene,
                                             std::vector<platform::Text*>* underCover = nullptr) {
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
        if (covered) {
            if (underCover) underCover->push_back(text);
            continue;
        }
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

inline float LargestSize(const platform::Text& text) {
    float size = text.fontSize;
    for (const platform::Text::Run& run : text.Runs()) size = std::max(size, run.fontSize);
    return size;
}

inline bool OnCanvas(const platform::Text& text) {
    for (const platform::Transform* t = text.transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<platform::Canvas>()) return true;
    }
    return false;
}

// The plate under a label hung on a battlefield object: the picture of the nearest object
// above it, or a picture drawn before it that fills the rectangle they share.
inline platform::Image* WorldPlateOf(const platform::Text& text) {
    auto drawn = [](const platform::SceneObject& o) {
        auto* image = o.GetComponent<platform::Image>();
        return image && image->enabled() && image->color.w > 0.0f && o.activeInHierarchy()
                   ? image
                   : nullptr;
    };
    const platform::Transform* child = &text.transform();
    for (const platform::Transform* t = child->parent(); t; child = t, t = t->parent()) {
        if (platform::Image* image = drawn(t->gameObject())) return image;
        for (const platform::Transform* sibling : t->children()) {
            if (sibling == child) break;
            const auto* rect = sibling->gameObject().GetComponent<platform::UiRect>();
            platform::Image* image = drawn(sibling->gameObject());
            if (image && rect && rect->anchorMin == glm::vec2(0.0f) &&
                rect->anchorMax == glm::vec2(1.0f))
                return image;
        }
    }
    return nullptr;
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
        // Where its letters and their rim were drawn (canvas units; 0 wide when nowhere), and
        // its own rectangle.
        platform::RectF drawn;
        platform::RectF rect;
        Backing backing;
        float fontSize = 0.0f;  // the largest of its runs, canvas units
    };
    // Each label on show, measured on the frame drawn with it against the frame without it.
    // With `whole`, the pictures drawn after a label are left out while it is measured, so its
    // box also takes in the letters they hide (a figure running under a button).
    std::vector<Reading> MeasureAll(bool whole = false) {
        std::vector<Reading> out;
        std::vector<platform::Graphic*> order;
        if (whole) {
            game_.scene().System<platform::UiSystem>().ForEachGraphicInDrawOrder(
                [&order](const platform::UiSystem::DrawItem& item) {
                    if (item.graphic.enabled()) order.push_back(&item.graphic);
                });
        }
        const render::testing::FrameBytes shown = Draw();
        for (LabelOnShow& label : LabelsOnShow(game_.scene())) {
            std::vector<platform::Graphic*> later;
            auto at = std::find(order.begin(), order.end(), label.text);
            if (at != order.end()) later.assign(at + 1, order.end());
            for (platform::Graphic* g : later) g->SetEnabled(false);
            const render::testing::FrameBytes with = later.empty() ? shown : Draw();
            const std::string kept = label.text->text;
            label.text->text.clear();
            const render::testing::FrameBytes without = Draw();
            label.text->text = kept;
            for (platform::Graphic* g : later) g->SetEnabled(true);
            out.push_back({label.path, label.text->PlainText(),
                           render::testing::MeasureLabel(with, without, label.inks),
                           DrawnBox(with, without),
                           platform::UiRect::CanvasRectOf(label.text->gameObject()),
                           BackingOf(*label.text), LargestSize(*label.text)});
        }
        return out;
    }

    // What still reads of the labels under a cover (a header under the dimming behind a panel):
    // the box of the pixels each changes by more than a faint trace, 0 wide where none.
    std::vector<Reading> MeasureUnderCover() {
        std::vector<platform::Text*> covered;
        LabelsOnShow(game_.scene(), &covered);
        std::vector<Reading> out;
        const render::testing::FrameBytes with = Draw();
        for (platform::Text* text : covered) {
            const std::string kept = text->text;
            text->text.clear();
            const render::testing::FrameBytes without = Draw();
            text->text = kept;
            Reading reading{PathOf(text->gameObject()),
                            text->PlainText(),
                            {},
                            DrawnBox(with, without, kReadsThrough),
                            {},
                            {},
                            LargestSize(*text)};
            out.push_back(std::move(reading));
        }
        return out;
    }

    // The difference, summed over red, green and blue, from which letters under a cover still
    // read: white letters under the battle's dimming change their pixels by about 110.
    static constexpr int kReadsThrough = 45;

    // The labels hung on battlefield objects (drawn where their object stands on screen, under
    // every canvas). The picture each sits on is measured the same way, by drawing the frame
    // without it.
    std::vector<Reading> MeasureWorld() {
        std::vector<Reading> out;
        const render::testing::FrameBytes with = Draw();
        for (platform::Text* text : game_.scene().FindComponents<platform::Text>()) {
            if (!text->enabled() || text->PlainText().find_first_not_of(" \n") == std::string::npos)
                continue;
            if (OnCanvas(*text)) continue;
            const std::string kept = text->text;
            text->text.clear();
            const render::testing::FrameBytes without = Draw();
            text->text = kept;
            Reading reading{
                PathOf(text->gameObject()), text->PlainText(), {}, DrawnBox(with, without), {}, {},
                LargestSize(*text)};
            reading.backing = {reading.drawn, "nothing"};
            if (platform::Image* plate = WorldPlateOf(*text)) {
                plate->SetEnabled(false);
                const render::testing::FrameBytes bare = Draw();
                plate->SetEnabled(true);
                reading.backing = {DrawnBox(with, bare), PathOf(plate->gameObject())};
            }
            out.push_back(std::move(reading));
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

// The monster detail panel of the first card of the collection list, with its next-level gains.
inline void Detail(ShippedGame& game) {
    Home(game);
    Tap(game, "MenuButton_Collection");
    Frames(game, 30);
    Tap(game, "InventoryCard");
    Frames(game, 60);
    ASSERT_EQ(game.State()["detail"]["open"], true);
}

// A pack bought with the cheat key's gems, once its monster is revealed.
inline void PackReveal(ShippedGame& game) {
    Home(game);
    ASSERT_EQ(game.Run({{"cmd", "key"}, {"key", "A"}})["ok"], true);
    Tap(game, "MenuButton_Shop");
    Frames(game, 30);
    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BuyMonsterButton"}})["clicked"], true);
    Until(game, "reward.closeShown", true, 600);
    Frames(game, 60);
}

inline void Defeat(ShippedGame& game) {
    Home(game);
    Tap(game, "BattleButton");
    Until(game, "battle.result", "defeat", 40000);
    Frames(game, 240);
}

struct Screen {
    const char* name;
    std::function<void(ShippedGame&)> reach;
};

inline void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

// Every screen the player meets, as the label tests visit them.
inline std::vector<Screen> ShippedScreens() {
    auto tab = [](const char* name) {
        return [name](ShippedGame& g) {
            Home(g);
            Tap(g, name);
            Frames(g, 60);
        };
    };
    return {Screen{"FirstLaunch", [](ShippedGame& g) { Frames(g, 30); }},
            Screen{"Home", Home},
            Screen{"Shop", tab("MenuButton_Shop")},
            Screen{"Cards", tab("MenuButton_Collection")},
            Screen{"Merge", tab("MenuButton_Merge")},
            Screen{"Upgrades", tab("MenuButton_Upgrades")},
            Screen{"Detail", Detail},
            Screen{"PackReveal", PackReveal},
            Screen{"Settings",
                   [](ShippedGame& g) {
                       Home(g);
                       TapIfBuilt(g, "SettingsButton");
                       Frames(g, 60);
                   }},
            Screen{"Battle", Battle},
            Screen{"Pause",
                   [](ShippedGame& g) {
                       Battle(g);
                       TapIfBuilt(g, "PauseButton");
                       Frames(g, 60);
                   }},
            Screen{"SkillOffer", SkillOffer},
            Screen{"Victory", Victory},
            Screen{"Defeat", Defeat}};
}

inline std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

}  // namespace game::testing::screens
