/*
 * Turns a catalogue entry and a template document into the texts of a level's files. Make checks
 * the entry, merges the level's keys with the entry's own values, gets the template through Text,
 * parses it and hands it to Fill, which walks the JSON and replaces the marks in its strings.
 * FillText does the work inside longer strings. Failures travel back as Result values, and Make
 * puts the level's name in front of them. The one state kept between calls is the cache of
 * template texts.
 */
#include "tools/content/LevelTemplates.h"

#include <algorithm>
#include <utility>

#include "engine/core/JsonReader.h"
#include "engine/platform/FileSystem.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Engine::Failure;
using Engine::Result;
using Json = LevelTemplates::Json;

constexpr const char* OPEN = "{{";
constexpr const char* CLOSE = "}}";
// Length of OPEN and of CLOSE alike; the offsets below count on both being two characters.
constexpr size_t MARK = 2;

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsKey(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsKeyCharacter);
}

// A template's name is part of a file name: no folders, no dots.
bool IsTemplateName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A file beside "Level.prefab": one name with an extension, no folders.
bool IsAssetFileName(const std::string& text) {
    size_t dot = text.rfind('.');
    // Refuses ".asset" and "Sprites.", while "a.b.asset" passes, as the test looks at the last
    // dot.
    return dot != std::string::npos && dot > 0 && dot + 1 < text.size() &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return IsKeyCharacter(c) || c == '.' || c == '-'; });
}

// The key of a string that is exactly "{{key}}", or "".
std::string_view WholeKey(const std::string& text) {
    // The size test refuses "{{}}" and keeps the two marks from sharing characters. For
    // "{{items}}", nine characters long, the key is the five from index 2.
    if (text.size() <= 2 * MARK || text.compare(0, MARK, OPEN) != 0 ||
        text.compare(text.size() - MARK, MARK, CLOSE) != 0) {
        return {};
    }
    std::string_view key = std::string_view(text).substr(MARK, text.size() - 2 * MARK);
    // A text such as "{{a}} and {{b}}" also begins and ends with the marks; its middle is no key,
    // so it counts as a longer string. The result points into `text`.
    return IsKey(key) ? key : std::string_view();
}

Failure UnknownKey(std::string_view key) {
    return Failure("unknown key \"" + std::string(key) + "\"");
}

// The text with each "{{key}}" replaced by its value's text; a "{{" that
// opens no key stays as it is.
Result<std::string> FillText(const std::string& text, const Json& values) {
    std::string filled;
    // Everything before `from` is already in `filled`. The search runs over `text` alone, so marks
    // inside an inserted value are not filled again.
    size_t from = 0;
    for (;;) {
        size_t open = text.find(OPEN, from);
        if (open == std::string::npos) break;
        size_t close = text.find(CLOSE, open + MARK);
        if (close == std::string::npos) break;
        std::string_view key = std::string_view(text).substr(open + MARK, close - open - MARK);
        if (!IsKey(key)) {
            // Steps over the opening mark only, so a key right behind it is still found: "{{{{a}}"
            // keeps its first "{{" and then has "{{a}}" filled.
            filled.append(text, from, open + MARK - from);
            from = open + MARK;
            continue;
        }
        auto value = values.find(std::string(key));
        if (value == values.end()) return UnknownKey(key);
        filled.append(text, from, open - from);
        if (value->is_string()) {
            filled += value->get_ref<const std::string&>();
        } else if (value->is_number()) {
            filled += value->dump();
        } else {
            return Failure("\"{{" + std::string(key) + "}}\" stands inside the text \"" + text +
                           "\", but its value is no text or number: " + value->dump());
        }
        from = close + MARK;
    }
    filled.append(text, from, std::string::npos);
    return filled;
}

Result<Json> ParseDocument(const std::string& text, const std::string& source) {
    // The reader refuses what is too deep and words the error; its map keeps
    // no order, so the document is read again in order once it is known good.
    Result<nlohmann::json> checked = Engine::JsonReader::Parse(text, source);
    if (!checked) return Failure(checked.Error());
    return Json::parse(text);
}

}  // namespace

LevelTemplates::LevelTemplates(fs::path folder)
    : _reader([folder = std::move(folder)](const std::string& name) {
          return Engine::FileSystem::ReadAllText(folder / (name + EXTENSION));
      }) {}

LevelTemplates::LevelTemplates(Reader reader) : _reader(std::move(reader)) {}

Result<void> LevelTemplates::Fill(Json& document, const Json& values) {
    if (document.is_string()) {
        const std::string& text = document.get_ref<const std::string&>();
        if (std::string_view key = WholeKey(text); !key.empty()) {
            auto value = values.find(std::string(key));
            if (value == values.end()) return UnknownKey(key);
            // The assignment ends the string that `text` and `key` point into, so nothing may use
            // them after it. The value keeps its type and is not itself searched for marks.
            document = *value;
            return {};
        }
        if (text.find(OPEN) == std::string::npos) return {};
        Result<std::string> filled = FillText(text, values);
        if (!filled) return Failure(filled.Error());
        document = std::move(*filled);
        return {};
    }
    if (document.is_array() || document.is_object()) {
        // Visits element values; the names of an object's members stay as written. An error leaves
        // the elements before it already filled.
        for (Json& element : document) {
            if (Result<void> done = Fill(element, values); !done) return done;
        }
    }
    return {};
}

Result<std::string> LevelTemplates::Text(const std::string& name) {
    auto known = _texts.find(name);
    if (known != _texts.end()) return known->second;
    Result<std::string> text = _reader(name);
    // A failed read is not remembered, so the next call for that name tries the reader again.
    if (!text) return text;
    return _texts.emplace(name, std::move(*text)).first->second;
}

Result<LevelTemplates::Files> LevelTemplates::Make(const Json& entry, const Json& keys,
                                                   const std::string& level) {
    auto fail = [&](const std::string& why) { return Failure(level + ": " + why); };
    if (!entry.is_object()) return fail("the entry is no object: " + entry.dump());
    for (const auto& [key, value] : entry.items()) {
        // Any other key is an error, so a misspelt "value" cannot pass unnoticed. "kind" is
        // accepted but not used here.
        if (key != "kind" && key != "template" && key != "values" && key != "assets") {
            return fail("the entry has a key \"" + key +
                        "\" besides \"kind\", \"template\", \"values\" and \"assets\"");
        }
    }
    auto templateName = entry.find("template");
    if (templateName == entry.end() || !templateName->is_string() ||
        !IsTemplateName(templateName->get<std::string>())) {
        return fail("\"template\" is no name of [a-z0-9_]: " +
                    (templateName == entry.end() ? std::string("none") : templateName->dump()));
    }
    std::string name = templateName->get<std::string>();

    // A copy, so one level's own values do not reach the keys of another.
    Json values = keys;
    if (auto own = entry.find("values"); own != entry.end()) {
        if (!own->is_object()) return fail("\"values\" is no object: " + own->dump());
        for (const auto& [key, value] : own->items()) {
            if (!IsKey(key)) return fail("the value name \"" + key + "\" is no key of [A-Za-z0-9_]");
            values[key] = value;
        }
    }

    Result<std::string> text = Text(name);
    if (!text) return fail("the template \"" + name + "\" cannot be read: " + text.Error());
    Result<Json> document = ParseDocument(*text, name + EXTENSION);
    if (!document) return fail(document.Error());
    if (!document->is_object()) return fail("the template \"" + name + "\" is no template document");
    if (Result<void> filled = Fill(*document, values); !filled)
        return fail("the template \"" + name + "\": " + filled.Error());

    Files files;
    // Put in first, so the test below refuses an asset that is also called Level.prefab.
    files["Level.prefab"] = document->dump() + "\n";
    if (auto assets = entry.find("assets"); assets != entry.end()) {
        if (!assets->is_object()) return fail("\"assets\" is no object: " + assets->dump());
        for (const auto& [file, content] : assets->items()) {
            if (!IsAssetFileName(file) || files.contains(file)) {
                return fail("the asset name \"" + file +
                            "\" is no file name of its own beside Level.prefab (\"Sprites.asset\")");
            }
            if (!content.is_object()) return fail("the asset " + file + " is no JSON document");
            // `entry` is const and Fill works in place, so a copy is filled.
            Json filled = content;
            if (Result<void> done = Fill(filled, values); !done) return fail(file + ": " + done.Error());
            files[file] = filled.dump() + "\n";
        }
    }
    return files;
}

}  // namespace Tools
