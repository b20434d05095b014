/*
 * Checks localization content in two steps that share one result, the dictionaries by language
 * code. The first step reads the JSON files of a folder and compares their keys with the English
 * ones in both directions. The second walks the node tree of a loaded template, writes component
 * fields to JSON and looks in that JSON for localizable texts whose key a dictionary lacks.
 * Problems are collected as lines of text and do not stop the run, so one pass reports as many as
 * it can.
 */
#include "framework/text/LocalizationCheck.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PackedResources.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/serialize/SerializeContext.h"
#include "framework/text/LocalizationService.h"

namespace Framework::Text {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Engine::Text::Excerpt;

constexpr std::string_view ENGLISH = LocalizationService::DEFAULT_LANGUAGE;

std::string FileName(std::string_view code) {
    return std::string(code) + std::string(Engine::PackedResources::EXTENSION);
}

// Reads one dictionary file; false (with the problem) when it is not an object of texts.
bool ReadDictionary(const fs::path& file, const std::string& shown,
                    ILocalizationService::Dictionary& dictionary, std::vector<std::string>& problems) {
    Engine::Result<std::string> text =
        Engine::FileSystem::ReadRegularText(file, Engine::PackedResources::MAX_TEXT_BYTES);
    if (!text) {
        problems.push_back(fmt::format("{}: {}", shown, text.Error()));
        return false;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test turns into a problem line.
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problems.push_back(fmt::format("{}: not a JSON object", shown));
        return false;
    }
    // A bad entry does not end the loop, so one pass names all of them. The false result then
    // makes the caller drop the whole dictionary, including the entries already added.
    bool sound = true;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            dictionary.emplace(key, value.get<std::string>());
        } else {
            problems.push_back(fmt::format("{}: the entry \"{}\" is a {}, not a text", shown, Excerpt(key),
                                           value.type_name()));
            sound = false;
        }
    }
    return sound;
}

// Holds references to the caller's dictionaries and problem list, so it must not outlive them.
struct KeyChecker {
    std::string_view source;
    const ShippedDictionaries& dictionaries;
    std::vector<std::string>& problems;

    // A written LocalizableString is the only object with both of its members.
    void Scan(const Json& json, const std::string& where) {
        if (json.is_object()) {
            auto key = json.find("LocalizationKey");
            // A match ends the descent here. An object whose key is missing or not a string is
            // searched member by member instead.
            if (key != json.end() && key->is_string() && json.contains("DefaultString")) {
                CheckKey(key->get<std::string>(), where);
                return;
            }
            for (const auto& [name, value] : json.items()) Scan(value, fmt::format("{}.{}", where, name));
        } else if (json.is_array()) {
            // The path grows with the descent: the third element of field `_items` in the first
            // component is shown as `components[0]._items[2]`.
            for (size_t i = 0; i < json.size(); ++i) Scan(json[i], fmt::format("{}[{}]", where, i));
        }
    }

    void CheckKey(const std::string& key, const std::string& where) {
        // No key: the default is shown on purpose.
        if (key.empty()) return;
        // Reports one line per dictionary without the key: a key missing from two of three
        // languages gives two lines. With no dictionaries it reports nothing.
        for (const auto& [code, dictionary] : dictionaries) {
            if (dictionary.contains(key)) continue;
            problems.push_back(
                fmt::format("{}: localization key \"{}\" is not in {}", where, Excerpt(key), FileName(code)));
        }
    }

    void CheckNode(const Engine::Node& node, const std::string& path) {
        const std::string where = fmt::format("{}: node \"{}\"", source, Excerpt(path));
        const auto& components = node.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Engine::Component& component = *components[i];
            const Engine::FieldTable* table = Engine::FieldTable::Of(component.GetType());
            // A type without a field table offers no fields to write, so there is nothing to
            // search.
            if (!table) continue;
            for (const Engine::FieldInfo& field : table->Fields()) {
                Json written;
                // Going through the written JSON lets one search reach texts nested in lists and
                // records without knowing the field's C++ type.
                field.Visit(&component, [&](void* value) {
                    field.ops->write(value, written, Engine::WriteContext{&node});
                    return false;
                });
                Scan(written, fmt::format("{}: field components[{}].{}", where, i, field.name));
            }
        }
        // Children extend the path with a slash, as in `Root/Panel/Title`.
        for (const auto& child : node.Children())
            CheckNode(*child, fmt::format("{}/{}", path, child->Name()));
    }
};

}  // namespace

ShippedDictionaries ReadShippedDictionaries(const fs::path& folder, std::vector<std::string>& problems) {
    ShippedDictionaries dictionaries;
    const std::string shownFolder = folder.filename().string();
    std::error_code error;
    // The error_code overload returns false on a file system error instead of throwing, so a
    // missing and an unreadable folder end the same way.
    if (!fs::is_directory(folder, error)) {
        problems.push_back(fmt::format("{}: no dictionary folder", shownFolder));
        return dictionaries;
    }
    for (const fs::path& file : Engine::FileSystem::ListFilesRecursive(folder)) {
        // The listing is recursive, so the parent test keeps only files directly in the folder;
        // `es.json` there gets the code `es`.
        if (file.extension() != Engine::PackedResources::EXTENSION || file.parent_path() != folder) continue;
        const std::string code = file.stem().string();
        ILocalizationService::Dictionary dictionary;
        if (ReadDictionary(file, shownFolder + "/" + FileName(code), dictionary, problems)) {
            dictionaries.emplace(code, std::move(dictionary));
        }
    }
    auto english = dictionaries.find(std::string(ENGLISH));
    // English is the reference for the comparison below. Without it the other dictionaries are
    // still returned, so template keys can be checked against them.
    if (english == dictionaries.end()) {
        problems.push_back(fmt::format("{}: no sound {}", shownFolder, FileName(ENGLISH)));
        return dictionaries;
    }
    // Every language says every text: a key one of them lacks would show English there.
    for (const auto& [code, dictionary] : dictionaries) {
        if (code == ENGLISH) continue;
        const std::string shown = shownFolder + "/" + FileName(code);
        // If English has the keys a and b and Spanish has a and c, this loop reports b as lacking
        // and the next one reports c as unknown.
        for (const auto& [key, text] : english->second) {
            if (!dictionary.contains(key)) {
                problems.push_back(
                    fmt::format("{}: lacks the key \"{}\" of {}", shown, Excerpt(key), FileName(ENGLISH)));
            }
        }
        for (const auto& [key, text] : dictionary) {
            if (!english->second.contains(key)) {
                problems.push_back(
                    fmt::format("{}: the key \"{}\" is not in {}", shown, Excerpt(key), FileName(ENGLISH)));
            }
        }
    }
    return dictionaries;
}

std::vector<std::string> CheckLocalizationKeys(const Engine::SceneTemplate& loaded, std::string_view source,
                                               const ShippedDictionaries& dictionaries) {
    std::vector<std::string> problems;
    KeyChecker checker{source, dictionaries, problems};
    checker.CheckNode(loaded.Prototype(), loaded.Prototype().Name());
    return problems;
}

}  // namespace Framework::Text
