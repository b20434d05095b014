// The audio step inside the content build: clips made into a folder of the
// build tree, then packed by clip lists into their bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/platform/TempFolder.h"
#include "tools/audio/AudioBundleStep.h"
#include "tools/audio/AudioClipBuilder.h"
#include "tools/content/ContentBuilder.h"

namespace {

namespace fs = std::filesystem;
using Tools::Audio::AudioBundleStep;
using Tools::Audio::AudioClipBuilder;
using Tools::Audio::ClipOutcome;
using Tools::Audio::ClipReport;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Truncation lets a test replace a source by writing it again. The temporary stream closes at the
// end of its statement, so the text is on disk before a build starts.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every file below `folder` but the builder's bookkeeping, by relative name.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        // Folders are passed over, and generic_string writes forward slashes, so a key such as
        // "shared/audio" equals the bundle's name on every platform.
        if (item.is_regular_file())
            files[item.path().lexically_relative(folder).generic_string()] = ReadBytes(item);
    }
    return files;
}

// Keeps the reports of both stages, so a test can set what happened to the clips against what
// happened to the bundles.
struct BuildRun {
    std::vector<ClipReport> clips;
    Tools::ContentBuildReport bundles;
};

// Two sounds and a short loop, in two bundles through two clip lists.
class AudioBundleStepTest : public ::testing::Test {
protected:
    AudioBundleStepTest() {
        WriteText(content / "audio" / "sounds.json", R"({ "sounds": [
            { "name": "click", "parts": [ "synth 0.05 sine 1760 fade q 0.002 0.05 0.04 gain -9" ] },
            { "name": "chime", "parts": [ "synth 0.3 pluck 880 fade q 0.005 0.3 0.2" ], "after": "reverb 30" } ] })");
        WriteText(content / "audio" / "music" / "tiny.json", R"({ "tempo": 120, "beatsPerChord": 2,
            "chords": [ ["C3", "E3", "G3"], ["G2", "D3", "B3"] ],
            "melody": [ ["E5", 1], ["G5", 0.5], ["-", 0.5], ["D5", 2] ] })");
        // The folder below bundles gives the bundle its name, here shared/audio, while the .audio
        // file inside lists the clips to pack.
        WriteText(bundles / "shared" / "audio" / "effects.audio",
                  R"({"clips": ["sounds/click", "sounds/chime"]})");
        WriteText(bundles / "shared" / "music" / "loops.audio", R"({"clips": ["music/tiny"]})");
        // A plain file beside a clip list checks that both kinds end up in the same bundle.
        WriteText(bundles / "shared" / "music" / "credits.txt", "made by the build");
    }

    // What content_build --audio does: the clips first, then the bundles.
    BuildRun Build(const std::string& name) {
        BuildRun run;
        // Everything a build writes lies below its name. A new name is therefore a build from
        // nothing, and a repeated name is a rerun that finds its earlier clips, bundles and state
        // file.
        fs::path clips = folder / name / "audio-clips";
        // The clips must exist before the bundles are built, because the audio step takes them
        // from this folder and reports an error for a listed clip that is not there.
        run.clips = AudioClipBuilder(content, clips).Build();
        Tools::ContentBuilder builder({.sourceFolder = bundles,
                                       .outputFolder = folder / name / "bundles",
                                       .stateFile = folder / name / "state.json"});
        builder.AddStep(std::make_unique<AudioBundleStep>(clips));
        run.bundles = builder.Build();
        // EXPECT is used because an ASSERT can only return from a function without a result.
        EXPECT_TRUE(run.bundles.ok) << run.bundles.error;
        return run;
    }

    // Members are initialised in the order they are declared, so folder must stay ahead of
    // content, and content ahead of bundles. All three are ready before the constructor writes the
    // sources.
    PlatformTests::TempFolder folder;
    fs::path content = folder / "content";
    fs::path bundles = content / "bundles";
};

TEST_F(AudioBundleStepTest, TwoBuildsGiveIdenticalBundlesAndARerunChangesNothing) {
    Build("first");
    Build("second");
    std::map<std::string, std::string> first = Files(folder / "first" / "bundles");
    // Comparing the maps checks file names and contents together, so an extra file fails as well
    // as a changed byte.
    EXPECT_EQ(first, Files(folder / "second" / "bundles"));
    ASSERT_EQ(first.size(), 3u);  // the two bundles and the manifest

    auto effects = Engine::Bundle::OpenFile(folder / "first" / "bundles" / "shared/audio", "shared/audio");
    ASSERT_TRUE(effects) << effects.Error();
    // The entries come back in name order, not list order: click is listed first but chime stands
    // first here. The kind is dropped, so sounds/click becomes click.ogg.
    EXPECT_EQ((*effects)->AssetNames(), (std::vector<std::string>{"chime.ogg", "click.ogg"}));
    auto click = (*effects)->ReadEntry("click.ogg");
    ASSERT_TRUE(click);
    // The clip must be packed byte for byte as the clip builder wrote it.
    EXPECT_EQ(std::string(click->begin(), click->end()),
              ReadBytes(folder / "first" / "audio-clips" / "sounds" / "click.ogg"));
    auto music = Engine::Bundle::OpenFile(folder / "first" / "bundles" / "shared/music", "shared/music");
    ASSERT_TRUE(music) << music.Error();
    EXPECT_EQ((*music)->AssetNames(), (std::vector<std::string>{"credits.txt", "tiny.ogg"}));

    // Building again under the first name meets the clips and the state file left by the earlier
    // run.
    BuildRun again = Build("first");
    for (const ClipReport& report : again.clips) {
        EXPECT_EQ(report.outcome, ClipOutcome::Unchanged) << report.kind << "/" << report.name;
    }
    EXPECT_EQ(again.bundles.built, 0);
    // The manifest is counted with the two bundles, which makes three.
    EXPECT_EQ(again.bundles.unchanged, 3);
    // Compared with the contents read before the rerun, this catches a file that was rewritten
    // although the report calls it unchanged.
    EXPECT_EQ(Files(folder / "first" / "bundles"), first);
}

TEST_F(AudioBundleStepTest, AChangedClipChangesOnlyTheBundleHoldingIt) {
    Build("out");
    std::map<std::string, std::string> before = Files(folder / "out" / "bundles");
    // Only the tempo differs from the first source, 100 in place of 120, so the notes are the same
    // but the clip's sound is not.
    WriteText(content / "audio" / "music" / "tiny.json", R"({ "tempo": 100, "beatsPerChord": 2,
            "chords": [ ["C3", "E3", "G3"], ["G2", "D3", "B3"] ],
            "melody": [ ["E5", 1], ["G5", 0.5], ["-", 0.5], ["D5", 2] ] })");
    BuildRun run = Build("out");
    std::map<std::string, ClipOutcome> outcomes;
    // The reports are put into a map so that the check does not depend on the order in which clips
    // are built.
    for (const ClipReport& report : run.clips) outcomes[report.kind + "/" + report.name] = report.outcome;
    EXPECT_EQ(outcomes, (std::map<std::string, ClipOutcome>{{"music/tiny", ClipOutcome::Written},
                                                            {"sounds/chime", ClipOutcome::Unchanged},
                                                            {"sounds/click", ClipOutcome::Unchanged}}));
    std::map<std::string, std::string> after = Files(folder / "out" / "bundles");
    EXPECT_EQ(after["shared/audio"], before["shared/audio"]);
    EXPECT_NE(after["shared/music"], before["shared/music"]);
    EXPECT_NE(after["Linux"], before["Linux"]);  // the manifest lists the new hash
    // Two outputs are built, the shared/music bundle and the manifest; shared/audio keeps its old
    // bytes.
    EXPECT_EQ(run.bundles.built, 2);
}

TEST_F(AudioBundleStepTest, ABadClipListStopsTheBuildNamingTheListAndTheFault) {
    // This good build makes the clips that the faulty lists below refer to.
    Build("out");
    // The shared opening of the message for a malformed entry; the entry itself follows as compact
    // JSON with its keys sorted. An entry written as clip, name, gain is therefore expected back
    // as clip, gain, name.
    const std::string NOT_A_CLIP =
        R"(a clip is a name ("sounds/click") or {"clip": "voices/en_cat", "name": "word0"}, not )";
    // Here list is the whole text of the clip list, and fault is the part of the error that
    // follows the bundle, file and step names. In the chime.ogg case a plain clip and a named one
    // collide: sounds/chime becomes chime.ogg by itself, and sounds/click is given the name chime.
    struct Case {
        std::string list;
        std::string fault;
    } cases[] = {
        {R"(["sounds/click"])", "a clip list is {\"clips\""},
        {R"({"clips": [3]})", NOT_A_CLIP + "3"},
        {R"({"clips": [{"clip": "sounds/click"}]})", NOT_A_CLIP + R"({"clip":"sounds/click"})"},
        {R"({"clips": [{"clip": "sounds/click", "name": "Click"}]})",
         NOT_A_CLIP + R"({"clip":"sounds/click","name":"Click"})"},
        {R"({"clips": [{"clip": "sounds/click", "name": "a/b"}]})",
         NOT_A_CLIP + R"({"clip":"sounds/click","name":"a/b"})"},
        {R"({"clips": [{"clip": "sounds/click", "name": ""}]})",
         NOT_A_CLIP + R"({"clip":"sounds/click","name":""})"},
        {R"({"clips": [{"clip": "sounds/click", "name": "tap", "gain": 2}]})",
         NOT_A_CLIP + R"({"clip":"sounds/click","gain":2,"name":"tap"})"},
        {R"({"clips": [{"clip": 3, "name": "tap"}]})", NOT_A_CLIP + R"({"clip":3,"name":"tap"})"},
        {R"({"clips": [{"clip": "click", "name": "tap"}]})", "\"click\" is no clip name"},
        {R"({"clips": ["sounds/chime", {"clip": "sounds/click", "name": "chime"}]})",
         "\"sounds/chime\" and \"sounds/click\" are both chime.ogg"},
        {R"({"clips": ["click"]})", "\"click\" is no clip name"},
        {R"({"clips": ["sounds/a/b"]})", "\"sounds/a/b\" is no clip name"},
        {R"({"clips": ["sounds/click", "sounds/click"]})", "\"sounds/click\" is listed twice"},
        {R"({"clips": ["sounds/missing"]})", "the clip sounds/missing was not made"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same list, so a single fault is present at a time and the music
        // list stays valid.
        WriteText(bundles / "shared" / "audio" / "effects.audio", c.list);
        Tools::ContentBuilder builder(
            {.sourceFolder = bundles, .outputFolder = folder / "bad", .stateFile = folder / "bad.json"});
        // The clips come from the good build, so sounds/missing fails for not being there while
        // sounds/click and sounds/chime can be found.
        builder.AddStep(std::make_unique<AudioBundleStep>(folder / "out" / "audio-clips"));
        Tools::ContentBuildReport report = builder.Build();
        EXPECT_FALSE(report.ok) << c.list;
        // The error must lead from the bundle to the list file and then to the step, so that
        // someone reading it can find the list to correct.
        EXPECT_NE(report.error.find("shared/audio: effects.audio: audio: " + c.fault), std::string::npos)
            << report.error;
    }
}

// A named clip takes its name in the bundle; the same clip may be in a bundle
// under two names, and in two bundles under one.
TEST_F(AudioBundleStepTest, ANamedClipBecomesTheEntryOfThatName) {
    // The name level0 is used in both voice bundles for different clips; entry names have to
    // differ only within one bundle.
    WriteText(
        bundles / "voices" / "world0.en" / "voices.audio",
        R"({"clips": [{"clip": "sounds/click", "name": "level0"}, {"clip": "sounds/click", "name": "praise0"},
                            "sounds/chime"]})");
    WriteText(bundles / "voices" / "world1.en" / "voices.audio",
              R"({"clips": [{"clip": "sounds/chime", "name": "level0"}]})");
    Build("out");
    const fs::path out = folder / "out" / "bundles";
    const std::string click = ReadBytes(folder / "out" / "audio-clips" / "sounds" / "click.ogg");
    const std::string chime = ReadBytes(folder / "out" / "audio-clips" / "sounds" / "chime.ogg");
    // If both clips had the same bytes, the comparisons below could not tell which of them was
    // packed.
    ASSERT_NE(click, chime);
    // Each row holds a bundle, an entry in it and the bytes expected there.
    const std::vector<std::tuple<std::string, std::string, std::string>> entries = {
        {"voices/world0.en", "level0.ogg", click},
        {"voices/world0.en", "praise0.ogg", click},
        {"voices/world0.en", "chime.ogg", chime},
        {"voices/world1.en", "level0.ogg", chime},
    };
    for (const auto& [name, entry, bytes] : entries) {
        // A bundle's name is also its path below the output folder, so it serves for both
        // arguments.
        auto bundle = Engine::Bundle::OpenFile(out / name, name);
        ASSERT_TRUE(bundle) << bundle.Error();
        auto read = (*bundle)->ReadEntry(entry);
        ASSERT_TRUE(read) << name << ":" << entry;
        EXPECT_EQ(std::string(read->begin(), read->end()), bytes) << name << ":" << entry;
    }
    auto first = Engine::Bundle::OpenFile(out / "voices/world0.en", "voices/world0.en");
    ASSERT_TRUE(first);
    // The full list shows that a named clip appears only under its given names, with no click.ogg
    // beside them.
    EXPECT_EQ((*first)->AssetNames(), (std::vector<std::string>{"chime.ogg", "level0.ogg", "praise0.ogg"}));
}

TEST(AudioBundleStepClaimTest, OnlyClipListsAreTheStepsAndItsFingerprintFollowsTheClips) {
    PlatformTests::TempFolder folder;
    AudioBundleStep step(folder / "clips");
    // None of these files exist on disk, so the answer has to come from the path and name alone.
    EXPECT_TRUE(step.Claims({folder / "a" / "effects.audio", "effects.audio"}));
    EXPECT_FALSE(step.Claims({folder / "a" / "effects.json", "effects.json"}));
    EXPECT_FALSE(step.Claims({folder / "a" / "click.ogg", "click.ogg"}));

    WriteText(folder / "clips" / "sounds" / "click.ogg", "one");
    // The clip builder's notes lie beside the clips in .sources and must not count, or a change in
    // them alone would alter the fingerprint.
    WriteText(folder / "clips" / ".sources" / "sounds" / "click.json", "bookkeeping");
    // A new step is made for each fingerprint, so no value remembered by an earlier one can hide a
    // change.
    std::string one = AudioBundleStep(folder / "clips").Fingerprint();
    WriteText(folder / "clips" / ".sources" / "sounds" / "click.json", "other bookkeeping");
    EXPECT_EQ(AudioBundleStep(folder / "clips").Fingerprint(), one);
    // The new text has the same length as the old, so the fingerprint cannot rest on file size
    // alone.
    WriteText(folder / "clips" / "sounds" / "click.ogg", "two");
    EXPECT_NE(AudioBundleStep(folder / "clips").Fingerprint(), one);
}

}  // namespace
