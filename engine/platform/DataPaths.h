#pragma once
// Where the program keeps its files. The persistent data folder holds the
// preferences, the disk cache and the bundle cache (set by the app from
// `--data DIR`); the application data folder holds the shipped content
// (`AssetBundles/`). Folders are created when first asked for.
#include <filesystem>
#include <string>

namespace Engine {

class DataPaths {
public:
    using Path = std::filesystem::path;

    // $XDG_DATA_HOME/planets, else ~/.local/share/planets, unless set.
    static Path PersistentDataPath();
    static void SetPersistentDataPath(const Path& folder);
    // Where the persistent data would lie without an explicit folder.
    static Path DefaultPersistentDataPath();

    // `<executable dir>/../share/planets`, unless set.
    static Path ApplicationDataPath();
    static void SetApplicationDataPath(const Path& folder);
    static Path ExecutableDirectory();

    // Caches that may be thrown away: below the persistent data folder, so that
    // one `--data` folder keeps a run's state together.
    static Path CachePath();
    // Scratch files of this user, below the system's temporary folder.
    static Path TemporaryPath();

    // Back to the defaults; for tests that change the folders.
    static void Reset();

    static constexpr const char* APPLICATION_FOLDER = "planets";
};

}  // namespace Engine
