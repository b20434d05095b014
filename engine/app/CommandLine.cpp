/*
 * Turns the argument list into a CommandLineOptions, working from left to right. ParseCommandLine
 * matches each option by its exact text, takes the next argument as its value where one is needed,
 * and checks that value before moving on. The small helpers convert or check single values. Bad
 * input is thrown as ArgumentError, so a caller gets either a complete set of options or an
 * exception. The limit that ties two options together is tested after the loop, because they may
 * come in either order.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/core/Error.h"

namespace Engine {

const char* const HELP_TEXT =
    "Usage: planets [options]\n"
    "\n"
    "  --headless             run without a window (automatic when there is no display)\n"
    "  --frames N             quit after N frames\n"
    "  --fixed-dt S           every frame lasts S seconds of game time (repeatable runs);\n"
    "                         use 1/60 (0.0166667): tweens skip frames of 0.25 s or more\n"
    "  --screenshot FILE[@N]  write frame N (default: the last) as PNG; may be repeated\n"
    "  --size WxH             screen size in pixels (default 1280x720)\n"
    "  --data DIR             persistent data folder (default $XDG_DATA_HOME/planets)\n"
    "  --content DIR|URL      content folder (default: built-in content), or a content server\n"
    "                         that serves the manifest and every bundle\n"
    "  --scene FILE           start scene template (default: the built-in start scene)\n"
    "  --extra KEY=VALUE      a launch extra, e.g. automator=script; may be repeated\n"
    "  --log FILE             also append the log to FILE\n"
    "  --help                 show this text\n";

namespace {

// from_chars stops at the first character it cannot use, so the text counts as a number only if
// parsing reached its very end: for an integer, "12" passes while "12x" and "1.5" throw. A value
// out of range for T sets the error code and throws too.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw ArgumentError(option + " expects a number, not \"" + text + "\"");
    }
    return value;
}

// Paths may not be empty: an empty one would quietly mean the default.
const std::string& PathValue(const std::string& option, const std::string& text) {
    if (text.empty()) throw ArgumentError(option + " needs a non-empty path");
    return text;
}

// Text with "://" anywhere in it counts as a URL; the scheme before it is not looked at.
bool IsUrl(const std::string& text) {
    return text.find("://") != std::string::npos;
}

}  // namespace

CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves i onto the value, so the loop does not read it again as an option. Call it once
        // per option at most: a second call would swallow the following argument. The value is
        // taken as it is, even when it starts with dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw ArgumentError(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            // Parsing goes on, so a bad argument after --help still throws.
            options.help = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--frames") {
            options.frames = ParseNumber<int64_t>(option, value());
            // Refusing 0 and negative counts keeps -1 free to mean that no limit was given.
            if (options.frames < 1) throw ArgumentError("--frames must be at least 1");
        } else if (option == "--fixed-dt") {
            options.fixedDeltaTime = ParseNumber<double>(option, value());
            // from_chars reads "nan" and "inf" as doubles. NaN fails every ordered comparison, so
            // the negated test catches it where "<= 0" would let it through.
            if (!(options.fixedDeltaTime > 0) || !std::isfinite(options.fixedDeltaTime) ||
                options.fixedDeltaTime > 1.0f) {
                throw ArgumentError("--fixed-dt must be a number of seconds above 0 and at most 1");
            }
        } else if (option == "--screenshot") {
            std::string text = value();
            ScreenshotRequest request;
            size_t at = text.rfind('@');
            if (at != std::string::npos) {
                request.frame = ParseNumber<int64_t>(option, text.substr(at + 1));
                if (request.frame < 1) throw ArgumentError("--screenshot frame must be at least 1");
                text = text.substr(0, at);
            }
            if (text.empty()) throw ArgumentError("--screenshot needs a file name");
            request.path = text;
            options.screenshots.push_back(request);
        } else if (option == "--size") {
            const std::string& text = value();
            // The first 'x' splits, so "1280x720" gives 1280 and 720, while "1280x720x2" fails on
            // the height text "720x2".
            size_t x = text.find('x');
            if (x == std::string::npos) throw ArgumentError("--size expects WxH, e.g. 1280x720");
            options.width = ParseNumber<int>(option, text.substr(0, x));
            options.height = ParseNumber<int>(option, text.substr(x + 1));
            if (options.width < 16 || options.height < 16 || options.width > 8192 || options.height > 8192) {
                throw ArgumentError("--size must be between 16x16 and 8192x8192");
            }
        } else if (option == "--data") {
            options.dataFolder = PathValue(option, value());
        } else if (option == "--content") {
            options.content = PathValue(option, value());
            if (IsUrl(options.content)) {
                // A content server: every bundle and the manifest come from it.
                options.contentServer = options.content;
                if (!options.contentServer.ends_with("/")) options.contentServer += "/";
                options.content.clear();
            }
        } else if (option == "--scene") {
            options.sceneFile = PathValue(option, value());
        } else if (option == "--extra") {
            const std::string& text = value();
            // Only the first '=' splits: "a=b=c" is key "a" with value "b=c". The value may be
            // empty, the key may not, and repeated keys are all kept in the order given.
            size_t equals = text.find('=');
            if (equals == std::string::npos || equals == 0) throw ArgumentError("--extra expects KEY=VALUE");
            options.extras.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        } else if (option == "--log") {
            options.logFile = PathValue(option, value());
        } else {
            throw ArgumentError("unknown option \"" + option + "\" (see --help)");
        }
    }
    // A request without a frame holds -1 and passes, and without --frames nothing is compared.
    // With --frames 10, frame 10 is accepted and frame 11 throws.
    for (const ScreenshotRequest& request : options.screenshots) {
        if (options.frames > 0 && request.frame > options.frames) {
            throw ArgumentError("--screenshot frame " + std::to_string(request.frame) +
                                " is beyond the last frame (--frames " + std::to_string(options.frames) +
                                ")");
        }
    }
    return options;
}

}  // namespace Engine
