#pragma once
// Text resources packed with the application: read-only files below the
// application data folder, found by a slash-separated name without the
// extension ("Localization/en" is `<application data>/Localization/en.json`):
//   Result<std::string> text = PackedResources::LoadText("Localization/es");
// A name is often built from outside input (a stored language code), so one
// that could leave the folder (a "..", a backslash, a NUL, a leading "/") is
// treated as missing, as is a file that resolves outside the folder.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

class PackedResources {
public:
    static constexpr std::string_view EXTENSION = ".json";
    // A larger file is refused unread: packed texts are small.
    static constexpr uintmax_t MAX_TEXT_BYTES = 4u << 20u;

    // The text of the resource, or why there is none.
    static Result<std::string> LoadText(std::string_view name);
    // The same below another folder (tests, tools).
    static Result<std::string> LoadText(const std::filesystem::path& root, std::string_view name);

    // False for a name that could point outside the resource folder.
    static bool IsSafeName(std::string_view name);
};

}  // namespace Engine
