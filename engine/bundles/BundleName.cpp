/*
 * Checks a name in up to two stages: the stricter check first limits the characters, then hands
 * over to the path check, which walks the name segment by segment. The first broken rule ends the
 * check and becomes the returned reason.
 */
#include "engine/bundles/BundleName.h"

namespace Engine {
namespace {

Failure Refuse(std::string message) {
    return Failure(std::move(message));
}

}  // namespace

Result<void> BundleName::IsSafe(std::string_view name) {
    if (name.empty()) return Refuse("the name is empty");
    if (name.find('\0') != std::string_view::npos) return Refuse("the name holds a NUL byte");
    if (name.find('\\') != std::string_view::npos) return Refuse("the name holds a backslash");
    if (name.front() == '/') return Refuse("the name is absolute");
    size_t start = 0;
    // The <= is what catches a trailing slash: for "a/" start reaches 2, equal to the size, and
    // the empty segment there is refused. For "a" start becomes 2, past size 1, and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty()) return Refuse("the name has an empty folder");
        if (segment == "." || segment == "..") return Refuse("the name leaves its folder");
        start = end + 1;
    }
    return {};
}

Result<void> BundleName::IsCanonical(std::string_view name) {
    for (char c : name) {
        bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '/' || c == '-';
        if (!allowed) {
            return Refuse("\"" + std::string(name) + "\" may only use a-z, 0-9 and \"._/-\"");
        }
    }
    return IsSafe(name);
}

}  // namespace Engine
