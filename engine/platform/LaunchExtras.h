#pragma once
// The string extras the program was launched with (`--extra KEY=VALUE` on the
// command line), e.g. "automator" naming a script to replay. Process-wide;
// filled by the app before the first scene starts.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class LaunchExtras {
public:
    // nullopt when the program was launched without that extra.
    static std::optional<std::string> Get(std::string_view key);
    static bool Has(std::string_view key);
    static void Set(std::string_view key, std::string_view value);
    // Reads "KEY=VALUE" (the value may be empty or contain "="); false, and
    // nothing stored, when there is no "=" or the key is empty.
    static bool SetFromArgument(std::string_view argument);
    static const std::map<std::string, std::string, std::less<>>& All();
    static void Clear();
};

}  // namespace Engine
