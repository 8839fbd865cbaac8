#include "app/ReplayRecorder.h"

#include <ostream>

#include "app/Controls.h"
#include "combat/GameplayDeckController.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiSystem.h"

namespace game {

// Every recording must read back: the reader refuses a longer stretch without a check point.
static_assert(ReplayFile::kCheckEveryFrames <= ReplayFile::kMaxCheckGap);

ReplayRecorder::ReplayRecorder(const ReplayFile::Header& header, std::ostream* out, bool keepText)
    : out_(out), keepText_(keepText) {
    Write(ReplayFile::HeaderLine(header));
}

bool ReplayRecorder::good() const { return !out_ || out_->good(); }

void ReplayRecorder::Write(const std::string& line) {
    if (out_) *out_ << line << '\n';
    if (keepText_) text_ += line + '\n';
}

void ReplayRecorder::WriteInput(ReplayFile::Input input) {
    input.frame = platform::Time::frameCount() + 1;
    Write(ReplayFile::InputLine(input));
    inputThisFrame_ = true;
}

void ReplayRecorder::BeforeFrame(platform::Scene& scene) {
    using Kind = ReplayFile::Input::Kind;
    if (finished_) return;
    // A click is written by the name and index a script would tap it by: the scene has not
    // changed since it was queued, so the replay finds the same button the same way.
    if (const auto* ui = scene.FindSystem<platform::UiSystem>()) {
        for (platform::Button* button : ui->QueuedClickButtons()) {
            ReplayFile::Input tap;
            tap.kind = Kind::TAP;
            tap.name = button->gameObject().name;
            tap.index = Controls::IndexOf(scene, button->gameObject());
            WriteInput(tap);
        }
    }
    platform::Input& input = scene.input();
    if (input.pointerPosition() != pointer_) {
        pointer_ = input.pointerPosition();
        ReplayFile::Input move;
        move.kind = Kind::POINTER_MOVE;
        move.point = pointer_;
        WriteInput(move);
    }
    for (const platform::Input::PointerEvent& e : input.queuedPointerEvents()) {
        ReplayFile::Input press;
        press.kind = e.down ? Kind::POINTER_DOWN : Kind::POINTER_UP;
        press.point = e.position;
        pointer_ = e.position;
        WriteInput(press);
    }
    if (input.queuedWheel() != 0.0f) {
        ReplayFile::Input wheel;
        wheel.kind = Kind::WHEEL;
        wheel.wheel = input.queuedWheel();
        WriteInput(wheel);
    }
    for (platform::Key key : input.queuedKeys()) {
        ReplayFile::Input k;
        k.kind = Kind::KEY;
        k.key = key;
        WriteInput(k);
    }
}

void ReplayRecorder::NoteDeploy(int monsterId, int level) {
    if (finished_) return;
    ReplayFile::Input deploy;
    deploy.kind = ReplayFile::Input::Kind::DEPLOY;
    deploy.monsterId = monsterId;
    deploy.index = level;
    WriteInput(deploy);
}

void ReplayRecorder::WriteCheck(platform::Scene& scene, std::int64_t frame) {
    if (frame == lastCheckFrame_) return;
    lastCheckFrame_ = frame;
    Write(ReplayFile::CheckLine(frame, hash_.Take(scene)));
}

void ReplayRecorder::AfterFrame(platform::Scene& scene) {
    if (finished_) return;
    const std::int64_t frame = platform::Time::frameCount();
    // A deployment is noted before its frame; it counts as that frame's input.
    if (inputThisFrame_ || frame % ReplayFile::kCheckEveryFrames == 0) WriteCheck(scene, frame);
    inputThisFrame_ = false;
    if (scene.loadCount() != loadCount_) {
        // The scene was built again in this frame: the battle before it is over.
        if (battleSeen_) KeepBattle(scene, frame);
        battleSeen_ = false;
        loadCount_ = scene.loadCount();
    }
    if (!battleSeen_ && scene.FindComponent<GameplayDeckController>()) battleSeen_ = true;
    if (out_ && frame % ReplayFile::kCheckEveryFrames == 0) out_->flush();
}

void ReplayRecorder::KeepBattle(platform::Scene& scene, std::int64_t frame) {
    if (!onBattleKept || !keepText_) return;
    // The kept replay ends on a check point, so its last frame is checked too.
    WriteCheck(scene, frame);
    onBattleKept(text_ + ReplayFile::EndLine(frame) + '\n');
}

void ReplayRecorder::Finish(platform::Scene& scene) {
    if (finished_) return;
    const std::int64_t frame = platform::Time::frameCount();
    WriteCheck(scene, frame);
    if (battleSeen_) KeepBattle(scene, frame);
    Write(ReplayFile::EndLine(frame));
    if (out_) out_->flush();
    finished_ = true;
}

}  // namespace game
