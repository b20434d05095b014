/*
 * Loads a named text in stages: the name is checked as plain text, the path is resolved through
 * links and compared with the root, and only that resolved path is read. Failures at each stage
 * return a message with the quoted name.
 */
#include "engine/platform/PackedResources.h"

#include <string>
#include <system_error>

#include "engine/platform/DataPaths.h"
#include "engine/platform/FileSystem.h"

namespace Engine {

namespace fs = std::filesystem;

bool PackedResources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // Two dots are refused anywhere, so "a..b" fails as well as "../a".
    if (name.find("..") != std::string_view::npos) return false;
    return name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

Result<std::string> PackedResources::LoadText(std::string_view name) {
    return LoadText(DataPaths::ApplicationDataPath(), name);
}

Result<std::string> PackedResources::LoadText(const fs::path& root, std::string_view name) {
    const std::string quoted = "'" + std::string(name.substr(0, name.find('\0'))) + "'";
    if (!IsSafeName(name)) return Failure("No packed resource " + quoted + ": unsafe name");
    const fs::path file = root / (std::string(name) + std::string(EXTENSION));
    // A link inside the folder must not lead the read out of it either.
    std::error_code error;
    // The weak form accepts a path whose tail does not exist, so a missing file fails later, at
    // the read.
    const fs::path resolvedRoot = fs::weakly_canonical(root, error);
    const fs::path resolvedFile = error ? fs::path() : fs::weakly_canonical(file, error);
    if (error) return Failure("No packed resource " + quoted + ": " + error.message());
    // With root /data, a file resolved to /other/x.json gives "../other/x.json", whose first
    // element ".." shows that it lies outside.
    const fs::path inside = resolvedFile.lexically_relative(resolvedRoot);
    if (inside.empty() || *inside.begin() == "..") {
        return Failure("No packed resource " + quoted + ": outside the resource folder");
    }
    Result<std::string> text = FileSystem::ReadRegularText(resolvedFile, MAX_TEXT_BYTES);
    if (!text) return Failure("No packed resource " + quoted + ": " + text.Error());
    return text;
}

}  // namespace Engine
