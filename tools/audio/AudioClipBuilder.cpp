/*
 * Makes .ogg clips from JSON recipes by running sox, espeak-ng and oggenc as child processes.
 * Build collects the clips, shares them among worker threads and reports them in order. Each
 * worker runs BuildClip, which skips a clip whose stored fingerprint still matches, and otherwise
 * renders a wav into a scratch folder, encodes it and stores the new fingerprint. The three Render
 * methods differ only in how they get that wav, and RunTool turns a failed command into an
 * exception that Build passes on after its threads have ended.
 */
#include "tools/audio/AudioClipBuilder.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "tools/content/StepFiles.h"

// POSIX leaves this declaration to the program. RunTool hands it on so that the tools run with
// this process's environment.
extern char** environ;

namespace Tools::Audio {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Part of every clip's fingerprint: a change to how clips are made rebuilds them all.
constexpr const char* BUILDER_VERSION = "audio-clip-builder 1";

// Splits at runs of white space and knows no quotes, so one effect argument cannot contain a
// space. An empty text gives no words, which is how a missing "after" chain adds nothing.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// A file that cannot be opened reads as an empty text. ReadJson then fails on it as bad JSON, and
// an empty stamp never equals a 16-digit fingerprint.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

json ReadJson(const fs::path& path) {
    try {
        return json::parse(ReadText(path));
    } catch (const json::exception& error) {
        throw AudioBuildError(path.string() + ": " + error.what());
    }
}

// The "s" suffix makes sox read the number as samples instead of seconds, so lengths stay exact
// and no rounding of a time can creep in.
std::string Samples(int64_t count) {
    return std::to_string(count) + "s";
}

std::string Hertz(double frequency) {
    return fmt::format("{:.2f}", frequency);
}

// sox with repeatable random numbers (dither) and only errors shown.
std::vector<std::string> Sox() {
    return {"sox", "-R", "-V1"};
}

// A generated mono 16-bit file of `inputChannels` synthesised channels mixed down.
std::vector<std::string> SoxGenerate(int inputChannels, const fs::path& wav) {
    std::vector<std::string> arguments = Sox();
    arguments.insert(arguments.end(),
                     {"-r", std::to_string(AudioClipBuilder::RATE), "-c", std::to_string(inputChannels), "-n",
                      "-c", "1", "-b", "16", wav.string()});
    return arguments;
}

void Append(std::vector<std::string>& arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
}

// The fallback stands in only for a missing key; a value of the wrong type throws. The fallback's
// type also decides the type read, so callers that want a string name it, because a literal would
// be deduced as a char array.
template <class T>
T Field(const json& source, const char* key, const T& fallback) {
    auto it = source.find(key);
    return it == source.end() ? fallback : it->get<T>();
}

}  // namespace

std::string ClipReport::Line() const {
    if (outcome == ClipOutcome::Unchanged) return fmt::format("[Audio] {}/{}: unchanged", kind, name);
    // Rounds up to whole KB: 1 byte and 1024 bytes both show as 1, 1025 bytes as 2.
    return fmt::format("[Audio] {}/{}: written ({} KB)", kind, name, (bytes + 1023) / 1024);
}

// Runs one program and waits for it. No shell is involved, so an argument with spaces or quotes,
// such as a spoken text, arrives whole. The list must hold at least the program's name, which is
// looked up in PATH.
void RunTool(const std::vector<std::string>& arguments, const std::string& what) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow the strings in arguments, which outlive the call. The cast is there
    // because argv takes char* without const, and the list has to end in a null pointer.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw AudioBuildError(what + ": cannot run " + arguments[0] +
                              " (is it installed? see scripts/install-deps)");
    }
    int status = 0;
    // A tool ended by a signal has no exit code, so WIFEXITED is asked before WEXITSTATUS. Both
    // that and a code other than 0 count as failure.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const std::string& argument : arguments) command += (command.empty() ? "" : " ") + argument;
        throw AudioBuildError(what + ": failed: " + command);
    }
}

AudioClipBuilder::AudioClipBuilder(fs::path contentFolder, fs::path outputFolder)
    : _contentFolder(std::move(contentFolder)), _outputFolder(std::move(outputFolder)) {
    // Only the name is chosen here, with the process id to keep two runs apart. BuildClip creates
    // the folders and Build removes the whole tree.
    _scratchFolder = fs::temp_directory_path() / ("audio-build-" + std::to_string(::getpid()));
}

// Takes a capital letter, an optional # or b and an octave number, and goes by way of the MIDI
// number, where A4 is 69 and 440 Hz. For "Bb3", B is 11, the flat makes it 10, and (3 + 1) * 12 +
// 10 = 58 gives about 233.08 Hz. "Cb4" comes to 59, the same as B3. A negative octave is refused,
// as the minus sign is no digit.
double AudioClipBuilder::NoteFrequency(std::string_view note) {
    static constexpr int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        throw AudioBuildError("not a note: \"" + std::string(note) + "\"");
    }
    int semitone = STEPS[note[0] - 'A'];
    size_t position = 1;
    // Reading this position needs no check, because texts shorter than two characters were refused
    // above.
    if (note[position] == '#') {
        ++semitone;
        ++position;
    } else if (note[position] == 'b') {
        --semitone;
        ++position;
    }
    std::string octaveText(note.substr(position));
    if (octaveText.empty() || !std::all_of(octaveText.begin(), octaveText.end(), ::isdigit)) {
        throw AudioBuildError("not a note: \"" + std::string(note) + "\"");
    }
    int midi = (std::stoi(octaveText) + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Turns lengths in beats into whole samples without drift by rounding each end from the running
// total, not each length. With 2.5 samples a beat, three spans of one beat end at 3, 5 and 8 and
// so last 3, 2 and 3 samples; rounded one by one they would add up to 9.
std::vector<int64_t> AudioClipBuilder::SpanSamples(const std::vector<double>& beats, double tempo) {
    double samplesPerBeat = RATE * 60.0 / tempo;
    std::vector<int64_t> spans;
    double elapsed = 0;
    int64_t start = 0;
    for (double span : beats) {
        elapsed += span;
        int64_t end = std::llround(elapsed * samplesPerBeat);
        spans.push_back(end - start);
        start = end;
    }
    return spans;
}

// Missing files and folders simply give no clips. The render functions hold this builder's
// address, so the clips must not outlive it.
std::vector<AudioClipBuilder::Clip> AudioClipBuilder::CollectClips() const {
    std::vector<Clip> clips;
    fs::path sounds = _contentFolder / "audio" / "sounds.json";
    if (fs::exists(sounds)) {
        json recipes = ReadJson(sounds);
        for (const json& recipe : recipes.at("sounds")) {
            clips.push_back({"sounds", recipe.at("name").get<std::string>(), recipe,
                             [this](const Clip& c, const fs::path& wav) { RenderSound(c, wav); }});
        }
    }
    auto sortedJsonFiles = [](const fs::path& folder) {
        std::vector<fs::path> files;
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    files.push_back(entry.path());
            }
        }
        // A directory is listed in no particular order, so sorting is what keeps the order of
        // clips and reports the same from run to run.
        std::sort(files.begin(), files.end());
        return files;
    };
    for (const fs::path& score : sortedJsonFiles(_contentFolder / "audio" / "music")) {
        clips.push_back({"music", score.stem().string(), ReadJson(score),
                         [this](const Clip& c, const fs::path& wav) { RenderMusic(c, wav); }});
    }
    for (const fs::path& voice : sortedJsonFiles(_contentFolder / "voices")) {
        clips.push_back({"voices", voice.stem().string(), ReadJson(voice),
                         [this](const Clip& c, const fs::path& wav) { RenderVoice(c, wav); }});
    }
    return clips;
}

std::vector<ClipReport> AudioClipBuilder::Build(const std::function<void(const ClipReport&)>& progress) {
    std::vector<Clip> clips = CollectClips();
    // Clips are independent (each has its own scratch folder, output and
    // fingerprint), so several are made at once; reports still come in order.
    std::vector<std::optional<ClipReport>> done(clips.size());
    std::exception_ptr failure;
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one worker. Setting it to the number of clips
        // after an error stops new clips from being taken, while those already under way are
        // finished.
        for (size_t i = next++; i < clips.size(); i = next++) {
            std::optional<ClipReport> report;
            std::exception_ptr error;
            try {
                report = BuildClip(clips[i]);
            } catch (...) {
                error = std::current_exception();
                next = clips.size();
            }
            std::lock_guard guard(lock);
            // The first failure is kept and later ones are dropped. The failed clip's slot stays
            // empty, which is what ends the reporting loop below.
            if (error && !failure) failure = error;
            done[i] = std::move(report);
            finished.notify_all();
        }
    };
    // hardware_concurrency may return 0 when the number is not known, and the clamp makes that one
    // worker. There are never more threads than clips.
    size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, MAX_WORKERS);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::min(workers, clips.size()); ++i) threads.emplace_back(work);

    std::vector<ClipReport> reports;
    for (size_t i = 0; i < clips.size(); ++i) {
        std::unique_lock guard(lock);
        // A finished clip is still reported after another one failed. Reporting stops at the first
        // clip in order that has no result.
        finished.wait(guard, [&] { return done[i].has_value() || failure; });
        if (!done[i]) break;
        reports.push_back(*done[i]);
        // The lock is released before the callback, so slow output does not hold up workers that
        // want to store a result. Progress runs on the thread that called Build.
        guard.unlock();
        if (progress) progress(reports.back());
    }
    // The threads have to end before the scratch tree is removed, since they write into it, and
    // before the failure is thrown on.
    for (std::thread& thread : threads) thread.join();
    std::error_code ignored;
    fs::remove_all(_scratchFolder, ignored);
    if (failure) std::rethrow_exception(failure);
    return reports;
}

// Runs on several threads at once and writes only to paths made from the clip's kind and name, so
// two clips must not share both.
ClipReport AudioClipBuilder::BuildClip(const Clip& clip) const {
    ClipReport report{clip.kind, clip.name, ClipOutcome::Written,
                      _outputFolder / clip.kind / (clip.name + ".ogg"), 0};
    fs::path stamp = _outputFolder / SOURCES_FOLDER / clip.kind / clip.name;
    // The hash is taken over the parsed recipe written out again, with its keys sorted. New line
    // breaks or another key order in the JSON file therefore do not cause a rebuild, but any
    // changed value does.
    std::string fingerprint = fmt::format("{:016x}", Fnv1a(std::string(BUILDER_VERSION) + "\n" + clip.kind +
                                                           "/" + clip.name + "\n" + clip.source.dump()));
    if (fs::exists(report.file) && fs::exists(stamp) && ReadText(stamp) == fingerprint) {
        report.outcome = ClipOutcome::Unchanged;
        report.bytes = fs::file_size(report.file);
        return report;
    }

    fs::create_directories(_scratchFolder / clip.kind / clip.name);
    fs::create_directories(report.file.parent_path());
    fs::create_directories(stamp.parent_path());
    fs::path wav = Scratch(clip, "clip.wav");
    clip.render(clip, wav);
    // Encoding goes to a second name in the same folder and the rename puts the file in place in
    // one step, so a failed encoder leaves no half-written .ogg under the final name.
    fs::path partial = report.file;
    partial += ".partial";
    Encode(clip, wav, partial);
    fs::rename(partial, report.file);
    // Written only after the rename, so that a render or encode that throws leaves the clip to be
    // made again on the next run.
    std::ofstream(stamp, std::ios::binary | std::ios::trunc) << fingerprint;
    fs::remove_all(_scratchFolder / clip.kind / clip.name);
    report.bytes = fs::file_size(report.file);
    return report;
}

// Builds the path only; BuildClip has to create the clip's folder before a render method writes
// there.
fs::path AudioClipBuilder::Scratch(const Clip& clip, const std::string& file) const {
    return _scratchFolder / clip.kind / clip.name / file;
}

// A sound is one or more parts played one after another, each a sox effect
// chain on generated sound ("synth 0.1 sine 880 fade q 0.005 0.1 0.08"; a part
// with several tones names its channels: {"channels": 3, "effects": "..."}),
// then an optional chain over the whole ("after": "reverb 30").
void AudioClipBuilder::RenderSound(const Clip& clip, const fs::path& wav) const {
    const json& parts = clip.source.at("parts");
    if (!parts.is_array() || parts.empty()) throw AudioBuildError("sound " + clip.name + ": no parts");
    std::vector<std::string> joined = Sox();
    for (size_t i = 0; i < parts.size(); ++i) {
        const json& part = parts[i];
        // A part given as plain text has one channel. With three channels the chain can synthesise
        // three tones, which SoxGenerate's output settings mix down to one.
        int channels = part.is_object() ? Field(part, "channels", 1) : 1;
        std::string effects =
            part.is_object() ? part.at("effects").get<std::string>() : part.get<std::string>();
        fs::path partWav = Scratch(clip, "part" + std::to_string(i) + ".wav");
        std::vector<std::string> arguments = SoxGenerate(channels, partWav);
        Append(arguments, SplitWords(effects));
        RunTool(arguments, "sound " + clip.name);
        joined.push_back(partWav.string());
    }
    // Given several input files, sox plays them one after another. Effects come after the output
    // file on its command line, so the order of these two calls matters.
    Append(joined, {"-b", "16", wav.string()});
    Append(joined, SplitWords(Field<std::string>(clip.source, "after", "")));
    RunTool(joined, "sound " + clip.name);
}

// A loop is a soft pad of chords under a plucked melody, with reverb. It is
// rendered twice over and the second pass kept, so the reverb tail of the end
// sounds at the start and the loop point is seamless.
void AudioClipBuilder::RenderMusic(const Clip& clip, const fs::path& wav) const {
    const json& score = clip.source;
    std::string what = "music " + clip.name;
    double tempo = score.at("tempo").get<double>();
    double beatsPerChord = Field(score, "beatsPerChord", 4.0);
    int repeat = Field(score, "repeat", 1);
    std::string padWave = Field<std::string>(score, "pad", "sine");
    std::string leadWave = Field<std::string>(score, "lead", "pluck");
    std::string padGain = fmt::format("{}", Field(score, "padGain", -14.0));
    std::string leadGain = fmt::format("{}", Field(score, "leadGain", -8.0));
    std::vector<std::string> reverb = SplitWords(Field<std::string>(score, "reverb", "reverb 60 50 90"));

    std::vector<std::vector<double>> chords;
    for (const json& chord : score.at("chords")) {
        std::vector<double> tones;
        for (const json& note : chord) tones.push_back(NoteFrequency(note.get<std::string>()));
        if (tones.empty()) throw AudioBuildError(what + ": an empty chord");
        chords.push_back(tones);
    }
    std::vector<std::pair<double, double>> melody;  // frequency (0 = rest), beats
    double melodyBeats = 0;
    for (const json& note : score.at("melody")) {
        std::string name = note.at(0).get<std::string>();
        double beats = note.at(1).get<double>();
        melody.emplace_back(name == "-" ? 0.0 : NoteFrequency(name), beats);
        melodyBeats += beats;
    }
    double cycleBeats = static_cast<double>(chords.size()) * beatsPerChord;
    // The melody has to fill the chords exactly: 4 chords of 4 beats need 16 beats of notes and
    // rests. The small tolerance allows for sums of fractions such as thirds. No chords at all is
    // refused separately, because with an empty melody both totals would be 0 and agree.
    if (chords.empty() || std::fabs(melodyBeats - cycleBeats) > 1e-9) {
        throw AudioBuildError(
            fmt::format("{}: the melody has {} beats, the chords {}", what, melodyBeats, cycleBeats));
    }

    std::vector<double> chordBeats, noteBeats;
    for (int pass = 0; pass < repeat; ++pass) {
        for (size_t i = 0; i < chords.size(); ++i) chordBeats.push_back(beatsPerChord);
        for (const auto& note : melody) noteBeats.push_back(note.second);
    }
    // Chords and notes are cut differently but rounded from running totals at the same tempo, so
    // the two tracks keep together over all repeats.
    std::vector<int64_t> chordSpans = SpanSamples(chordBeats, tempo);
    std::vector<int64_t> noteSpans = SpanSamples(noteBeats, tempo);

    std::vector<std::string> pad = Sox();
    for (size_t i = 0; i < chordSpans.size(); ++i) {
        // The spans cover all repeats but the chords are stored once. With 4 chords, span 5 uses
        // chord 1 again. It still gets its own file, as its length may differ by a sample.
        const std::vector<double>& tones = chords[i % chords.size()];
        fs::path chordWav = Scratch(clip, fmt::format("chord{}.wav", i));
        std::vector<std::string> arguments = SoxGenerate(static_cast<int>(tones.size()), chordWav);
        Append(arguments, {"synth", Samples(chordSpans[i])});
        // Each tone is a channel of its own, matching the channel count given to SoxGenerate, and
        // the chord is their mixdown.
        for (double tone : tones) Append(arguments, {padWave, Hertz(tone)});
        Append(arguments, {"fade", "h", "0.4", Samples(chordSpans[i]), "0.4", "gain", padGain});
        RunTool(arguments, what);
        pad.push_back(chordWav.string());
    }
    fs::path padWav = Scratch(clip, "pad.wav");
    Append(pad, {padWav.string()});
    RunTool(pad, what);

    std::vector<std::string> lead = Sox();
    for (size_t i = 0; i < noteSpans.size(); ++i) {
        double frequency = melody[i % melody.size()].first;
        fs::path noteWav = Scratch(clip, fmt::format("note{}.wav", i));
        std::vector<std::string> arguments = SoxGenerate(1, noteWav);
        // The exact comparison holds because a rest is stored as a literal 0.0 and NoteFrequency
        // never returns 0. Trimming sox's endless empty input gives silence of the right length,
        // which keeps later notes on the beat.
        if (frequency == 0) {
            Append(arguments, {"trim", "0", Samples(noteSpans[i])});
        } else {
            // The fade takes 5 ms to come in and the last third of the note to die away, so
            // neighbouring notes join without clicks.
            Append(arguments, {"synth", Samples(noteSpans[i]), leadWave, Hertz(frequency), "fade", "q",
                               "0.005", Samples(noteSpans[i]), Samples(noteSpans[i] / 3), "gain", leadGain});
        }
        RunTool(arguments, what);
        lead.push_back(noteWav.string());
    }
    fs::path leadWav = Scratch(clip, "lead.wav");
    Append(lead, {leadWav.string()});
    RunTool(lead, what);

    fs::path pieceWav = Scratch(clip, "piece.wav");
    std::vector<std::string> mix = Sox();
    Append(mix, {"-m", padWav.string(), leadWav.string(), "-b", "16", pieceWav.string()});
    RunTool(mix, what);

    int64_t length = 0;
    for (int64_t span : chordSpans) length += span;
    std::vector<std::string> loop = Sox();
    // The piece is given twice as input, and the trim further down skips one length and keeps the
    // next. With a length of 1000 samples, that is samples 1000 to 1999. Reverb has to run before
    // the trim, or the first pass would leave no tail in the second.
    Append(loop, {pieceWav.string(), pieceWav.string(), "-b", "16", wav.string()});
    Append(loop, reverb);
    // The level is set last, so the peak of -3 dB is measured on the part that is kept.
    Append(loop, {"trim", Samples(length), Samples(length), "gain", "-n", "-3"});
    RunTool(loop, what);
}

// A voice line: {"text": "...", "language": "en", "voice": "f3", "speed": 140}.
void AudioClipBuilder::RenderVoice(const Clip& clip, const fs::path& wav) const {
    const json& line = clip.source;
    std::string what = "voice " + clip.name;
    std::string voice = Field<std::string>(line, "language", "en");
    std::string variant = Field<std::string>(line, "voice", "");
    // A variant is joined to the language with a plus sign, so "en" and "f3" become "en+f3".
    if (!variant.empty()) voice += "+" + variant;
    fs::path spoken = Scratch(clip, "spoken.wav");
    RunTool({"espeak-ng", "-v", voice, "-s", std::to_string(Field(line, "speed", 150)), "-w", spoken.string(),
             line.at("text").get<std::string>()},
            what);
    // The speech comes in whatever sample rate the voice uses, so it is converted to the rate and
    // format the other clips have.
    std::vector<std::string> convert = Sox();
    Append(convert, {spoken.string(), "-r", std::to_string(RATE), "-c", "1", "-b", "16", wav.string()});
    RunTool(convert, what);
}

// The mask keeps the serial within 31 bits, so it is never negative when read as a signed number:
// 0x80000005 becomes 5. The kind is part of the hashed name, so a sound and a piece of music with
// the same name are hashed differently.
void AudioClipBuilder::Encode(const Clip& clip, const fs::path& wav, const fs::path& ogg) const {
    // The stream serial is otherwise random; one fixed per clip keeps the bytes the same.
    uint32_t serial = static_cast<uint32_t>(Fnv1a(clip.kind + "/" + clip.name)) & 0x7fffffffu;
    RunTool({"oggenc", "-Q", "-q", std::to_string(OGG_QUALITY), "--serial", std::to_string(serial), "-o",
             ogg.string(), wav.string()},
            "encoding " + clip.kind + "/" + clip.name);
}

}  // namespace Tools::Audio
