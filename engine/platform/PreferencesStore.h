#pragma once
// The device's key-value preferences: int, float and string values by key,
// kept in one JSON file in the persistent data folder. Values keep their kind
// across runs. Sets stay in memory until Save(); the frame loop calls
// FlushIfDirty() at the end of every frame, so a crash loses at most one frame.
// Entries of other kinds (bools, lists, numbers out of range) that another
// version or a person put in the file are not read but written back as they were.
//   auto& prefs = Engine::PreferencesStore::Instance();
//   prefs.SetInt("Sounds", 1);  int sounds = prefs.GetInt("Sounds", 1);
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class PreferencesStore {
public:
    using Path = std::filesystem::path;
    enum class Kind { Int, Float, String };

    static constexpr const char* FILE_NAME = "prefs.json";
    // A larger file, or one nested deeper, is broken: set aside unread.
    static constexpr uintmax_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr size_t MAX_DEPTH = 64;

    // Loads `file`; a missing, unreadable or broken file starts an empty store
    // (a broken one is kept beside it as "<name>.bad", or "<name>.bad.1" and so
    // on when that is taken, rather than overwritten).
    explicit PreferencesStore(Path file);
    // Saves what is not saved yet.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The process-wide store: FILE_NAME in `dataFolder` after Configure(),
    // else in DataPaths::PersistentDataPath() when first used.
    static PreferencesStore& Instance();
    // Saves and replaces the current process-wide store, if any.
    static void Configure(const Path& dataFolder);

    // A key stored under another kind reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    std::optional<Kind> KindOf(std::string_view key) const;
    size_t Count() const { return _values.size(); }

    // Setting a key replaces its value and kind; an equal value changes nothing.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // Text that is not valid UTF-8 is stored with U+FFFD for each bad sequence.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically when something changed since it was loaded or
    // last saved (nothing to write is success). False (and still dirty, so a
    // later flush tries again) when the file cannot be written; the first
    // failure of a series is logged as a warning.
    bool Save();
    // Save() when something changed since the last successful save; only a
    // flag test otherwise.
    bool FlushIfDirty() { return !_dirty || Save(); }
    bool IsDirty() const { return _dirty; }

    const Path& FilePath() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Put(std::string_view key, Value value);
    std::string Serialise() const;

    Path _file;
    std::map<std::string, Value, std::less<>> _values;
    // Entries of kinds not read, as their JSON text, written back unchanged.
    std::map<std::string, std::string, std::less<>> _kept;
    bool _dirty = false;
    bool _lastSaveFailed = false;
};

}  // namespace Engine
