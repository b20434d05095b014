#pragma once
// The program's only way to the device's preferences store: typed reads and
// writes, each type with its own cache for the run. Reading a key the store
// lacks stores the default, so a generated default (a new user id) is kept:
//   int sounds = PlayerPrefsProxy::GetInt(PreferenceKeys::SOUNDS, 1);
//   PlayerPrefsProxy::SetInt(PreferenceKeys::SOUNDS, 0);  // saved at the end of the frame
#include <string>
#include <string_view>

namespace Engine {
class PreferencesStore;
}

namespace Framework::Data {

// Every key the program keeps in the store; each owner reads and writes its own.
namespace PreferenceKeys {
inline constexpr std::string_view SOUNDS = "Sounds";
inline constexpr std::string_view MUSIC = "Music";
inline constexpr std::string_view LANGUAGE = "language";
inline constexpr std::string_view ANALYTICS_UID = "AnalyticsUID";
inline constexpr std::string_view SESSION_NUM = "session_num";
inline constexpr std::string_view TIMES_LOADED = "TIMES_LOADED";
inline constexpr std::string_view TIMES_RATED = "TIMES_RATED";
inline constexpr std::string_view TIMES_DECLINED_RATE_US = "TIMES_DECLINED_RATE_US";
inline constexpr std::string_view LOBBY_WORLDS_PAGE = "LobbyWorldsPage";
// Followed by the notification's key: one entry per kind of reminder.
inline constexpr std::string_view NOTIFICATION_IDENTIFIER_ = "NOTIFICATION_IDENTIFIER_";

std::string NotificationIdentifier(std::string_view notificationKey);
}  // namespace PreferenceKeys

class PlayerPrefsProxy {
public:
    // The cached value; else, when the store lacks the key, the default, which
    // is stored as SetX would; else the store's value (the default when it
    // holds another kind), which is then cached.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Cache and store; the store writes its file at the end of the frame or on Save().
    static int SetInt(std::string_view key, int value);
    static float SetFloat(std::string_view key, float value);
    static std::string SetString(std::string_view key, std::string_view value);

    // From every cache and the store, then saves the store.
    static void DeleteKey(std::string_view key);
    // False when the file could not be written (the store warns and retries).
    static bool Save();
    // Empties the caches and the store, then saves the store.
    static void DeleteAll();

    // Forgets the cached values, as at the start of a run. Needed when the
    // process-wide store is replaced (PreferencesStore::Configure) after use.
    static void ClearCaches();

private:
    static Engine::PreferencesStore& Store();
};

}  // namespace Framework::Data
