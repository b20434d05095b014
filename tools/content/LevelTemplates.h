#pragma once
// The levels the catalogue makes from a template of their own kind rather than
// as stand-ins. A level entry of the catalogue such as
//   {"kind": "sort", "template": "sorting", "values": {"items": [...], "left": "shared/items:apple.png"},
//    "assets": {"Sprites.asset": {"format": 1, "asset": {...}}}}
// takes the template text "<folder>/sorting.prefab" (a template JSON document)
// and fills it: a string that is exactly "{{items}}" becomes the value itself
// (a number, a list, an object ...), and "{{left}}" inside a longer string
// becomes the value's text (texts and numbers only). The level's own values
// join the ones every level has (its world and level ids, the world's theme
// and colours, its music ...), winning over them. The result is the level's
// "Level.prefab", and each of the entry's "assets" is a further file beside it,
// filled in the same way. Anything wrong (an unknown key, a list inside a
// string, a template that is missing or no JSON) is an error naming the level.
//   LevelTemplates templates(catalogueFolder / "levels");
//   Result<LevelTemplates::Files> files = templates.Make(entry, keys, "world 0 level 3");
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Result.h"

namespace Tools {

class LevelTemplates {
public:
    using Json = nlohmann::ordered_json;
    // File name beside "Level.prefab" -> its text.
    using Files = std::map<std::string, std::string>;
    // The text of the template of that name, or what is wrong.
    using Reader = std::function<Engine::Result<std::string>(const std::string& name)>;

    static constexpr const char* EXTENSION = ".prefab";

    // Templates read from "<folder>/<name>.prefab".
    explicit LevelTemplates(std::filesystem::path folder);
    explicit LevelTemplates(Reader reader);

    // Whether a catalogue entry names a template (an object) rather than a kind alone.
    static bool IsTemplateEntry(const Json& entry) { return entry.is_object(); }

    // The files of one level: "Level.prefab" from the entry's template and its
    // "assets", with `keys` (an object) and the entry's "values" filled in.
    // `level` names the level in errors ("world 0 level 3").
    Engine::Result<Files> Make(const Json& entry, const Json& keys, const std::string& level);

    // Fills every "{{key}}" of `document` from `values` (an object), in place.
    // An error names the key and, for a value that is no text, what it is.
    static Engine::Result<void> Fill(Json& document, const Json& values);

private:
    Engine::Result<std::string> Text(const std::string& name);

    Reader _reader;
    std::map<std::string, std::string> _texts;  // read once by name
};

}  // namespace Tools
