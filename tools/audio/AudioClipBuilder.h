#pragma once
// Makes the game's default sounds, music loops and voice lines from their
// sources in the content folder, with the command-line tools sox, oggenc and
// espeak-ng, as OGG Vorbis clips in an output folder:
//   content/audio/sounds.json      sox recipes        -> <out>/sounds/<name>.ogg
//   content/audio/music/*.json     short scores       -> <out>/music/<name>.ogg
//   content/voices/*.json          text to speak      -> <out>/voices/<name>.ogg
// Every run gives the same bytes (sox -R, a fixed oggenc serial per clip), and
// a clip whose source is unchanged since it was written is skipped (each
// clip's source fingerprint is kept under <out>/.sources/):
//   AudioClipBuilder builder(contentFolder, outputFolder);
//   builder.Build([](const ClipReport& r) { fmt::print("{}\n", r.Line()); });
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tools::Audio {

// A source that cannot be built, or a tool that failed; the text names the clip.
class AudioBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ClipOutcome { Written, Unchanged };

struct ClipReport {
    std::string kind;  // "sounds", "music" or "voices"
    std::string name;
    ClipOutcome outcome = ClipOutcome::Written;
    std::filesystem::path file;
    uintmax_t bytes = 0;
    // One progress line: "[Audio] music/lobby: written (183 KB)".
    std::string Line() const;
};

class AudioClipBuilder {
public:
    static constexpr int RATE = 44100;
    // Vorbis quality of every clip: small enough for the bundle limits.
    static constexpr int OGG_QUALITY = 1;
    static constexpr const char* SOURCES_FOLDER = ".sources";
    // Clips made at the same time, at most.
    static constexpr size_t MAX_WORKERS = 4;

    AudioClipBuilder(std::filesystem::path contentFolder, std::filesystem::path outputFolder);

    // Builds every clip, reporting each in order; the first failure
    // (AudioBuildError) is raised once the clips being made are done.
    std::vector<ClipReport> Build(const std::function<void(const ClipReport&)>& progress = {});

    // The frequency of a note name such as "A4", "F#3" or "Bb2" (A4 = 440 Hz).
    static double NoteFrequency(std::string_view note);
    // Sample counts of consecutive spans of `beats[i]` beats each at `tempo`
    // beats a minute, rounded so that they add up to the rounded whole.
    static std::vector<int64_t> SpanSamples(const std::vector<double>& beats, double tempo);

private:
    struct Clip {
        std::string kind;
        std::string name;
        nlohmann::json source;
        std::function<void(const Clip&, const std::filesystem::path& wav)> render;
    };

    std::vector<Clip> CollectClips() const;
    ClipReport BuildClip(const Clip& clip) const;

    void RenderSound(const Clip& clip, const std::filesystem::path& wav) const;
    void RenderMusic(const Clip& clip, const std::filesystem::path& wav) const;
    void RenderVoice(const Clip& clip, const std::filesystem::path& wav) const;
    void Encode(const Clip& clip, const std::filesystem::path& wav, const std::filesystem::path& ogg) const;

    std::filesystem::path Scratch(const Clip& clip, const std::string& file) const;

    std::filesystem::path _contentFolder;
    std::filesystem::path _outputFolder;
    std::filesystem::path _scratchFolder;
};

// Runs a program with its arguments (no shell); throws AudioBuildError naming
// `what` when it cannot start or does not exit with 0.
void RunTool(const std::vector<std::string>& arguments, const std::string& what);

}  // namespace Tools::Audio
