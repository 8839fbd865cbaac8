#include <gtest/gtest.h>

#include <string>

#include "ScriptRunner.h"

using namespace testing_support;

namespace {

// A window whose sound device cannot open, the way a machine without a sound card goes: ALSA
// is asked for a device that does not exist, and would print its failed look-up on stderr.
// The game plays on, silent, and says nothing about it.
TEST(NoSoundDevice, AWindowWithoutASoundDeviceStartsSilentlyAndSaysNothing) {
    auto save = FreshDir("save");
    ScriptRun run = RunCommand(
        {}, "--save-dir '" + save.string() + "'",
        // The window's libraries keep a little memory to the end, which the leak checker of a
        // sanitizer build would report on stderr; this test is about the game's own words.
        "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa "
        "AUDIODEV=lanekeep-no-such-device timeout -s TERM 6");
    // Only the quit that the signal asked for is reported.
    EXPECT_EQ(run.stderrText, "lanekeep: stopped by SIGTERM after the quit hooks ran\n");
    EXPECT_EQ(run.stderrText.find("ALSA"), std::string::npos);
    EXPECT_EQ(run.stdoutText, "");
}

}  // namespace
