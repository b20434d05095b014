#include "tools/content/CatalogueStep.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/JsonReader.h"
#include "engine/platform/FileSystem.h"
#include "tools/content/LevelTemplates.h"
#include "tools/content/WorldMapTemplate.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Engine::FileSystem;
using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Stays inside this file: MakeSources catches it and puts the catalogue's name in front of its
// text.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Kinds, themes and music names must pass this. Capitals, dots and slashes are refused, because
// these names become parts of asset names such as "shared/music:world0_level.ogg".
bool IsName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Takes the long form alone: "#a9dc7f" has 7 characters and passes, "#fff" has 4 and does not. The
// cast is needed because isxdigit is undefined for a negative char.
bool IsColour(const std::string& text) {
    return text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// "bundle/name:entry": an asset of another bundle, as templates name it.
bool IsAssetReference(const std::string& text) {
    // Both sides of the first colon must hold something, so ":back.png" and "shared/icons:" are
    // refused.
    size_t colon = text.find(':');
    return colon != std::string::npos && colon > 0 && colon + 1 < text.size();
}

// The result points into `object`, which must outlive it. The check comes first because the const
// operator[] of nlohmann::json may not be used with a key that is absent.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw CatalogueError(where + ": no \"" + key + "\"");
    return object[key];
}

// An empty string counts as missing, so callers can use the result without testing it again.
std::string Text(const Json& object, const char* key, const std::string& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_string() || value.get<std::string>().empty()) {
        throw CatalogueError(where + ": \"" + key + "\" is no text: " + value.dump());
    }
    return value.get<std::string>();
}

// Checks the form of the reference only; whether the bundle holds such an asset is not looked up
// here.
std::string AssetReference(const Json& object, const char* key, const std::string& where) {
    std::string reference = Text(object, key, where);
    if (!IsAssetReference(reference)) {
        throw CatalogueError(where + ": \"" + key +
                             "\" is no asset of a bundle (\"shared/icons:back.png\"): " + reference);
    }
    return reference;
}

struct StandIn {
    std::string back;
    std::string finish;
    std::string click;  // may be empty
    std::string disc;   // may be empty: the buttons are their pictures alone
};

// The observer that a button's "_actionObserver" holds. It names a NavigationVM component, which
// StandInTemplate puts on the prefab's root; moving or dropping that component means changing the
// reference too.
Ordered NavigationCall(const char* name) {
    return Ordered{{"_action", {{"_component", {{"ref", ".:NavigationVM"}}}, {"_observableName", name}}}};
}

// Makes one of two shapes. Without a disc the picture itself is the button's image; with one the
// disc is the image and the picture becomes a child named "Icon".
Ordered Button(const char* name, const Ordered& rect, const std::string& picture, const char* action,
               const StandIn& standIn) {
    Ordered fields = {{"_actionObserver", NavigationCall(action)}};
    // The field is left out when there is no sound, since an empty string would end up in the
    // prefab as a reference to an asset without a name.
    if (!standIn.click.empty()) fields["_clickAudio"] = {{"asset", standIn.click}};
    Ordered button = {{"name", name}, {"rect", rect}};
    if (standIn.disc.empty()) {
        button["components"] = {{{"type", "Image"}, {"fields", {{"_sprite", {{"asset", picture}}}}}},
                                {{"type", "ButtonBinder"}, {"fields", fields}}};
        return button;
    }
    // The picture on a light disc, as the other places' buttons, so a dark arrow
    // stands out on any ground; the disc takes the touches.
    button["components"] = {
        {{"type", "Image"}, {"fields", {{"_sprite", {{"asset", standIn.disc}}}, {"_color", "#FFF3C9"}}}},
        {{"type", "ButtonBinder"}, {"fields", fields}}};
    // The anchors leave a margin of 0.18 on each side and no extra size, so the picture covers
    // 0.64 of the disc: about 102 of the Back button's 160 units, and 128 of the Finish button's
    // 200.
    Ordered inset = {{"anchorMin", {0.18, 0.18}}, {"anchorMax", {0.82, 0.82}}, {"sizeDelta", {0, 0}}};
    button["children"] = {{{"name", "Icon"},
                           {"rect", inset},
                           {"components",
                            {{{"type", "Image"},
                              {"fields", {{"_sprite", {{"asset", picture}}}, {"_raycastTarget", false}}}}}}}};
    return button;
}

// A level until its kind's own scene exists: the kind's icon on the world's
// ground, the way back and a button that finishes it.
std::string StandInTemplate(const std::string& kind, const std::string& icon, const std::string& ground,
                            const StandIn& standIn) {
    // Anchors from corner to corner with no extra size stretch the root over its whole parent.
    Ordered fill = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    Ordered root = {
        {"name", "Level"},
        {"rect", fill},
        {"components", {{{"type", "Image"}, {"fields", {{"_color", ground}}}}, {{"type", "NavigationVM"}}}},
        {"children",
         {{{"name", "Icon " + kind},
           {"rect", {{"anchoredPosition", {0, 90}}, {"sizeDelta", {360, 360}}}},
           {"components",
            {{{"type", "Image"}, {"fields", {{"_sprite", {{"asset", icon}}}, {"_raycastTarget", false}}}}}}},
          Button("Back",
                 {{"anchorMin", {0, 1}},
                  {"anchorMax", {0, 1}},
                  {"pivot", {0, 1}},
                  {"anchoredPosition", {40, -40}},
                  {"sizeDelta", {160, 160}}},
                 standIn.back, "_back", standIn),
          Button("Finish", {{"anchoredPosition", {0, -250}}, {"sizeDelta", {200, 200}}}, standIn.finish,
                 "_setCurrentAreaFinished", standIn)}}};
    // The ordered JSON type keeps members in the order they were added, so the same catalogue
    // gives the same text and MakeBundleSources can leave the file alone.
    return Ordered{{"format", 1}, {"root", root}}.dump() + "\n";
}

// What every level's template may use besides its own values.
Ordered LevelKeys(int world, int level, const std::string& theme, const Json& colours,
                  const std::string& levelMusic, const StandIn& standIn) {
    // "levelMusic" is a whole asset object while "back" and "click" are bare reference texts, so a
    // template has to place them differently. World 2 gets "voices/world2.en" as its voices.
    Ordered keys = {{"world", world},
                    {"level", level},
                    {"theme", theme},
                    {"levelMusic", {{"asset", "shared/music:" + levelMusic + ".ogg"}}},
                    {"voices", fmt::format("voices/world{}.en", world)},
                    {"back", standIn.back}};
    if (!standIn.click.empty()) keys["click"] = standIn.click;
    // The colours come last, so a role with the name of a key set above replaces it.
    // get<std::string>() would throw on other values; Parse has checked them before.
    for (const auto& [role, colour] : colours.items()) keys[role] = colour.get<std::string>();
    return keys;
}

// Adds to `files` while it is still checking, so after a throw the map may hold some of the
// levels; MakeSources clears it then.
void Parse(const Json& catalogue, LevelTemplates& templates, std::map<std::string, std::string>& files) {
    if (!catalogue.is_object()) throw CatalogueError("the catalogue is no object");

    const Json& kinds = Member(catalogue, "kinds", "the catalogue");
    if (!kinds.is_object() || kinds.empty()) throw CatalogueError("\"kinds\" lists no kind");
    std::map<std::string, std::string> icons;
    // Each icon is kept by its kind, which also makes this map the list of kinds that a level may
    // name.
    for (const auto& [kind, row] : kinds.items()) {
        if (!IsName(kind)) throw CatalogueError("the kind \"" + kind + "\" is no name of [a-z0-9_]");
        icons[kind] = AssetReference(row, "icon", "kind " + kind);
    }

    const Json& standInRow = Member(catalogue, "standIn", "the catalogue");
    // The optional two start empty and are filled below only if the row has them; once present,
    // they must be proper references as well.
    StandIn standIn{AssetReference(standInRow, "back", "standIn"),
                    AssetReference(standInRow, "finish", "standIn"), "", ""};
    if (standInRow.contains("click")) standIn.click = AssetReference(standInRow, "click", "standIn");
    if (standInRow.contains("disc")) standIn.disc = AssetReference(standInRow, "disc", "standIn");

    Ordered common = Ordered::object();
    if (catalogue.contains("values")) {
        if (!catalogue["values"].is_object()) throw CatalogueError("\"values\" is no object");
        common = Ordered(catalogue["values"]);
    }

    const Json& worlds = Member(catalogue, "worlds", "the catalogue");
    if (!worlds.is_array()) throw CatalogueError("\"worlds\" is no list");
    std::set<int> seen;
    for (const Json& world : worlds) {
        const Json& idValue = Member(world, "id", "a world");
        // A number written as 1.0 is refused too, as the JSON library stores it as floating point.
        if (!idValue.is_number_integer())
            throw CatalogueError("a world's id is no whole number: " + idValue.dump());
        int id = idValue.get<int>();
        std::string where = fmt::format("world {}", id);
        if (id < 0 || id >= CatalogueStep::WORLD_COUNT) {
            throw CatalogueError(
                fmt::format("{}: world ids are 0 to {}", where, CatalogueStep::WORLD_COUNT - 1));
        }
        // Together with the range check above and the search for missing worlds at the end, this
        // leaves exactly one row for each world, in whatever order they are listed.
        if (!seen.insert(id).second) throw CatalogueError(where + " is listed twice");
        std::string theme = Text(world, "theme", where);
        if (!IsName(theme)) throw CatalogueError(where + ": the theme is no name of [a-z0-9_]");

        const Json& colours = Member(world, "colours", where);
        if (!colours.is_object()) throw CatalogueError(where + ": \"colours\" is no object");
        for (const auto& [role, colour] : colours.items()) {
            if (!colour.is_string() || !IsColour(colour.get<std::string>())) {
                throw CatalogueError(
                    fmt::format("{}: the colour {} is no \"#rrggbb\": {}", where, role, colour.dump()));
            }
        }
        std::string ground = Text(colours, "ground", where + " colours");

        const Json& music = Member(world, "music", where);
        // Both names are checked, though only the level's is used below, so a bad map name is
        // reported with its world.
        for (const char* place : {"map", "level"}) {
            if (!IsName(Text(music, place, where + " music"))) {
                throw CatalogueError(where + ": the " + place + " music is no name of [a-z0-9_]");
            }
        }

        const Json& levels = Member(world, "levels", where);
        // The count must match exactly because a level's number is nothing but its position in
        // this list.
        if (!levels.is_array() || levels.size() != static_cast<size_t>(CatalogueStep::LEVEL_COUNT)) {
            throw CatalogueError(fmt::format("{}: \"levels\" lists {} kinds, one for each of its {} levels",
                                             where, levels.is_array() ? levels.size() : 0,
                                             CatalogueStep::LEVEL_COUNT));
        }
        for (int level = 0; level < CatalogueStep::LEVEL_COUNT; ++level) {
            const Json& entry = levels[static_cast<size_t>(level)];
            std::string levelName = fmt::format("{} level {}", where, level);
            const Json& kindValue =
                LevelTemplates::IsTemplateEntry(entry) ? Member(entry, "kind", levelName) : entry;
            std::string kind = kindValue.is_string() ? kindValue.get<std::string>() : kindValue.dump();
            auto icon = icons.find(kind);
            if (icon == icons.end())
                throw CatalogueError(fmt::format("{}: the kind \"{}\" is not in \"kinds\"", levelName, kind));
            // World 2, level 5 gives "worlds/2/level5", which is both the folder and, once built,
            // the bundle's name.
            std::string bundle = fmt::format(fmt::runtime(CatalogueStep::LEVEL_BUNDLE), id, level);
            if (!LevelTemplates::IsTemplateEntry(entry)) {
                files[bundle + "/" + CatalogueStep::LEVEL_ASSET] =
                    StandInTemplate(kind, icon->second, ground, standIn);
                continue;
            }
            Ordered keys = LevelKeys(id, level, theme, colours, Text(music, "level", where), standIn);
            // The catalogue's own values, filled with the level's keys, join them.
            Ordered shared = common;
            // Works on a copy made for this level, because Fill changes it in place and the next
            // level needs the unfilled values again. `keys` holds none of the catalogue's values
            // yet, so these can use the level's keys but not one another.
            if (Engine::Result<void> filled = LevelTemplates::Fill(shared, keys); !filled)
                throw CatalogueError(
                    fmt::format("{}: the catalogue's \"values\": {}", levelName, filled.Error()));
            // On equal names the catalogue's value wins over the level's key.
            for (const auto& [key, value] : shared.items()) keys[key] = value;
            Engine::Result<LevelTemplates::Files> made = templates.Make(Ordered(entry), keys, levelName);
            if (!made) throw CatalogueError(made.Error());
            // A template may make several files; their names are relative to the level's bundle,
            // so the bundle's folder is put in front.
            for (const auto& [file, content] : *made) files[fmt::format("{}/{}", bundle, file)] = content;
        }
    }
    for (int id = 0; id < CatalogueStep::WORLD_COUNT; ++id) {
        if (!seen.contains(id)) throw CatalogueError(fmt::format("world {} is missing", id));
    }
}

}  // namespace

CatalogueStep::CatalogueStep(fs::path catalogueFile, fs::path folder)
    : _catalogueFile(std::move(catalogueFile)), _folder(std::move(folder)) {}

// Touches neither the catalogue file nor the output folder itself. The result has either files or
// an error; exceptions other than CatalogueError go on to the caller.
CatalogueStep::Made CatalogueStep::MakeSources(const std::string& catalogueText,
                                               const std::string& catalogueName, LevelTemplates& templates) {
    Made made;
    Engine::Result<Json> parsed = Engine::JsonReader::Parse(catalogueText, catalogueName);
    if (!parsed) {
        made.error = parsed.Error();
        return made;
    }
    try {
        Parse(*parsed, templates, made.files);
        // Reports failure as text, empty when all went well. Throwing that text sends it through
        // the same handler, which drops the level files already made.
        if (std::string maps = WorldMapTemplate::AddSources(*parsed, made.files); !maps.empty())
            throw CatalogueError(maps);
    } catch (const CatalogueError& error) {
        made.files.clear();
        made.error = catalogueName + ": " + error.what();
    }
    return made;
}

// Returns an empty string on success, otherwise the first failure. A disk error in the middle
// leaves the folder partly updated, and the next run brings it in line.
std::string CatalogueStep::MakeBundleSources() {
    Engine::Result<std::string> text = FileSystem::ReadAllText(_catalogueFile);
    if (!text) return text.Error();
    LevelTemplates templates(_catalogueFile.parent_path() / TEMPLATE_FOLDER);
    Made made = MakeSources(*text, _catalogueFile.filename().string(), templates);
    if (!made.error.empty()) return made.error;

    for (const auto& [relative, content] : made.files) {
        fs::path path = _folder / relative;
        // An equal file is not written again and so keeps its time; one that is missing or cannot
        // be read is written.
        if (auto existing = FileSystem::ReadAllText(path); existing && *existing == content) continue;
        if (auto folder = FileSystem::CreateDirectories(path.parent_path()); !folder) return folder.Error();
        if (auto written = FileSystem::WriteAllText(path, content); !written) return written.Error();
    }
    // What the catalogue no longer makes goes, so that its bundles leave the build too.
    if (FileSystem::IsDirectory(_folder)) {
        for (const fs::path& file : FileSystem::ListFilesRecursive(_folder)) {
            // The map's keys use forward slashes, hence generic_string(). Whatever is not in the
            // map is deleted, so this folder must belong to this step alone.
            if (made.files.contains(file.lexically_relative(_folder).generic_string())) continue;
            if (auto removed = FileSystem::DeleteFile(file); !removed) return removed.Error();
        }
        // The folders are collected first and removed afterwards, so that the walk does not run
        // over folders that vanish under it.
        std::vector<fs::path> folders;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(_folder, error); !error && it != fs::end(it);
             it.increment(error)) {
            if (it->is_directory()) folders.push_back(it->path());
        }
        // Deepest first, so a folder emptied of its folders goes as well.
        std::sort(folders.rbegin(), folders.rend());
        for (const fs::path& folder : folders) {
            // Errors are ignored here: an empty folder that stays behind holds no files and
            // therefore makes no bundle.
            if (fs::is_empty(folder, error)) fs::remove(folder, error);
        }
    }
    return {};
}

}  // namespace Tools
