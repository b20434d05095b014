#include "engine/platform/PreferencesStore.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/FileSystem.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// JSON numbers cannot be NaN or infinite; such floats are written as {"float": "nan"}.
constexpr const char* SPECIAL_FLOAT_MEMBER = "float";

// The float as the shortest decimal that reads back to it, so 0.1f is
// written as 0.1 rather than the double nearest to 0.1f.
Json FloatToJson(float value) {
    if (std::isnan(value)) return Json{{SPECIAL_FLOAT_MEMBER, "nan"}};
    if (std::isinf(value)) return Json{{SPECIAL_FLOAT_MEMBER, value > 0 ? "inf" : "-inf"}};
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double decimal = value;
    if (error == std::errc()) std::from_chars(buffer, end, decimal);
    return Json(decimal);
}

std::optional<float> SpecialFloatFromJson(const Json& value) {
    if (!value.is_object() || value.size() != 1 || !value.contains(SPECIAL_FLOAT_MEMBER)) return std::nullopt;
    const Json& text = value[SPECIAL_FLOAT_MEMBER];
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* left = std::get_if<float>(&a)) {
        // Bitwise, so that -0 replaces 0 and NaN does not count as a change.
        return std::bit_cast<uint32_t>(*left) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// "<file>.bad", else the first free "<file>.bad.N"; empty when all are taken.
std::filesystem::path FreeAsidePath(const std::filesystem::path& file) {
    constexpr int MAX_ASIDE_COPIES = 1000;
    std::filesystem::path aside = file;
    aside += ".bad";
    for (int number = 1; number <= MAX_ASIDE_COPIES; ++number) {
        std::error_code code;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, code))) return aside;
        aside = file;
        aside += ".bad." + std::to_string(number);
    }
    return {};
}

std::unique_ptr<PreferencesStore>& InstanceSlot() {
    // Never destroyed: saving from a static destructor would race the log's own teardown.
    static auto* slot = new std::unique_ptr<PreferencesStore>();
    return *slot;
}

}  // namespace

PreferencesStore::PreferencesStore(Path file) : _file(std::move(file)) {
    Load();
}

PreferencesStore::~PreferencesStore() {
    FlushIfDirty();
}

PreferencesStore& PreferencesStore::Instance() {
    std::unique_ptr<PreferencesStore>& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<PreferencesStore>(DataPaths::PersistentDataPath() / FILE_NAME);
    return *slot;
}

void PreferencesStore::Configure(const Path& dataFolder) {
    std::unique_ptr<PreferencesStore>& slot = InstanceSlot();
    slot.reset();
    if (Result<void> created = FileSystem::CreateDirectories(dataFolder); !created) {
        Log::Warning("[Preferences] {}", created.Error());
    }
    slot = std::make_unique<PreferencesStore>(dataFolder / FILE_NAME);
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::optional<PreferencesStore::Kind> PreferencesStore::KindOf(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return static_cast<Kind>(found->second.index());
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    std::string text(value);
    try {
        (void)Json(text).dump();
    } catch (const Json::type_error&) {
        // The file is JSON, which holds UTF-8 only; storing the repaired text
        // now keeps memory and file the same.
        text =
            Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
        Log::Warning("[Preferences] The value of \"{}\" is not valid UTF-8; bad bytes were replaced", key);
    }
    Put(key, std::move(text));
}

void PreferencesStore::Put(std::string_view key, Value value) {
    if (auto kept = _kept.find(key); kept != _kept.end()) {
        _kept.erase(kept);
        _dirty = true;
    }
    auto found = _values.find(key);
    if (found != _values.end()) {
        if (SameValue(found->second, value)) return;
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    _dirty = true;
}

void PreferencesStore::DeleteKey(std::string_view key) {
    if (auto kept = _kept.find(key); kept != _kept.end()) {
        _kept.erase(kept);
        _dirty = true;
    }
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    _dirty = true;
}

void PreferencesStore::DeleteAll() {
    if (_values.empty() && _kept.empty()) return;
    _values.clear();
    _kept.clear();
    _dirty = true;
}

std::string PreferencesStore::Serialise() const {
    Json document = Json::object();
    for (const auto& [key, text] : _kept) {
        // Read from the file by the bounded reader and dumped by the library: parses again.
        document[key] = Json::parse(text, nullptr, false);
    }
    for (const auto& [key, value] : _values) {
        if (const int* number = std::get_if<int>(&value)) {
            document[key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            document[key] = FloatToJson(*real);
        } else {
            document[key] = std::get<std::string>(value);
        }
    }
    // Keys come from callers and may be anything; replacing keeps Save() from throwing.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool PreferencesStore::Save() {
    // Writing an unchanged file would only cost a disk write, or a warning at
    // every exit when the data folder is read-only.
    if (!_dirty) return true;
    Result<void> written = FileSystem::WriteAllText(_file, Serialise());
    if (!written) {
        if (!_lastSaveFailed) Log::Warning("[Preferences] Cannot save the preferences: {}", written.Error());
        _lastSaveFailed = true;
        return false;
    }
    _lastSaveFailed = false;
    _dirty = false;
    return true;
}

void PreferencesStore::Load() {
    FileSystem::RemoveStaleTemporaries(_file);
    if (!FileSystem::Exists(_file)) {
        // The first run of every installation: nothing to warn about.
        Log::Info("[Preferences] No preferences file yet at {}; starting empty", _file.string());
        return;
    }

    Result<std::string> text = FileSystem::ReadRegularText(_file, MAX_FILE_BYTES);
    std::string problem;
    Json document;
    if (!text) {
        problem = text.Error();
    } else if (Result<Json> parsed = JsonReader::Parse(*text, _file.string(), {MAX_DEPTH}); !parsed) {
        problem = parsed.Error();
    } else if (!parsed->is_object()) {
        problem = "the file does not hold a JSON object";
    } else {
        document = std::move(*parsed);
    }
    if (!problem.empty()) {
        // Kept aside, not overwritten by the next save: someone may want it back.
        std::error_code code;
        Path aside = FreeAsidePath(_file);
        if (!aside.empty()) std::filesystem::rename(_file, aside, code);
        bool keptAside = !aside.empty() && !code;
        Log::Warning("[Preferences] Cannot load the preferences ({}); starting empty{}", problem,
                     keptAside ? ", the old file is kept as " + aside.string() : std::string());
        return;
    }

    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            // is_number_integer() also holds for unsigned numbers; both are range-checked as signed.
            bool fits = value.is_number_unsigned()
                            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                            : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<int64_t>() <= std::numeric_limits<int>::max();
            if (fits) {
                _values.emplace(key, static_cast<int>(value.get<int64_t>()));
                continue;
            }
        } else if (value.is_number_float()) {
            double number = value.get<double>();
            // Below this, the double rounds to a finite float (the shortest text of
            // the largest float reads back as a double slightly above it).
            constexpr double FLOAT_ROUNDING_LIMIT = 0x1.ffffffp+127;
            if (std::abs(number) < FLOAT_ROUNDING_LIMIT) {
                _values.emplace(key, static_cast<float>(number));
                continue;
            }
        } else if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
            continue;
        } else if (std::optional<float> special = SpecialFloatFromJson(value)) {
            _values.emplace(key, *special);
            continue;
        }
        _kept.emplace(key, value.dump(-1, ' ', false, Json::error_handler_t::replace));
        Log::Warning("[Preferences] Keeping \"{}\" in {} as it is: {} is not an int, float or string",
                     Text::Excerpt(key), _file.string(),
                     Text::Excerpt(value.dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
}

}  // namespace Engine
