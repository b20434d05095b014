#include "engine/bundles/BundleName.h"

namespace Engine {
namespace {

bool Refuse(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}

}  // namespace

bool BundleName::IsSafe(std::string_view name, std::string* why) {
    if (name.empty()) return Refuse(why, "the name is empty");
    if (name.find('\0') != std::string_view::npos) return Refuse(why, "the name holds a NUL byte");
    if (name.find('\\') != std::string_view::npos) return Refuse(why, "the name holds a backslash");
    if (name.front() == '/') return Refuse(why, "the name is absolute");
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty()) return Refuse(why, "the name has an empty folder");
        if (segment == "." || segment == "..") return Refuse(why, "the name leaves its folder");
        start = end + 1;
    }
    return true;
}

bool BundleName::IsCanonical(std::string_view name, std::string* why) {
    for (char c : name) {
        bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '/' || c == '-';
        if (!allowed) {
            return Refuse(why, "\"" + std::string(name) + "\" may only use a-z, 0-9 and \"._/-\"");
        }
    }
    return IsSafe(name, why);
}

}  // namespace Engine
