/*
 * Answers preference reads from in-memory maps, one per value type, and goes to the preferences
 * store only on a miss. Writes go to both the map and the store, while deletions also save the
 * store at once. The maps live for the whole process and know nothing of changes made directly in
 * the store, so they must be cleared when the store is replaced.
 */
#include "framework/data/PlayerPrefsProxy.h"

#include <functional>
#include <map>

#include "engine/platform/PreferencesStore.h"

namespace Framework::Data {

namespace {

// The transparent std::less<> lets find take a string_view, so a cache hit builds no key string.
template <class T>
using Cache = std::map<std::string, T, std::less<>>;

// Separate per type: a key read as an int and as a string is cached twice.
struct Caches {
    Cache<int> _intDictionary;
    Cache<float> _floatDictionary;
    Cache<std::string> _stringDictionary;
};

Caches& TheCaches() {
    static Caches caches;
    return caches;
}

// Overwrites an existing entry by assignment, because emplace alone would leave the old value in
// place.
template <class T>
void Put(Cache<T>& cache, std::string_view key, T value) {
    auto found = cache.find(key);
    if (found != cache.end()) {
        found->second = std::move(value);
    } else {
        cache.emplace(std::string(key), std::move(value));
    }
}

}  // namespace

std::string PreferenceKeys::NotificationIdentifier(std::string_view notificationKey) {
    return std::string(NOTIFICATION_IDENTIFIER_) + std::string(notificationKey);
}

Engine::PreferencesStore& PlayerPrefsProxy::Store() {
    return Engine::PreferencesStore::Instance();
}

int PlayerPrefsProxy::GetInt(std::string_view key, int defaultValue) {
    Cache<int>& cache = TheCaches()._intDictionary;
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    // A miss in the store becomes a write: with no entry for SOUNDS, GetInt(SOUNDS, 1) stores 1,
    // and a later GetInt(SOUNDS, 0) returns 1, not 0.
    if (!Store().HasKey(key)) return SetInt(key, defaultValue);
    int value = Store().GetInt(key, defaultValue);
    // Only the cache is written on this path. When the store holds another kind, the default is
    // remembered for the run but does not replace the stored entry.
    Put(cache, key, value);
    return value;
}

float PlayerPrefsProxy::GetFloat(std::string_view key, float defaultValue) {
    Cache<float>& cache = TheCaches()._floatDictionary;
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    if (!Store().HasKey(key)) return SetFloat(key, defaultValue);
    float value = Store().GetFloat(key, defaultValue);
    Put(cache, key, value);
    return value;
}

std::string PlayerPrefsProxy::GetString(std::string_view key, std::string_view defaultValue) {
    Cache<std::string>& cache = TheCaches()._stringDictionary;
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    if (!Store().HasKey(key)) return SetString(key, defaultValue);
    std::string value = Store().GetString(key, defaultValue);
    Put(cache, key, value);
    return value;
}

int PlayerPrefsProxy::SetInt(std::string_view key, int value) {
    // Renews the int cache alone, so a key should keep one type: a string cached earlier under the
    // same key would still be returned by GetString.
    Put(TheCaches()._intDictionary, key, value);
    Store().SetInt(key, value);
    return value;
}

float PlayerPrefsProxy::SetFloat(std::string_view key, float value) {
    Put(TheCaches()._floatDictionary, key, value);
    Store().SetFloat(key, value);
    return value;
}

std::string PlayerPrefsProxy::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    // The store repairs text that is not UTF-8; caching what it kept keeps this
    // run's reads the same as the next run's.
    std::string kept = Store().GetString(key, value);
    Put(TheCaches()._stringDictionary, key, kept);
    // Returning the kept text means GetString gives the same result on the first read of a missing
    // key as on later, cached ones.
    return kept;
}

void PlayerPrefsProxy::DeleteKey(std::string_view key) {
    Caches& caches = TheCaches();
    // The key's type is not known here, so all three caches are searched. Erasing by iterator
    // avoids building a std::string, which erasing by key would need before C++23.
    if (auto found = caches._intDictionary.find(key); found != caches._intDictionary.end()) {
        caches._intDictionary.erase(found);
    }
    if (auto found = caches._floatDictionary.find(key); found != caches._floatDictionary.end()) {
        caches._floatDictionary.erase(found);
    }
    if (auto found = caches._stringDictionary.find(key); found != caches._stringDictionary.end()) {
        caches._stringDictionary.erase(found);
    }
    Store().DeleteKey(key);
    Store().Save();
}

bool PlayerPrefsProxy::Save() {
    return Store().Save();
}

void PlayerPrefsProxy::DeleteAll() {
    // Without this, reads would go on returning deleted values from memory for the rest of the
    // run.
    ClearCaches();
    Store().DeleteAll();
    Store().Save();
}

void PlayerPrefsProxy::ClearCaches() {
    Caches& caches = TheCaches();
    caches._intDictionary.clear();
    caches._floatDictionary.clear();
    caches._stringDictionary.clear();
}

}  // namespace Framework::Data
