/*
 * Turns the rows of the picture table into PNG files, doing work only for rows whose inputs
 * changed. Build loads the table, asks the rasterizer for its version, then has BuildPicture get
 * each row's SVG from SourceSvg, compare fingerprints and, if needed, run the rasterizer through
 * RunProgram. The output folder is the state kept between runs: the PNG files themselves, and
 * under SOURCES_FOLDER a stamp and an SVG for each. RemoveStale comes last, once every row has
 * succeeded, so a failed build deletes no pictures.
 */
#include "tools/pictures/PictureBuilder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tools/content/StepFiles.h"
#include "tools/pictures/SvgColours.h"
#include "tools/pictures/SvgDrawings.h"

extern char** environ;

namespace Tools::Pictures {

namespace fs = std::filesystem;
using Engine::Failure;
using Engine::Result;

namespace {

// Part of every picture's fingerprint: a change to how pictures are made rebuilds them all.
constexpr const char* BUILDER_VERSION = "picture-builder 1";

Result<std::string> ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Failure("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Result<void> WriteText(const fs::path& path, const std::string& text) {
    std::error_code error;
    // The error is not looked at here: if the folder cannot be made, opening the file fails and is
    // reported below.
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // state tested next.
    file.close();
    if (!file) return Failure("cannot write " + path.string());
    return {};
}

}  // namespace

std::string PictureReport::Line() const {
    if (outcome == PictureOutcome::Unchanged) return fmt::format("[Pictures] {}: unchanged", name);
    // Rounds up to whole KB: 1 byte gives 1, 1024 give 1 and 1025 give 2.
    return fmt::format("[Pictures] {}: written ({} KB)", name, (bytes + 1023) / 1024);
}

Result<void> RunProgram(const std::vector<std::string>& arguments, const std::string& what,
                        const fs::path& output) {
    // The pointers lead into the caller's strings, which outlive the call, and the list must end
    // in a null pointer. The arguments must not be empty, since the first one is the program to
    // run.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string target = output.empty() ? "/dev/null" : output.string();
    // Only standard output is redirected; the program's error output still goes where this process
    // sends its own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    // The program is looked up in PATH. The return value is itself the error number, zero on
    // success.
    int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return Failure(what + ": cannot run " + arguments[0] +
                       " (is it installed? see scripts/install-deps)");
    }
    int status = 0;
    // Waiting also reaps the child. A program ended by a signal has no exit code, so WIFEXITED is
    // tested before WEXITSTATUS.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const std::string& argument : arguments) command += (command.empty() ? "" : " ") + argument;
        return Failure(what + ": failed: " + command);
    }
    return {};
}

PictureBuilder::PictureBuilder(fs::path tableFile, fs::path emojiFolder, fs::path outputFolder)
    : _tableFile(std::move(tableFile)),
      _emojiFolder(std::move(emojiFolder)),
      _outputFolder(std::move(outputFolder)) {}

Result<std::string> PictureBuilder::SourceSvg(const PictureRow& picture) const {
    // An empty emoji code marks a drawing row; PictureTable lets a row have one or the other.
    if (picture.emoji.empty()) return SvgDrawings::Draw(picture);
    fs::path file = _emojiFolder / (picture.emoji + ".svg");
    Result<std::string> svg = ReadText(file);
    if (!svg) {
        return Failure("picture " + picture.name + ": no emoji " + picture.emoji + " (" + file.string() +
                       "; the openmoji package is installed by scripts/install-deps)");
    }
    if (picture.recolour.empty()) return svg;
    Result<std::string> recoloured = RecolourFills(*svg, picture.recolour);
    if (!recoloured)
        return Failure("picture " + picture.name + ": " + recoloured.Error() + " " + picture.emoji);
    return recoloured;
}

Result<std::string> PictureBuilder::RasterizerVersion() const {
    // RunProgram can send output only to a file, so the version text goes through one. Its folder
    // is made first because opening the file would not create it.
    fs::path file = _outputFolder / SOURCES_FOLDER / "rasterizer-version";
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    Result<void> ran = RunProgram({RASTERIZER, "--version"}, "pictures", file);
    if (!ran) return Failure(ran.Error());
    return ReadText(file);
}

Result<std::vector<PictureReport>> PictureBuilder::Build(
    const std::function<void(const PictureReport&)>& progress) {
    Result<PictureTable> table = PictureTable::Load(_tableFile);
    if (!table) return Failure(table.Error());
    Result<std::string> rasterizer = RasterizerVersion();
    if (!rasterizer) return Failure(rasterizer.Error());
    std::vector<PictureReport> reports;
    for (const PictureRow& picture : table->Pictures()) {
        Result<PictureReport> report = BuildPicture(picture, *rasterizer);
        if (!report) return Failure(report.Error());
        reports.push_back(std::move(*report));
        if (progress) progress(reports.back());
    }
    // Reached only when all rows were made; an earlier failure returns above and leaves old
    // pictures in place.
    RemoveStale(*table);
    return reports;
}

Result<PictureReport> PictureBuilder::BuildPicture(const PictureRow& picture,
                                                   const std::string& rasterizer) const {
    PictureReport report{picture.name, PictureOutcome::Written, _outputFolder / (picture.name + ".png"), 0};
    Result<std::string> svg = SourceSvg(picture);
    if (!svg) return Failure(svg.Error());
    fs::path stamp = _outputFolder / SOURCES_FOLDER / picture.name;
    // Covers what decides the PNG: both versions, the size and the whole SVG text. A changed emoji
    // file or recolouring changes the SVG and so the fingerprint.
    std::string fingerprint =
        fmt::format("{:016x}", Fnv1a(fmt::format("{}\n{}{}x{}\n{}", BUILDER_VERSION, rasterizer,
                                                 picture.width, picture.height, *svg)));
    std::error_code error;
    Result<std::string> stamped = ReadText(stamp);
    // A matching stamp is not enough, since the PNG may have been deleted on its own.
    if (fs::exists(report.file, error) && stamped && *stamped == fingerprint) {
        report.outcome = PictureOutcome::Unchanged;
        report.bytes = fs::file_size(report.file, error);
        return report;
    }

    // The SVG rasterized is kept beside the fingerprint: it shows what a picture was made from.
    fs::path source = stamp;
    source += ".svg";
    if (Result<void> written = WriteText(source, *svg); !written) return Failure(written.Error());
    fs::create_directories(report.file.parent_path(), error);
    // The rasterizer writes to a side file which is then renamed, so a run that fails halfway
    // never leaves a broken file under the final name.
    fs::path partial = report.file;
    partial += ".partial";
    Result<void> ran =
        RunProgram({RASTERIZER, "--format", "png", "--width", std::to_string(picture.width), "--height",
                    std::to_string(picture.height), "--output", partial.string(), source.string()},
                   "picture " + picture.name);
    if (!ran) return Failure(ran.Error());
    fs::rename(partial, report.file, error);
    if (error) return Failure("picture " + picture.name + ": cannot write " + report.file.string());
    // The stamp is written last. If anything before it fails, the old stamp or none remains, and
    // the next build makes the picture again.
    if (Result<void> written = WriteText(stamp, fingerprint); !written) return Failure(written.Error());
    report.bytes = fs::file_size(report.file, error);
    return report;
}

// Deletes any ".png" below the output folder that the table does not name, so nothing else may
// keep its pictures there.
void PictureBuilder::RemoveStale(const PictureTable& table) const {
    std::set<fs::path> made;
    for (const PictureRow& picture : table.Pictures()) made.insert(_outputFolder / (picture.name + ".png"));
    std::vector<fs::path> stale;
    std::error_code error;
    // Files are collected first and deleted afterwards, so the folder does not change under the
    // iterator.
    for (auto it = fs::recursive_directory_iterator(_outputFolder, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (it->is_directory() && it->path().filename() == SOURCES_FOLDER) {
            it.disable_recursion_pending();
        } else if (it->is_regular_file() && it->path().extension() == ".png" && !made.count(it->path())) {
            stale.push_back(it->path());
        }
    }
    for (const fs::path& file : stale) {
        // Maps "icons/cloud.png" back to the stamp "icons/cloud". This is exact because picture
        // names contain no dots.
        fs::path stamp =
            _outputFolder / SOURCES_FOLDER / file.lexically_relative(_outputFolder).replace_extension();
        fs::remove(file, error);
        fs::remove(stamp, error);
        fs::remove(fs::path(stamp) += ".svg", error);
    }
}

}  // namespace Tools::Pictures
