// A replay file: any bytes. Reading either refuses it with a line number or gives contents that
// keep the file's promises (each kind in frame order, the end last and checked), that write out
// and read back as the same, and that a game can play back without crashing.
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"

namespace {

using game::ReplayFile;

std::string Written(const ReplayFile::Contents& c) {
    // Inputs and checks merged by frame, as the recorder would write them.
    std::string text = ReplayFile::HeaderLine(c.header) + '\n';
    std::size_t i = 0, k = 0;
    while (i < c.inputs.size() || k < c.checks.size()) {
        if (k == c.checks.size() ||
            (i < c.inputs.size() && c.inputs[i].frame <= c.checks[k].frame)) {
            text += ReplayFile::InputLine(c.inputs[i++]) + '\n';
        } else {
            text += ReplayFile::CheckLine(c.checks[k].frame, c.checks[k].digest) + '\n';
            ++k;
        }
    }
    return text + ReplayFile::EndLine(c.endFrame) + '\n';
}

bool Same(const ReplayFile::Contents& a, const ReplayFile::Contents& b) {
    if (a.header.seed != b.header.seed || a.header.dataHash != b.header.dataHash ||
        a.header.startFrame != b.header.startFrame || a.header.save != b.header.save ||
        a.endFrame != b.endFrame || a.inputs.size() != b.inputs.size() ||
        a.checks.size() != b.checks.size())
        return false;
    for (std::size_t i = 0; i < a.inputs.size(); ++i) {
        const auto &x = a.inputs[i], &y = b.inputs[i];
        if (x.kind != y.kind || x.frame != y.frame || x.point != y.point) return false;
        using Kind = ReplayFile::Input::Kind;
        if (x.kind == Kind::TAP && (x.name != y.name || x.index != y.index)) return false;
        if (x.kind == Kind::KEY && x.key != y.key) return false;
        if (x.kind == Kind::DEPLOY && (x.monsterId != y.monsterId || x.index != y.index))
            return false;
    }
    for (std::size_t i = 0; i < a.checks.size(); ++i) {
        if (a.checks[i].frame != b.checks[i].frame || !(a.checks[i].digest == b.checks[i].digest))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietStandardStreams();
    static const std::shared_ptr<const game::GameData> shipped = fuzzing::ShippedData();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ReplayFile::Contents contents;
    std::string error;
    if (!ReplayFile::Read(in, contents, error)) {
        if (error.empty()) fuzzing::Broken("a refused replay without a reason");
        return 0;
    }
    if (contents.checks.empty() || contents.checks.back().frame != contents.endFrame)
        fuzzing::Broken("a replay whose end is not checked");
    for (std::size_t i = 1; i < contents.inputs.size(); ++i) {
        if (contents.inputs[i].frame < contents.inputs[i - 1].frame)
            fuzzing::Broken("inputs out of frame order");
    }
    std::istringstream again(Written(contents));
    ReplayFile::Contents reread;
    if (!ReplayFile::Read(again, reread, error)) fuzzing::Broken("a written replay: " + error);
    if (!Same(contents, reread)) fuzzing::Broken("a written replay reads back different");

    // Short ones are played: whatever they hold, the game must take it.
    if (contents.header.startFrame != 0 || contents.endFrame > 240) return 0;
    game::testing::ResetServices();
    {
        const fuzzing::fs::path save = fuzzing::FreshFolder("replay-save");
        fuzzing::WriteBytes(save / platform::PreferenceStore::kFileName, contents.header.save);
        game::Game game(shipped, std::make_unique<platform::PreferenceStore>(save),
                        contents.header.seed);
        game::ReplayPlayer::Play(game, contents);
        game.Quit();
    }
    game::testing::ResetServices();
    return 0;
}
