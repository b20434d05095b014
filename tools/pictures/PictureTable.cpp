/*
 * Reads the JSON picture table into checked rows, so that the code drawing the pictures can rely
 * on their values. Load reads the file and passes its text to Parse, which calls ParseRow for each
 * item; that in turn uses the small parsers for names, emoji codes, lengths and colours. The first
 * problem ends the whole load, and its message gains the row on the way up and the file name in
 * Load. ColourRoles is the shared list of the colours that each drawing must be given.
 */
#include "tools/pictures/PictureTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace Tools::Pictures {

namespace fs = std::filesystem;
using Engine::Failure;
using Engine::Result;
using nlohmann::json;

namespace {

// A new drawing needs a name here, its roles in ColourRoles and a mention in ParseRow's error
// text. The list is static and returned by reference, so the separate begin and end calls in
// ParseRow belong to the same vector.
const std::vector<std::pair<std::string, Drawing>>& DrawingNames() {
    static const std::vector<std::pair<std::string, Drawing>> names = {{"stars", Drawing::StarField},
                                                                       {"map", Drawing::WorldMap},
                                                                       {"planet", Drawing::Planet},
                                                                       {"tile", Drawing::Tile}};
    return names;
}

// Lower-case path segments of [a-z0-9_-], as bundle entry names allow.
bool IsPictureName(const std::string& name) {
    // These tests rule out empty segments, as the character test below lets '/' through. Dots are
    // refused there, so a name cannot climb out of the output folder with "..", and PictureBuilder
    // can add and strip extensions without ambiguity.
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/';
    });
}

// Code points of four to six hex digits joined by '-', as the package names its files.
std::optional<std::string> ParseEmojiCode(const std::string& text) {
    std::string code;
    // Counts the digits of the current code point only and starts again after each '-'.
    size_t digits = 0;
    for (char c : text) {
        if (c == '-') {
            if (digits < 4) return std::nullopt;
            digits = 0;
            code += c;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            if (++digits > 6) return std::nullopt;
            // Upper case makes "0031-fe0f-20e3" and "0031-FE0F-20E3" name the same file.
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else {
            return std::nullopt;
        }
    }
    // Checks the last part, which no '-' follows. It also refuses an empty text and one that ends
    // in '-', since both leave the count at 0.
    if (digits < 4) return std::nullopt;
    return code;
}

// The characters of UTF-8 text (the JSON reader has checked the encoding):
// every byte that does not continue a sequence starts one.
size_t CodePoints(const std::string& text) {
    // Continuation bytes have the top bits 10. A two-byte letter such as C3 A9 counts once: C3
    // masked gives C0, while A9 masked gives 80 and is passed over. A letter followed by a
    // separate combining mark counts as two.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Result<int> ParseLength(const json& value, const std::string& row) {
    // A number written as 256.0 is not an integer here and is refused. The range is tested in 64
    // bits, before the cast to int could cut a large value down to one that looks valid.
    if (!value.is_number_integer() || value.get<int64_t>() < 1 ||
        value.get<int64_t>() > PictureTable::MAX_SIZE) {
        return Failure(row + ": a size is a whole number of pixels from 1 to " +
                       std::to_string(PictureTable::MAX_SIZE) + ", not " + value.dump());
    }
    return static_cast<int>(value.get<int64_t>());
}

// Serves two kinds of map: "recolour", whose keys are colours themselves, and "colours", whose
// keys are role names. Only the first asks for normaliseKeys.
Result<ColourMap> ParseColours(const json& value, const std::string& row, const std::string& key,
                               bool normaliseKeys) {
    if (!value.is_object()) return Failure(row + ": \"" + key + "\" is an object of colours");
    ColourMap colours;
    for (const auto& [name, colour] : value.items()) {
        std::optional<std::string> parsed =
            colour.is_string() ? ParseColour(colour.get<std::string>()) : std::nullopt;
        if (!parsed) return Failure(row + ": " + colour.dump() + " is no colour (\"#rrggbb\")");
        std::string role = name;
        if (normaliseKeys) {
            // Keys go through the same parser as the values, so two spellings that it turns into
            // one string collide in the emplace below and are reported instead of one silently
            // winning.
            std::optional<std::string> from = ParseColour(name);
            if (!from) return Failure(fmt::format("{}: \"{}\" is no colour (\"#rrggbb\")", row, name));
            role = *from;
        }
        if (!colours.emplace(role, *parsed).second)
            return Failure(fmt::format("{}: {} is given twice", row, name));
    }
    return colours;
}

Result<PictureRow> ParseRow(const json& item, size_t index) {
    // Until the name has been checked, messages identify the row by its position counted from 1,
    // so index 0 is "picture 1".
    std::string row = "picture " + std::to_string(index + 1);
    if (!item.is_object()) return Failure(row + ": a picture is an object");
    static const std::set<std::string> KEYS = {"name",    "emoji", "drawing", "size",  "recolour",
                                               "colours", "seed",  "spots",   "letter"};
    // Refusing unknown keys makes a misspelt optional key an error rather than a setting that is
    // quietly ignored.
    for (const auto& [key, value] : item.items()) {
        if (!KEYS.count(key)) return Failure(fmt::format("{}: unknown key \"{}\"", row, key));
    }
    PictureRow picture;
    // Each key is tested with contains before it is read: indexing a const JSON object with a
    // missing key is undefined behaviour.
    if (!item.contains("name") || !item["name"].is_string() ||
        !IsPictureName(item["name"].get<std::string>())) {
        return Failure(row + ": a picture needs a \"name\" of [a-z0-9_-] parts joined by '/'");
    }
    picture.name = item["name"].get<std::string>();
    row = "picture " + picture.name;

    // Equal answers mean that both or neither were given, and both cases are refused.
    if (item.contains("emoji") == item.contains("drawing")) {
        return Failure(row + ": give either \"emoji\" or \"drawing\"");
    }
    if (item.contains("emoji")) {
        std::optional<std::string> code =
            item["emoji"].is_string() ? ParseEmojiCode(item["emoji"].get<std::string>()) : std::nullopt;
        if (!code)
            return Failure(row + ": " + item["emoji"].dump() +
                           " is no emoji code (\"1FA90\", \"0031-FE0F-20E3\")");
        // A parsed code has at least four digits, so from here on a non-empty emoji means an emoji
        // row.
        picture.emoji = *code;
    } else {
        const json& drawing = item["drawing"];
        // A value that is not a string compares unequal to every name and ends in the error below.
        auto it = std::find_if(DrawingNames().begin(), DrawingNames().end(),
                               [&](const auto& entry) { return drawing == entry.first; });
        if (it == DrawingNames().end())
            return Failure(row + ": " + drawing.dump() + " is no drawing (stars, map, planet, tile)");
        picture.drawing = it->second;
    }

    if (!item.contains("size")) return Failure(row + ": a picture needs a \"size\"");
    const json& size = item["size"];
    if (size.is_array()) {
        if (size.size() != 2) return Failure(row + ": a size is [width, height] or one number");
        Result<int> width = ParseLength(size[0], row);
        if (!width) return Failure(width.Error());
        Result<int> height = ParseLength(size[1], row);
        if (!height) return Failure(height.Error());
        picture.width = *width;
        picture.height = *height;
    } else {
        Result<int> side = ParseLength(size, row);
        if (!side) return Failure(side.Error());
        picture.width = picture.height = *side;
    }
    // One number always gives a square, so this can fail only for the [width, height] form.
    if (!picture.emoji.empty() && picture.width != picture.height)
        return Failure(row + ": an emoji picture is square");

    if (item.contains("recolour")) {
        if (picture.emoji.empty())
            return Failure(row + ": only an emoji is recoloured; a drawing has \"colours\"");
        Result<ColourMap> recolour = ParseColours(item["recolour"], row, "recolour", true);
        if (!recolour) return Failure(recolour.Error());
        picture.recolour = std::move(*recolour);
    }
    if (picture.drawing != Drawing::None) {
        // Absent colours are treated as an empty object, so the message names the first missing
        // role.
        Result<ColourMap> colours =
            ParseColours(item.value("colours", json::object()), row, "colours", false);
        if (!colours) return Failure(colours.Error());
        std::vector<std::string> roles = PictureTable::ColourRoles(picture.drawing);
        for (const std::string& role : roles) {
            if (!colours->count(role))
                return Failure(fmt::format("{}: the colour \"{}\" is missing", row, role));
        }
        // With the loop above this makes the keys match the roles exactly, neither fewer nor more.
        for (const auto& [role, colour] : *colours) {
            if (std::find(roles.begin(), roles.end(), role) == roles.end()) {
                return Failure(fmt::format("{}: this drawing has no colour \"{}\"", row, role));
            }
        }
        // An emoji row leaves here if it has any drawing key, so the checks below deal only with
        // drawings.
        picture.colours = std::move(*colours);
    } else if (item.contains("colours") || item.contains("seed") || item.contains("spots") ||
               item.contains("letter")) {
        return Failure(row + ": \"colours\", \"seed\", \"spots\" and \"letter\" are a drawing's");
    }
    if (item.contains("seed")) {
        const json& seed = item["seed"];
        // Negative numbers and fractions are not unsigned. The comparison is made in 64 bits
        // before narrowing: 4294967295 passes and 4294967296 is refused.
        if (!seed.is_number_unsigned() || seed.get<uint64_t>() > UINT32_MAX) {
            return Failure(row + ": a seed is a whole number from 0 to " + std::to_string(UINT32_MAX));
        }
        picture.seed = seed.get<uint32_t>();
    }
    if (item.contains("spots")) {
        if (picture.drawing != Drawing::WorldMap) return Failure(row + ": only a map has \"spots\"");
        const json& spots = item["spots"];
        if (!spots.is_array() || spots.size() < 2)
            return Failure(row + ": \"spots\" is a list of two or more [x, y]");
        for (const json& spot : spots) {
            // The order matters: the array, length and number tests must hold before the values
            // are read as doubles. Both ends count, so [0, 1] is a corner and valid.
            if (!spot.is_array() || spot.size() != 2 || !spot[0].is_number() || !spot[1].is_number() ||
                spot[0].get<double>() < 0 || spot[0].get<double>() > 1 || spot[1].get<double>() < 0 ||
                spot[1].get<double>() > 1) {
                return Failure(row + ": a spot is [x, y] in fractions of the size, not " + spot.dump());
            }
            picture.spots.emplace_back(spot[0].get<double>(), spot[1].get<double>());
        }
    }
    if (picture.drawing == Drawing::Tile) {
        // A pointer lets an absent letter and a wrong one share the same error without reading a
        // missing key.
        const json* letter = item.contains("letter") ? &item["letter"] : nullptr;
        if (!letter || !letter->is_string() || CodePoints(letter->get<std::string>()) != 1)
            return Failure(row + ": a tile needs a \"letter\" of one character");
        picture.letter = letter->get<std::string>();
    } else if (item.contains("letter")) {
        return Failure(row + ": only a tile has a \"letter\"");
    }
    return picture;
}

}  // namespace

std::string PictureRow::EntryName() const {
    // "icons/cloud" gives "cloud.png". Without a slash, rfind returns npos, and adding 1 wraps to
    // 0, which keeps the whole name. PictureBundleStep::Run builds its entry names by the same
    // rule, so the two must change together.
    return name.substr(name.rfind('/') + 1) + ".png";
}

// ParseRow demands exactly these names, so adding a role here makes existing rows of that drawing
// fail until they supply it.
std::vector<std::string> PictureTable::ColourRoles(Drawing drawing) {
    switch (drawing) {
        case Drawing::StarField:
            return {"sky", "glow", "star"};
        case Drawing::WorldMap:
            return {"ground", "shade", "edge", "path"};
        case Drawing::Planet:
            return {"body", "shade", "spot"};
        case Drawing::Tile:
            return {"tile", "edge", "letter"};
        case Drawing::None:
            break;
    }
    return {};
}

Result<PictureTable> PictureTable::Parse(std::string_view text) {
    // Parsing without exceptions returns a discarded value for bad JSON, which is tested first to
    // give it its own message.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return Failure("the picture table is not JSON");
    if (!document.is_object() || !document.contains("pictures") || !document["pictures"].is_array()) {
        return Failure("the picture table is {\"pictures\": [...]}");
    }
    PictureTable table;
    std::set<std::string> names;
    for (size_t i = 0; i < document["pictures"].size(); ++i) {
        Result<PictureRow> picture = ParseRow(document["pictures"][i], i);
        if (!picture) return Failure(picture.Error());
        // Names must be unique because each one decides the picture's output file and its stamp.
        if (!names.insert(picture->name).second)
            return Failure("picture " + picture->name + ": listed twice");
        table._pictures.push_back(std::move(*picture));
    }
    return table;
}

Result<PictureTable> PictureTable::Load(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return Failure("cannot read the picture table " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    Result<PictureTable> table = Parse(text.str());
    // Puts the file in front of the row's message, as in "pictures.json: picture icons/cloud:
    // listed twice".
    if (!table) return Failure(file.string() + ": " + table.Error());
    return table;
}

}  // namespace Tools::Pictures
