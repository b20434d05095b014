/*
 * Derives each folder anew at every call, from an override if one was set, else from the
 * environment, the user's account or the place of the executable. The two overrides are shared by
 * the whole process without a lock, so set them before other threads ask for paths. Writable
 * folders pass through Ensured(), which creates them; the application data folder is only named,
 * not created.
 */
#include "engine/platform/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> g_persistentOverride;
std::optional<fs::path> g_applicationOverride;

// The XDG rules ignore unset, empty and relative values.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

fs::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
    // The account database stands in when HOME is unset, empty or relative.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::current_path();
}

// A failed creation is only logged: the caller gets the path anyway and meets the error when it
// uses the folder.
fs::path Ensured(const fs::path& folder) {
    if (Result<void> created = FileSystem::CreateDirectories(folder); !created) {
        Log::Warning("[Platform] {}", created.Error());
    }
    return folder;
}

}  // namespace

DataPaths::Path DataPaths::DefaultPersistentDataPath() {
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / APPLICATION_FOLDER;
    return HomeFolder() / ".local" / "share" / APPLICATION_FOLDER;
}

DataPaths::Path DataPaths::PersistentDataPath() {
    return Ensured(g_persistentOverride ? *g_persistentOverride : DefaultPersistentDataPath());
}

void DataPaths::SetPersistentDataPath(const Path& folder) {
    // Made absolute now, so a later change of the working directory does not move the folder.
    g_persistentOverride = fs::absolute(folder);
}

DataPaths::Path DataPaths::ExecutableDirectory() {
    std::error_code code;
    // On Linux this link names the running binary, whatever the working directory is.
    fs::path executable = fs::read_symlink("/proc/self/exe", code);
    if (code) return fs::current_path();
    return executable.parent_path();
}

DataPaths::Path DataPaths::ApplicationDataPath() {
    if (g_applicationOverride) return *g_applicationOverride;
    // "/opt/bin/../share/planets" becomes "/opt/share/planets", by text alone.
    return (ExecutableDirectory() / ".." / "share" / APPLICATION_FOLDER).lexically_normal();
}

void DataPaths::SetApplicationDataPath(const Path& folder) {
    g_applicationOverride = fs::absolute(folder);
}

DataPaths::Path DataPaths::CachePath() {
    return Ensured(PersistentDataPath() / "Cache");
}

DataPaths::Path DataPaths::TemporaryPath() {
    std::error_code code;
    fs::path system = fs::temp_directory_path(code);
    if (code) system = "/tmp";
    // User 1000 gets "planets-1000", so users sharing the temporary folder do not collide.
    return Ensured(system / (std::string(APPLICATION_FOLDER) + "-" + std::to_string(::getuid())));
}

void DataPaths::Reset() {
    g_persistentOverride.reset();
    g_applicationOverride.reset();
}

}  // namespace Engine
