/*
 * Static functions over one process-wide map that is built on first use.
 */
#include "engine/platform/LaunchExtras.h"

namespace Engine {

namespace {

std::map<std::string, std::string, std::less<>>& Extras() {
    static std::map<std::string, std::string, std::less<>> extras;
    return extras;
}

}  // namespace

std::optional<std::string> LaunchExtras::Get(std::string_view key) {
    auto found = Extras().find(key);
    if (found == Extras().end()) return std::nullopt;
    return found->second;
}

bool LaunchExtras::Has(std::string_view key) {
    return Extras().find(key) != Extras().end();
}

// A repeated key replaces the earlier value, so the last one wins.
void LaunchExtras::Set(std::string_view key, std::string_view value) {
    Extras().insert_or_assign(std::string(key), std::string(value));
}

bool LaunchExtras::SetFromArgument(std::string_view argument) {
    size_t equals = argument.find('=');
    // Splitting at the first "=" turns "a=b=c" into key "a" and value "b=c".
    if (equals == std::string_view::npos || equals == 0) return false;
    Set(argument.substr(0, equals), argument.substr(equals + 1));
    return true;
}

// This is the live map, not a copy: later Set and Clear calls show through the reference.
const std::map<std::string, std::string, std::less<>>& LaunchExtras::All() {
    return Extras();
}

void LaunchExtras::Clear() {
    Extras().clear();
}

}  // namespace Engine
