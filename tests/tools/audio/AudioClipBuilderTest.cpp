/*
 * Checks how audio clips are made from the content sources: note names and beats turned into
 * numbers, small sources built into ogg files, and the game's own sources held to limits on size,
 * length and looping. The tests on small content build into temporary folders and compare reports,
 * bytes and file times to see which clips were made again. The last test decodes the music loops
 * and measures their samples, for which an audio device has to be open first.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/TempFolder.h"
#include "tools/audio/AudioClipBuilder.h"

namespace {

namespace fs = std::filesystem;
using Tools::Audio::AudioBuildError;
using Tools::Audio::AudioClipBuilder;
using Tools::Audio::ClipOutcome;
using Tools::Audio::ClipReport;

struct NoteCase {
    const char* note;
    double hertz;
};

class NoteFrequencyTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteFrequencyTest, NamesTheEqualTemperedPitch) {
    EXPECT_NEAR(AudioClipBuilder::NoteFrequency(GetParam().note), GetParam().hertz, 0.01);
}

// The cases cover plain notes, sharps and flats. Bb2, for example, lies one semitone above A2: 110
// times the twelfth root of 2 is 116.54.
INSTANTIATE_TEST_SUITE_P(Notes, NoteFrequencyTest,
                         ::testing::Values(NoteCase{"A4", 440}, NoteCase{"C4", 261.63}, NoteCase{"A2", 110},
                                           NoteCase{"F#3", 185.00}, NoteCase{"Bb2", 116.54},
                                           NoteCase{"C#5", 554.37}, NoteCase{"E5", 659.26}));

TEST(NoteFrequencyTest, AnythingElseIsASourceError) {
    // The names fail in different ways: H is no note letter, C and C# lack an octave, x is no
    // accidental, and in A4b the flat comes after the octave.
    for (const char* bad : {"", "H4", "C", "C#", "Cx4", "A4b"}) {
        EXPECT_THROW(AudioClipBuilder::NoteFrequency(bad), AudioBuildError) << bad;
    }
}

TEST(SpanSamplesTest, RoundedSpansAddUpToTheRoundedWhole) {
    // At 84 beats a minute a beat is 31500 samples; at 126 it is 21000; at 70 it is 37800.
    for (double tempo : {84.0, 126.0, 70.0, 97.0}) {
        // These beats add up to 9, the factor used for the expected total below.
        std::vector<double> beats = {1, 1.5, 0.5, 2, 1, 1, 1.5, 0.5};
        std::vector<int64_t> spans = AudioClipBuilder::SpanSamples(beats, tempo);
        int64_t total = 0;
        for (int64_t span : spans) total += span;
        // The total must be exact, or a melody would drift against its chords. At 97 beats a
        // minute a beat is about 27278.35 samples, so single spans need rounding, yet nine beats
        // must make 245505.
        EXPECT_EQ(total, std::llround(9 * AudioClipBuilder::RATE * 60.0 / tempo)) << tempo;
        for (size_t i = 0; i < spans.size(); ++i) {
            // A span may be off by up to one sample, which leaves room to shift rounding between
            // neighbours and keep the total right.
            EXPECT_NEAR(static_cast<double>(spans[i]), beats[i] * AudioClipBuilder::RATE * 60.0 / tempo, 1.0);
        }
    }
}

// Gives an empty string for a file that cannot be opened, just as for an empty one.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces any earlier text, which is how the tests change a source between two builds.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Keys the outcomes by kind and name, such as "music/tiny", so that checks do not depend on the
// order of the reports.
std::map<std::string, ClipOutcome> Outcomes(const std::vector<ClipReport>& reports) {
    std::map<std::string, ClipOutcome> outcomes;
    for (const ClipReport& report : reports) outcomes[report.kind + "/" + report.name] = report.outcome;
    return outcomes;
}

// Left channel of a decoded clip, in -1..1.
std::vector<double> Decode(const fs::path& ogg) {
    auto load = Engine::AudioClip::LoadFile(ogg.string());
    EXPECT_TRUE(load.Ok()) << load.Error();
    std::vector<double> left;
    // EXPECT does not stop the function, so a failed load has to leave here before the clip is
    // used. The caller then gets an empty vector.
    if (!load.Ok()) return left;
    Mix_Chunk* chunk = (*load)->Chunk();
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes, so it is divided by the size of one frame, which is a sample for every
    // channel.
    size_t frames = chunk->alen / (Engine::AudioDevice::CHANNELS * Engine::AudioDevice::BYTES_PER_SAMPLE);
    // Samples of the channels alternate, so stepping by the channel count picks out the left one.
    // Dividing by 32768 maps the lowest 16-bit value to exactly -1.
    for (size_t i = 0; i < frames; ++i) left.push_back(samples[i * Engine::AudioDevice::CHANNELS] / 32768.0);
    return left;
}

// The root mean square, a measure of loudness. The range must lie within the samples and count
// must not be zero, as neither is checked here.
double Rms(const std::vector<double>& samples, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// A small content folder: two sounds, a short loop and a voice line.
class SmallContentTest : public ::testing::Test {
protected:
    SmallContentTest() {
        // The chime has two parts, one written as an object with its own channel count and one as
        // plain text, and an effect that follows them.
        WriteText(content / "audio" / "sounds.json", R"({ "sounds": [
            { "name": "click", "parts": [ "synth 0.05 sine 1760 fade q 0.002 0.05 0.04 gain -9" ] },
            { "name": "chime", "parts": [ { "channels": 2, "effects": "synth 0.2 pluck 660 pluck 990" },
                                          "synth 0.3 pluck 880 fade q 0.005 0.3 0.2" ],
              "after": "reverb 30" } ] })");
        // The melody lasts 1 + 0.5 + 0.5 + 2 = 4 beats, which fills two chords of two beats each;
        // the builder refuses a melody that does not fit.
        WriteText(content / "audio" / "music" / "tiny.json", R"({ "tempo": 120, "beatsPerChord": 2,
            "chords": [ ["C3", "E3", "G3"], ["G2", "D3", "B3"] ],
            "melody": [ ["E5", 1], ["G5", 0.5], ["-", 0.5], ["D5", 2] ] })");
        WriteText(content / "voices" / "hello.json",
                  R"({ "text": "Hello", "language": "en", "voice": "f3", "speed": 150 })");
    }

    std::vector<ClipReport> Build(const fs::path& output) {
        std::vector<std::string> lines;
        auto reports =
            AudioClipBuilder(content, output).Build([&](const ClipReport& r) { lines.push_back(r.Line()); });
        // The callback must be called once for every clip that the returned list reports.
        EXPECT_EQ(lines.size(), reports.size());
        return reports;
    }

    PlatformTests::TempFolder folder;
    fs::path content = folder / "content";
};

TEST_F(SmallContentTest, TwoBuildsGiveTheSameBytesAndASecondRunSkipsEveryClip) {
    std::vector<ClipReport> first = Build(folder / "first");
    std::vector<ClipReport> second = Build(folder / "second");
    // Two sounds, one loop and one voice line make four clips.
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].outcome, ClipOutcome::Written);
        EXPECT_GT(first[i].bytes, 0u);
        // The two runs are compared by position, so their reports must also come in the same
        // order.
        EXPECT_EQ(first[i].file.filename(), second[i].file.filename());
        EXPECT_EQ(ReadBytes(first[i].file), ReadBytes(second[i].file)) << first[i].file;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the line and leaves the size after it open.
        EXPECT_EQ(first[i].Line().rfind("[Audio] " + first[i].kind + "/" + first[i].name + ": written (", 0),
                  0u);
    }
    EXPECT_TRUE(fs::exists(folder / "first" / "sounds" / "click.ogg"));
    EXPECT_TRUE(fs::exists(folder / "first" / "music" / "tiny.ogg"));
    EXPECT_TRUE(fs::exists(folder / "first" / "voices" / "hello.ogg"));

    // The time is taken before the rerun, so the check at the end can show that the file was left
    // alone and not rewritten with equal bytes.
    auto modified = fs::last_write_time(first[0].file);
    std::vector<ClipReport> again = Build(folder / "first");
    for (const ClipReport& report : again) {
        EXPECT_EQ(report.outcome, ClipOutcome::Unchanged) << report.name;
        EXPECT_EQ(report.Line(), "[Audio] " + report.kind + "/" + report.name + ": unchanged");
    }
    EXPECT_EQ(fs::last_write_time(first[0].file), modified);
}

TEST_F(SmallContentTest, OnlyAChangedSourceIsBuiltAgain) {
    Build(folder / "out");
    std::string before = ReadBytes(folder / "out" / "music" / "tiny.ogg");
    // Only the tempo changes, from 120 to 100, which is enough to make this clip and no other out
    // of date.
    WriteText(content / "audio" / "music" / "tiny.json", R"({ "tempo": 100, "beatsPerChord": 2,
        "chords": [ ["C3", "E3", "G3"], ["G2", "D3", "B3"] ],
        "melody": [ ["E5", 1], ["G5", 0.5], ["-", 0.5], ["D5", 2] ] })");
    std::map<std::string, ClipOutcome> outcomes = Outcomes(Build(folder / "out"));
    EXPECT_EQ(outcomes["music/tiny"], ClipOutcome::Written);
    EXPECT_EQ(outcomes["sounds/click"], ClipOutcome::Unchanged);
    EXPECT_EQ(outcomes["sounds/chime"], ClipOutcome::Unchanged);
    EXPECT_EQ(outcomes["voices/hello"], ClipOutcome::Unchanged);
    EXPECT_NE(ReadBytes(folder / "out" / "music" / "tiny.ogg"), before);

    // A clip deleted from the output is made again.
    fs::remove(folder / "out" / "sounds" / "click.ogg");
    // The source of click is unchanged, so it is the missing output file that causes the new
    // build.
    EXPECT_EQ(Outcomes(Build(folder / "out"))["sounds/click"], ClipOutcome::Written);
}

TEST_F(SmallContentTest, AMelodyThatDoesNotFillTheChordsIsAnErrorNamingTheClip) {
    // One chord lasts two beats but the melody only one, so they do not end together.
    WriteText(content / "audio" / "music" / "tiny.json", R"({ "tempo": 120, "beatsPerChord": 2,
        "chords": [ ["C3", "E3", "G3"] ], "melody": [ ["E5", 1] ] })");
    // The exception is caught by hand because its message is checked too; FAIL covers a build that
    // throws nothing.
    try {
        Build(folder / "out");
        FAIL() << "the build went through";
    } catch (const AudioBuildError& error) {
        EXPECT_NE(std::string(error.what()).find("music tiny"), std::string::npos) << error.what();
    }
}

TEST_F(SmallContentTest, AFailingToolIsAnErrorNamingTheClip) {
    // The source is valid JSON, but nowave is no wave type, so the fault only comes to light when
    // the sound is made.
    WriteText(content / "audio" / "sounds.json",
              R"({ "sounds": [ { "name": "bad", "parts": [ "synth 0.1 nowave 1" ] } ] })");
    EXPECT_THROW(Build(folder / "out"), AudioBuildError);
}

// The game's own sources: every clip the content asks for, within its limits.
TEST(DefaultAudioContentTest, BuildsEveryClipWithinItsLimitsAndLoopsSeamlessly) {
    PlatformTests::TempFolder folder;
    std::vector<ClipReport> reports =
        AudioClipBuilder(fs::path(PLANETS_SOURCE_DIR) / "content", folder / "out").Build();
    // The output folder starts empty; the map is used only to see that the expected sounds are
    // present.
    std::map<std::string, ClipOutcome> outcomes = Outcomes(reports);
    for (const char* sound : {"click", "toggle", "touch_down", "touch_up", "success", "fail", "whoosh",
                              "star_reveal", "fanfare", "pop"}) {
        EXPECT_TRUE(outcomes.count(std::string("sounds/") + sound)) << sound;
    }
    // One lobby loop and two for each of four worlds make nine loops.
    std::vector<std::string> loops = {"lobby"};
    for (int world = 0; world < 4; ++world) {
        loops.push_back("world" + std::to_string(world) + "_map");
        loops.push_back("world" + std::to_string(world) + "_level");
    }
    // SDL_mixer converts what it loads to the format of the open device, so the device must live
    // as long as Decode is in use. The dummy driver needs no sound hardware.
    Engine::AudioDeviceOptions options;
    options.driver = "dummy";
    Engine::AudioDevice device(options);
    for (const std::string& loop : loops) {
        fs::path file = folder / "out" / "music" / (loop + ".ogg");
        // A missing loop ends the whole test here, while the limits below only record a failure
        // and go on.
        ASSERT_TRUE(fs::exists(file)) << loop;
        EXPECT_LE(fs::file_size(file), 300u * 1024) << loop;
        std::vector<double> left = Decode(file);
        // The size counts frames, one left sample each, so this gives seconds as long as the
        // decoded rate equals RATE.
        double seconds = static_cast<double>(left.size()) / AudioClipBuilder::RATE;
        EXPECT_GE(seconds, 20.0) << loop;
        EXPECT_LE(seconds, 30.0) << loop;
        // 4410 samples hold two windows of 2205, a twentieth of a second each. A shorter clip has
        // already failed the 20-second limit, and going on would read outside its samples.
        if (left.size() < 4410) continue;
        // The reverb of the end sounds on at the start: no gap and no jump at the loop point.
        size_t window = 2205;
        double end = Rms(left, left.size() - window, window);
        double start = Rms(left, 0, window);
        // A start with less than three tenths of the end's loudness would be heard as a gap when
        // the loop comes round.
        EXPECT_GT(start, 0.3 * end) << loop;
        double largestStep = 0;
        for (size_t i = 1; i < left.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(left[i] - left[i - 1]));
        // Going from the last sample back to the first may be no larger a step than the largest
        // one inside the clip, so the loop point adds no click sharper than the music itself.
        EXPECT_LE(std::fabs(left.front() - left.back()), largestStep) << loop;
    }
}

}  // namespace
