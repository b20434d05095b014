// What a hostile tester hands the real executable through the command line: a
// start scene or a preferences file that is too deep, too large, not a file,
// not UTF-8 or full of non-finite numbers. Each ends with the documented exit
// code, a short message naming the problem, and no long wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace {

namespace fs = std::filesystem;
using E2E::RunProcess;

const std::string EXECUTABLE = PLANETS_EXECUTABLE;
const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
// A refused input is one line of ours among the start-up lines, never the input quoted whole.
constexpr size_t MAX_OUTPUT_BYTES = 16 * 1024;
// Far above a normal run (well under a second); a stack walk or a quadratic read of the inputs would pass it.
constexpr auto MAX_RUN_TIME = std::chrono::seconds(30);

// Reserves the full length first, so that even the 20 MiB string is built without regrowing. Zero
// times gives an empty string.
std::string Repeat(std::string_view part, size_t times) {
    std::string result;
    result.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i) result += part;
    return result;
}

// Each level opens an object and an array, and "]}" closes both in reverse, so the text stays
// valid JSON and only its depth is out of the ordinary. DeepChildren(2) gives {"format": 1,
// "root": {"children": [{"children": [{}]}]}}.
std::string DeepChildren(size_t levels) {
    return R"({"format": 1, "root": )" + Repeat(R"({"children": [)", levels) + "{}" + Repeat("]}", levels) +
           "}";
}

// Binary mode keeps bytes such as \xff and \xfe as given. The unnamed stream closes at the end of
// the statement, so the text is written out before the program is started.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Makes the input at `path` inside a fresh folder; returns what to pass.
using Maker = std::function<std::string(const fs::path& folder)>;

// The returned maker owns the text, so a table row can hold it until the test asks for the file.
// Nothing is written before the maker is called with the case's own folder.
Maker TextFile(std::string text) {
    return [text = std::move(text)](const fs::path& folder) {
        fs::path file = folder / "input.json";
        Write(file, text);
        return file.string();
    };
}

std::string MakeFolder(const fs::path& folder) {
    fs::create_directories(folder / "input.json");
    return (folder / "input.json").string();
}

// Nothing here opens the writing end, so a plain blocking open for reading would hang; the refusal
// has to come without waiting for data. EXPECT is used because ASSERT cannot stand in a function
// that returns a value.
std::string MakeFifo(const fs::path& folder) {
    fs::path file = folder / "input.json";
    EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
    return file.string();
}

struct HostileCase {
    const char* name;
    Maker make;
    const char* message;  // expected in the output
};

struct TimedRun {
    E2E::ProcessResult result;
    std::chrono::steady_clock::duration took;
};

// steady_clock does not jump when the system time is changed. The interval covers the whole call
// of RunProcess, the program's start-up included.
TimedRun Timed(const std::vector<std::string>& arguments) {
    auto start = std::chrono::steady_clock::now();
    E2E::ProcessResult result = RunProcess(arguments, NO_DISPLAY);
    return {std::move(result), std::chrono::steady_clock::now() - start};
}

// Both checks are EXPECTs, so a failing case still reaches its clean-up and the cases after it
// still run.
void ExpectBounded(const TimedRun& run, const char* name) {
    EXPECT_LT(run.result.output.size(), MAX_OUTPUT_BYTES) << name;
    EXPECT_LT(run.took, MAX_RUN_TIME) << name;
}

// Must stand above START_SCENES: dynamic initialisation within one source file follows the order
// of definition, and the table reads this string while it is being built.
const std::string BIG_STRING = Repeat("x", 20 * 1024 * 1024);

// 1e999 is beyond a double (about 1.8e308), so parsing itself has to fail, while 1e300 fits a
// double but overflows a float (about 3.4e38) and is refused by field name. JSON has no literal
// for NaN or infinity, so those come as strings. The 1 MiB unterminated string must stay below the
// size limit to be reported as malformed, and the 20 MiB one must exceed it.
const HostileCase START_SCENES[] = {
    {"100 000 levels of children", TextFile(DeepChildren(100000)), "nested deeper than"},
    {"a deep array in a field",
     TextFile(R"({"format": 1, "root": {"name": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}}"),
     "nested deeper than"},
    {"a folder", MakeFolder, "it is a folder"},
    {"a named pipe", MakeFifo, "it is a named pipe"},
    {"a device", [](const fs::path&) { return std::string("/dev/zero"); }, "it is a device"},
    {"above the size limit", TextFile(R"({"format": 1, "root": {"name": ")" + BIG_STRING + "\"}}"),
     "larger than the limit"},
    {"a huge unterminated string", TextFile(R"({"format": 1, "root": {"name": ")" + Repeat("y", 1 << 20)),
     "malformed JSON"},
    {"not UTF-8", TextFile("{\"format\": 1, \"root\": {\"name\": \"\xff\xfe\"}}"), "malformed JSON"},
    {"a number no double holds", TextFile(R"({"format": 1, "root": {"position": [1e999, 0, 0]}})"),
     "malformed JSON"},
    {"a NaN placement", TextFile(R"({"format": 1, "root": {"name": "A", "position": ["NaN", 0, 0]}})"),
     "node \"A\": field position[0]: expected a finite number"},
    {"a float overflowing to infinity",
     TextFile(R"({"format": 1, "root": {"name": "A", "scale": [1, 1e300, 1]}})"),
     "field scale[1]: expected a finite number"},
    {"an infinite camera size", TextFile(R"({"format": 1, "root": {"name": "Eye", "components": [
        {"type": "Camera", "fields": {"_orthographicSize": "Infinity"}}]}})"),
     "node \"Eye\": field components[0]._orthographicSize: expected a finite number"},
    {"a NaN rectangle size", TextFile(R"({"format": 1, "root": {"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, "-Infinity"]}}]}})"),
     "node \"Panel\": field components[0].sizeDelta[1]: expected a finite number"},
    {"wrong kinds", TextFile(R"({"format": 1, "root": {"name": [)" + Repeat("1, ", 100000) + "1]}}"),
     "the root's name is not text"},
};

TEST(HostileInputTest, StartScenesAreRefusedWithExitOneAndAShortMessage) {
    for (const HostileCase& c : START_SCENES) {
        // One folder holds both the made input and the program's data, so one removal clears both.
        // The device case ignores it and passes a path outside.
        fs::path data = E2E::MakeTempFolder();
        std::string input = c.make(data);
        TimedRun run = Timed({EXECUTABLE, "--headless", "--fixed-dt", "0.02", "--frames", "3", "--data",
                              data.string(), "--scene", input});
        // The output is cut to 2000 characters in the failure text, since a failing run might have
        // quoted a huge input.
        EXPECT_EQ(run.result.exitCode, 1) << c.name << "\n" << run.result.output.substr(0, 2000);
        EXPECT_NE(run.result.output.find(c.message), std::string::npos) << c.name << "\n"
                                                                        << run.result.output.substr(0, 2000);
        ExpectBounded(run, c.name);
        fs::remove_all(data);
    }
}

// The preferences are the player's: however broken, the game starts, and the file is set aside.
const HostileCase PREFERENCES[] = {
    {"a value 100 000 levels deep",
     TextFile(R"({"Sounds": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}"), "nested deeper than"},
    {"a folder", MakeFolder, "it is a folder"},
    {"a named pipe", MakeFifo, "it is a named pipe"},
    {"above the size limit", TextFile(R"({"Name": ")" + Repeat("z", 2 * 1024 * 1024) + "\"}"),
     "larger than the limit"},
    {"not UTF-8", TextFile("{\"Name\": \"\xc3\x28\"}"), "malformed JSON"},
    {"a huge unterminated string", TextFile(R"({"Name": ")" + Repeat("q", 512 * 1024)), "malformed JSON"},
    {"a list, not an object", TextFile("[1, 2, 3]"), "does not hold a JSON object"},
};

TEST(HostileInputTest, ABrokenPreferencesFileIsSetAsideAndTheGameStarts) {
    for (const HostileCase& c : PREFERENCES) {
        fs::path data = E2E::MakeTempFolder();
        std::string made = c.make(data);
        // The makers name their input input.json, while the preferences are read from prefs.json
        // in the data folder. Renaming moves a folder or a pipe as it is, without opening it.
        fs::rename(made, data / "prefs.json");
        TimedRun run =
            Timed({EXECUTABLE, "--headless", "--fixed-dt", "0.02", "--frames", "3", "--data", data.string()});
        EXPECT_EQ(run.result.exitCode, 0) << c.name << "\n" << run.result.output.substr(0, 2000);
        EXPECT_NE(run.result.output.find("Cannot load the preferences"), std::string::npos) << c.name;
        EXPECT_NE(run.result.output.find(c.message), std::string::npos) << c.name << "\n"
                                                                        << run.result.output.substr(0, 2000);
        EXPECT_TRUE(fs::exists(fs::symlink_status(data / "prefs.json.bad"))) << c.name;
        ExpectBounded(run, c.name);
        fs::remove_all(data);
    }
}

}  // namespace
