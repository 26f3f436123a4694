/*
 * Checks that the audio service limits how often effects play, obeys its switches and survives a
 * sound device that will not open, then tests the real mixer's failure path and the sound
 * synthesis. Most tests send requests to an Audio whose null device counts plays by clip name
 * instead of making sound. Time comes from a clock that the fixture moves by hand, so the rest
 * between two plays of an effect does not depend on real time.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/audio/mixer_audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_synth.h"
#include "platform/log/log.h"

namespace platform_test {
namespace {

using platform::Audio;
using platform::NullAudioDevice;
using platform::SoundRequest;

// A 0.05 s sine tone. The name matters more than the sound, since the device counts plays under
// it.
platform::SoundClip Beep(const std::string& name) {
    return platform::Synthesize(name, {{platform::Wave::Sine, 0.0f, 0.05f, 440.0f, 440.0f}});
}

// An audio service on its own clock, with one beep a request resting `rest` seconds.
class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(float rest = 0.1f) {
        // Walks the requests by number, which needs the enumerators to run from 0 without gaps.
        // Each beep is named after its request, so tests can look up plays by that name.
        for (int i = 0; i < platform::kSoundRequestCount; ++i) {
            const auto request = static_cast<SoundRequest>(i);
            audio.SetEffect(request, Beep(std::string(platform::SoundRequestName(request))), rest);
        }
    }
    // Looks the device up on each call, because OpenDevice replaces it; a stored reference would
    // go stale. There must be a counting device at that moment.
    NullAudioDevice& Device() { return *audio.CountingDevice(); }
    // The default step of about 0.017 s is well inside the 0.1 s rest, so a test passes a longer
    // one to let an effect play again.
    void NextFrame(float dt = 1.0f / 60.0f) {
        ++clock.frameCount;
        clock.unscaledTime += dt;
    }

    // Must stay above audio, which is built from it and has to see the changes NextFrame makes.
    platform::TimeState clock;
    Audio audio{clock};
};

TEST_F(AudioTest, FiftyArrivalsInOneFramePlayOneEffect) {
    NextFrame();
    for (int i = 0; i < 50; ++i) {
        audio.Request(SoundRequest::Pickup);
    }
    EXPECT_EQ(Device().PlayCount("pickup"), 1);
    EXPECT_EQ(audio.RequestCount(SoundRequest::Pickup), 50);
    EXPECT_EQ(audio.PlayCount(SoundRequest::Pickup), 1);

    NextFrame();  // still inside the effect's rest
    audio.Request(SoundRequest::Pickup);
    EXPECT_EQ(Device().PlayCount("pickup"), 1);

    NextFrame(0.2f);  // rested
    audio.Request(SoundRequest::Pickup);
    EXPECT_EQ(Device().PlayCount("pickup"), 2);
}

TEST_F(AudioTest, EachRequestPlaysItsOwnEffectOnce) {
    NextFrame();
    for (int i = 0; i < platform::kSoundRequestCount; ++i) {
        const auto request = static_cast<SoundRequest>(i);
        const std::string name(platform::SoundRequestName(request));
        SCOPED_TRACE(name);
        audio.Request(request);
        EXPECT_EQ(Device().PlayCount(name), 1) << "one effect's rest never holds another back";
    }
    EXPECT_EQ(Device().TotalPlays(), platform::kSoundRequestCount);
}

TEST_F(AudioTest, TheNamedRequestsOfShotsHitsAndRescuesExist) {
    for (const char* name : {"shot", "hit", "rescue"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(platform::SoundRequestByName(name).has_value());
        EXPECT_EQ(platform::SoundRequestName(*platform::SoundRequestByName(name)), name);
    }
    EXPECT_FALSE(platform::SoundRequestByName("explosion").has_value());
}

TEST_F(AudioTest, TheSoundSwitchSilencesEffectsAndTheMusicSwitchTheLoop) {
    audio.SetMusic(Beep("ambient"));
    EXPECT_EQ(Device().Looping(), "ambient") << "music is on unless switched off";

    audio.SetEffectsEnabled(false);
    NextFrame();
    audio.Request(SoundRequest::UiTap);
    EXPECT_EQ(Device().TotalPlays(), 0);
    EXPECT_EQ(audio.RequestCount(SoundRequest::UiTap), 1);
    audio.SetEffectsEnabled(true);
    // No time has passed since the muted request, so this one plays only if muting left the rest
    // untouched.
    audio.Request(SoundRequest::UiTap);
    EXPECT_EQ(Device().PlayCount("tap"), 1) << "a muted request does not start the rest";

    audio.SetMusicEnabled(false);
    EXPECT_EQ(Device().Looping(), "");
    EXPECT_FALSE(audio.MusicPlaying());
    // The clip is not set again: the service has to remember it while music is off.
    audio.SetMusicEnabled(true);
    EXPECT_EQ(Device().Looping(), "ambient");
}

TEST_F(AudioTest, AFailingDeviceFallsBackToTheNullDeviceWithOneLine) {
    struct Case {
        const char* name;
        Audio::DeviceOpener open;
    };
    const Case cases[] = {
        {"no card",
         [](std::string& reason) -> std::unique_ptr<platform::AudioDevice> {
             reason = "no such device";
             return nullptr;
         }},
        {"an opener that throws",
         [](std::string&) -> std::unique_ptr<platform::AudioDevice> {
             throw std::runtime_error("driver crashed");
         }},
    };
    // Set once before the loop, so the music has to be carried over to the device of each case.
    audio.SetMusic(Beep("ambient"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        audio.OpenDevice(c.open);
        ASSERT_NE(audio.CountingDevice(), nullptr);
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning, "no sound device"), 1);
        // One second outlasts the 0.1 s rest, so the second case is not held back by the first. A
        // count of 1 in both cases also shows that each fallback begins with fresh counts.
        NextFrame(1.0f);
        audio.Request(SoundRequest::ZoneOpen);
        EXPECT_EQ(Device().PlayCount("zone_open"), 1) << "the new device has the clips";
        EXPECT_EQ(Device().Looping(), "ambient") << "and the music goes on";
    }
}

TEST(MixerAudioDeviceTest, ACardThatCannotBeOpenedIsReportedNotFatal) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string reason;
    std::unique_ptr<platform::MixerAudioDevice> device = platform::MixerAudioDevice::Open(reason);
    // Puts the variable back before the checks, and removes it if it was not set, so that later
    // tests in this process find SDL's driver choice as it was.
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(reason.empty());
}

TEST(SoundSynthTest, ToneFillsItsTimeAndALoopCarriesItsTailToTheStart) {
    const platform::SoundClip beep = Beep("beep");
    EXPECT_EQ(beep.samples.size(), static_cast<size_t>(0.05f * platform::SoundClip::kSampleRate));
    int16_t loudest = 0;
    for (int16_t sample : beep.samples) {
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
    }
    EXPECT_GT(loudest, 5000);

    // A tone starting just before the end of a 1 s loop sounds at its start.
    const platform::SoundClip loop = platform::Synthesize(
        "loop", {{platform::Wave::Triangle, 0.95f, 0.2f, 220.0f, 220.0f, 0.5f, 0.01f, 0.01f}}, 1.0f,
        true);
    // The tone runs from 0.95 s to 1.15 s, yet the clip stays exactly 1 s long, so the last 0.15 s
    // has to be mixed in at the start. Nothing else sounds there, so the peak measured below can
    // come only from that tail.
    ASSERT_EQ(loop.samples.size(), static_cast<size_t>(platform::SoundClip::kSampleRate));
    int16_t startPeak = 0;
    for (size_t i = 0; i < 4000; ++i) {
        startPeak = std::max<int16_t>(startPeak, static_cast<int16_t>(std::abs(loop.samples[i])));
    }
    EXPECT_GT(startPeak, 5000);
}

}  // namespace
}  // namespace platform_test
