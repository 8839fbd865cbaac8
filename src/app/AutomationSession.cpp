#include "app/AutomationSession.h"

#include <cmath>
#include <iostream>

#include "app/AutoPlayer.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "battle/UnitBase.h"
#include "combat/GameplayCard.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace game {

using nlohmann::json;

namespace {

json Fail(const std::string& error) { return {{"ok", false}, {"error", error}}; }

// Numbers compare by value (1 equals 1.0); everything else as JSON.
bool SameValue(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) {
        return std::abs(a.get<double>() - b.get<double>()) < 1e-9;
    }
    return a == b;
}

const json* AtPath(const json& root, const std::string& path) {
    const json* node = &root;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            char* end = nullptr;
            long index = std::strtol(part.c_str(), &end, 10);
            if (part.empty() || *end != '\0' || index < 0 ||
                static_cast<std::size_t>(index) >= node->size())
                return nullptr;
            node = &(*node)[static_cast<std::size_t>(index)];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return node;
}

int IndexOf(const json& command) {
    auto it = command.find("index");
    return it != command.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

bool AutomationSession::Run(std::istream& in, std::ostream& out) {
    bool allOk = true;
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        json reply = Execute(line);
        if (reply.is_null()) continue;
        if (!reply.value("ok", false)) allOk = false;
        out << reply.dump() << '\n' << std::flush;
    }
    return allOk;
}

json AutomationSession::Execute(const std::string& line) {
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') return nullptr;
    json command = json::parse(line, nullptr, false);
    if (command.is_discarded() || !command.is_object()) return Fail("not a JSON object: " + line);
    return Dispatch(command);
}

json AutomationSession::Dispatch(const json& command) {
    const std::string cmd = command.value("cmd", "");
    try {
        if (cmd == "frames") {
            int n = command.value("n", 1);
            if (n < 0) return Fail("n must be at least 0");
            game_.Step(n);
            return {{"ok", true}, {"frame", platform::Time::frameCount()}};
        }
        if (cmd == "seconds") {
            double s = command.value("s", 0.0);
            if (s < 0) return Fail("s must be at least 0");
            game_.Step(static_cast<int>(std::ceil(s * 60.0 - 1e-9)));
            return {{"ok", true}, {"frame", platform::Time::frameCount()}};
        }
        if (cmd == "until") return Until(command);
        if (cmd == "tap") return Tap(command);
        if (cmd == "pointer") {
            glm::vec2 p(command.value("x", 0.0f), command.value("y", 0.0f));
            game_.scene().input().QueuePointerDown(p);
            game_.scene().input().QueuePointerUp(p);
            game_.Step(1);
            return {{"ok", true}};
        }
        if (cmd == "key") {
            std::string key = command.value("key", "");
            platform::Key k;
            if (key == "A" || key == "a") {
                k = platform::Key::A;
            } else if (key == "H" || key == "h") {
                k = platform::Key::H;
            } else if (key == "Escape") {
                k = platform::Key::ESCAPE;
            } else {
                return Fail("unknown key '" + key + "'");
            }
            game_.scene().input().QueueKeyDown(k);
            game_.Step(1);
            return {{"ok", true}};
        }
        if (cmd == "state") return {{"ok", true}, {"state", game_.State()}};
        if (cmd == "object") return DescribeObject(command);
        if (cmd == "screenshot") {
            std::string path = command.value("path", "");
            if (path.empty()) return Fail("screenshot needs a path");
            std::string error;
            if (!game_.Screenshot(path, error)) return Fail(error);
            return {{"ok", true}};
        }
        if (cmd == "deploy") return Deploy(command);
        if (cmd == "autoplay") {
            if (!command.value("on", true)) {
                game_.SetAutoPlayer(nullptr);
                return {{"ok", true}};
            }
            std::string scope = command.value("scope", "battle");
            if (scope != "battle" && scope != "all") return Fail("scope must be battle or all");
            game_.SetAutoPlayer(std::make_unique<AutoPlayer>(
                scope == "all" ? AutoPlayer::Scope::ALL : AutoPlayer::Scope::BATTLE));
            return {{"ok", true}};
        }
        if (cmd == "quit") {
            quit_ = true;
            return {{"ok", true}};
        }
        if (cmd.empty()) return Fail("missing \"cmd\"");
        return Fail("unknown command '" + cmd + "'");
    } catch (const json::exception& e) {
        return Fail(std::string("bad command: ") + e.what());
    }
}

json AutomationSession::Until(const json& command) {
    std::string path = command.value("path", "");
    if (path.empty() || !command.contains("equals")) return Fail("until needs path and equals");
    const json& wanted = command["equals"];
    int maxFrames = command.value("maxFrames", 600);
    for (int i = 0;; ++i) {
        json state = game_.State();
        const json* value = AtPath(state, path);
        if (value && SameValue(*value, wanted)) {
            return {{"ok", true}, {"frame", platform::Time::frameCount()}};
        }
        if (i >= maxFrames || game_.hasQuit()) break;
        game_.Step(1);
    }
    return {{"ok", false}, {"error", "timeout"}, {"frame", platform::Time::frameCount()}};
}

json AutomationSession::Tap(const json& command) {
    std::string name = command.value("name", "");
    switch (Controls::Tap(game_.scene(), name, IndexOf(command))) {
        case Controls::TapResult::NOT_FOUND:
            return Fail("no active control named " + name);
        case Controls::TapResult::NOT_INTERACTABLE:
            return {{"ok", true}, {"clicked", false}, {"reason", "not interactable"}};
        case Controls::TapResult::CLICKED:
            break;
    }
    game_.Step(1);
    return {{"ok", true}, {"clicked", true}};
}

json AutomationSession::Deploy(const json& command) {
    // A quality-assurance shortcut: the unit a battle card would place, without the card.
    int id = command.value("monsterId", -1);
    int level = command.value("level", 0);
    const Monster* monster = game_.data().FindMonsterById(id);
    if (!monster) return Fail("no monster with id " + std::to_string(id));
    if (level < 0) return Fail("level must be at least 0");
    platform::Scene& scene = game_.scene();
    // The cards' own lookup, so the unit is the very template a played card would place.
    const platform::Template* prefab = nullptr;
    for (GameplayCard* card : scene.FindComponents<GameplayCard>(true)) {
        if (card->monsterPrefabs) {
            prefab = card->monsterPrefabs(*monster);
            break;
        }
    }
    if (!prefab) return Fail("no unit template for monster " + std::to_string(id));
    const Tuning::Deployment& line = game_.data().tuning.field.deployment;
    float x = scene.random().Range(line.minX, line.maxX);
    platform::SceneObject* unit = scene.CreateInstance(*prefab, {x, 0.0f, line.z});
    auto* base = unit ? unit->GetComponent<UnitBase>() : nullptr;
    if (!base) return Fail("the unit template of monster " + std::to_string(id) + " failed");
    base->health = monster->GetMonsterStat(StatType::HEALTH, level);
    base->attackPower = monster->GetMonsterStat(StatType::DAMAGE, level);
    game_.Step(1);
    return {{"ok", true},
            {"unit", unit->name},
            {"health", base->health},
            {"attackPower", base->attackPower}};
}

json AutomationSession::DescribeObject(const json& command) {
    std::string name = command.value("name", "");
    platform::SceneObject* target = nullptr;
    int seen = 0;
    int index = IndexOf(command);
    // Inactive objects can be described too: a script may ask whether a panel is hidden.
    game_.scene().ForEachInHierarchy([&](platform::SceneObject& o) {
        if (!target && o.name == name && seen++ == index) target = &o;
    });
    if (!target) return Fail("no object named " + name);
    json object = {{"name", target->name},
                   {"active", target->activeSelf()},
                   {"activeInHierarchy", target->activeInHierarchy()}};
    platform::Text* text = target->GetComponent<platform::Text>();
    if (!text) text = target->GetComponentInChildren<platform::Text>(true);
    if (text) object["text"] = text->PlainText();
    if (target->GetComponent<platform::Button>()) {
        object["interactable"] = Controls::IsLive(*target);
    }
    // A screen element shows how opaque it is drawn; anything else where it stands.
    if (target->GetComponent<platform::UiRect>()) {
        object["alpha"] = platform::CanvasGroup::EffectiveAlpha(*target);
    } else {
        const glm::vec3 p = target->transform().position();
        object["position"] = {p.x, p.y, p.z};
    }
    return {{"ok", true}, {"object", object}};
}

}  // namespace game
