/*
 * Builds, from one section of the catalogue, the JSON texts of a map page for each world and of a
 * simple coloring page, and adds them to a map of path to text. AddSources reads the names with
 * ReadNames, checks the number of levels and calls AddWorldMap, which puts a page together from
 * small functions that each return a piece of ordered JSON. The pieces find each other by node
 * paths and component names written as text, so renaming a node means changing the references to
 * it as well. Wrong input throws SectionError, which AddSources turns into its returned text.
 */
#include "tools/content/WorldMapTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Tools {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Carries a message out of the nested helpers to AddSources, which catches this type alone.
class SectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Path below the root of the button that is copied onto the spots. It must match the node names
// given in AddWorldMap and LevelButton, since the references are built from it.
constexpr const char* LEVEL_BUTTON = "Templates/Level Button";
// The sprites of the levels' kinds and numbers, by level id, beside the map.
constexpr const char* KINDS = "kinds.asset";
constexpr const char* DIGITS = "digits.asset";
// The tall map's scale: its 1080 units across the 1920 of a screen whose
// canvas follows the width.
constexpr double TALL_SCALE = WorldMapTemplate::MAP_WIDTH / WorldMapTemplate::MAP_HEIGHT;
// The probe lies centred, so half of it, 0.3 of the height, has to reach half the width: that
// happens from a height of 0.5 / 0.3 = 1.67 widths on.
constexpr double TALL_PROBE = 0.6;

// The pictures and sounds of the section, with the world's values put in.
struct Names {
    std::string map;
    std::string tallMap;
    std::string music;
    std::string spot;
    // Still holds "{{number}}", which AddWorldMap fills for each level.
    std::string digit;
    std::string star;
    std::string trophy;
    std::string back;
    std::string next;
    std::string click;   // may be empty
    std::string reveal;  // may be empty
    std::string coloringIcon;
    std::string coloringColour;
};

// Puts the values of `keys` in for their "{{key}}"; a key left over stops the build.
std::string Fill(const std::string& pattern, const std::map<std::string, std::string>& keys,
                 const std::string& where) {
    // A value is copied in without being searched again, so it may contain marks itself; ReadNames
    // relies on this to keep "{{number}}".
    std::string text;
    size_t position = 0;
    while (true) {
        size_t open = pattern.find("{{", position);
        if (open == std::string::npos) break;
        size_t close = pattern.find("}}", open + 2);
        if (close == std::string::npos) throw SectionError(where + " has an unclosed \"{{\": " + pattern);
        std::string key = pattern.substr(open + 2, close - open - 2);
        auto value = keys.find(key);
        if (value == keys.end())
            throw SectionError(where + " names the unknown key {{" + key + "}}: " + pattern);
        text += pattern.substr(position, open - position) + value->second;
        position = close + 2;
    }
    return text + pattern.substr(position);
}

// "bundle/name:entry", the form every template reference to another bundle takes.
std::string Reference(const Json& section, const char* key, const std::map<std::string, std::string>& keys,
                      bool required) {
    std::string where = fmt::format("\"{}\" \"{}\"", WorldMapTemplate::SECTION, key);
    if (!section.contains(key)) {
        if (required) throw SectionError(fmt::format("\"{}\" has no \"{}\"", WorldMapTemplate::SECTION, key));
        // An absent optional key gives an empty name, which Button and Star take as no sound. One
        // that is present must still be a proper reference.
        return {};
    }
    const Json& value = section[key];
    if (!value.is_string()) throw SectionError(where + " is no text: " + value.dump());
    std::string reference = Fill(value.get<std::string>(), keys, where);
    // Checked after filling, so the colon may come from a value. ":star.png" and "shared/icons:"
    // are refused as well as a text with no colon.
    size_t colon = reference.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == reference.size())
        throw SectionError(where + " is no asset of a bundle (\"shared/icons:star.png\"): " + reference);
    return reference;
}

Names ReadNames(const Json& section, const std::map<std::string, std::string>& keys) {
    if (!section.is_object())
        throw SectionError(fmt::format("\"{}\" is no object", WorldMapTemplate::SECTION));
    Names names;
    names.map = Reference(section, "map", keys, true);
    names.tallMap = Reference(section, "tallMap", keys, true);
    names.music = Reference(section, "music", keys, true);
    names.spot = Reference(section, "spot", keys, true);
    // The digit's number is put in for each level later.
    std::map<std::string, std::string> digitKeys = keys;
    // Mapping the key to its own mark lets it pass through Fill, which would otherwise throw for
    // an unknown key.
    digitKeys["number"] = "{{number}}";
    names.digit = Reference(section, "digit", digitKeys, true);
    // Without the mark the nine levels would all get the same digit.
    if (names.digit.find("{{number}}") == std::string::npos)
        throw SectionError(fmt::format("\"{}\" \"digit\" names no {{{{number}}}}: {}",
                                       WorldMapTemplate::SECTION, names.digit));
    names.star = Reference(section, "star", keys, true);
    names.trophy = Reference(section, "trophy", keys, true);
    names.back = Reference(section, "back", keys, true);
    names.next = Reference(section, "next", keys, true);
    names.click = Reference(section, "click", keys, false);
    names.reveal = Reference(section, "reveal", keys, false);
    if (!section.contains("coloring"))
        throw SectionError(fmt::format("\"{}\" has no \"coloring\"", WorldMapTemplate::SECTION));
    const Json& coloring = section["coloring"];
    // Has to come before the colour: if "coloring" is no object, Reference reports a missing
    // "icon", whereas value() below would throw a JSON exception that AddSources does not catch.
    names.coloringIcon = Reference(coloring, "icon", keys, true);
    const Json colour = coloring.value("colour", Json());
    if (!colour.is_string() || colour.get<std::string>().size() != 7 || colour.get<std::string>()[0] != '#')
        throw SectionError(fmt::format("\"{}\" \"coloring\" has no \"colour\" \"#rrggbb\": {}",
                                       WorldMapTemplate::SECTION, colour.dump()));
    names.coloringColour = colour.get<std::string>();
    return names;
}

// Shares just its name with the text Fill above: this one returns a rectangle with its anchors in
// the parent's opposite corners and no extra size, so it covers the parent.
Ordered Fill() {
    return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

// `x` and `y` are 0 or 1 and pick the corner, which is also the pivot; `offset` then moves
// inwards. Corner(1, 1, 24, 180) gives the top right corner and the position (-24, -24).
Ordered Corner(double x, double y, double offset, double size) {
    return {{"anchorMin", {x, y}},
            {"anchorMax", {x, y}},
            {"pivot", {x, y}},
            {"anchoredPosition", {x == 0 ? offset : -offset, y == 0 ? offset : -offset}},
            {"sizeDelta", {size, size}}};
}

// `component` is written "node path:component type"; "." as the path is used for the view models
// on the root.
Ordered Observer(const std::string& component, const char* name) {
    return {{"_component", {{"ref", component}}}, {"_observableName", name}};
}

// The raycast target is off so that an icon lying on a button does not take the press meant for
// the button's own Image.
Ordered Picture(const std::string& sprite) {
    return {{"type", "Image"}, {"fields", {{"_sprite", {{"asset", sprite}}}, {"_raycastTarget", false}}}};
}

Ordered Button(const char* name, const Ordered& rect, const std::string& sprite, Ordered action,
               const std::string& click) {
    Ordered fields = {{"_actionObserver", std::move(action)}};
    if (!click.empty()) fields["_clickAudio"] = {{"asset", click}};
    // The Image must stay at index 0: NavigationButton and LevelButton set their colour through
    // that index.
    return {{"name", name},
            {"rect", rect},
            {"components",
             {{{"type", "Image"}, {"fields", {{"_sprite", {{"asset", sprite}}}}}},
              {{"type", "ButtonBinder"}, {"fields", fields}}}}};
}

// A round button of the navigation: the icon on a face like the levels' own.
Ordered NavigationButton(const char* name, const Ordered& rect, const Names& names, const std::string& face,
                         const std::string& icon, const char* action) {
    Ordered button =
        Button(name, rect, names.spot, {{"_action", Observer(".:NavigationVM", action)}}, names.click);
    button["components"][0]["fields"]["_color"] = face;
    button["children"] = {
        {{"name", "Icon"}, {"rect", {{"sizeDelta", {96, 96}}}}, {"components", {Picture(icon)}}}};
    return button;
}

// "_overlap" of the root's "Orientation" tells a tall screen: 0.6 of the
// screen's height, laid across, reaches past its right edge (a screen at
// least 5:3 tall). Less tall screens keep the wide map, with room above and below.
Ordered OrientationProbe() {
    // Height is a bar two units thick over the full height, turned by 90 degrees and shortened to
    // 0.6. Right Edge lies just outside the screen, its left side on the border. On 1080 x 1920
    // the bar reaches 576 from the centre, past the 540 of the edge, so they overlap; on 1080 x
    // 1620 it reaches 486 and they do not.
    return {{"name", "Orientation"},
            {"rect", Fill()},
            {"components",
             {{{"type", "RectTransformsOverlapCheck"},
               {"fields",
                {{"_rectTransform1", {{"ref", "Orientation/Height:RectTransform"}}},
                 {"_rectTransform2", {{"ref", "Orientation/Right Edge:RectTransform"}}}}}}}},
            {"children",
             {{{"name", "Height"},
               {"rotation", {0, 0, 90}},
               {"scale", {1, TALL_PROBE, 1}},
               {"rect", {{"anchorMin", {0.5, 0}}, {"anchorMax", {0.5, 1}}, {"sizeDelta", {2, 0}}}}},
              {{"name", "Right Edge"},
               {"rect",
                {{"anchorMin", {1, 0.5}},
                 {"anchorMax", {1, 0.5}},
                 {"pivot", {0, 0.5}},
                 {"sizeDelta", {2, 2}}}}}}}};
}

// Turns its node for a portrait screen (`portrait`) or back (`landscape`),
// each a case of rectangle values.
Ordered OnOrientation(const Ordered& portrait, const Ordered& landscape) {
    // The exposed list comes from the portrait keys, so both cases must have the same keys, as the
    // anchors and the sizes passed in do.
    Ordered exposed = Ordered::array();
    for (const auto& [key, value] : portrait.items()) exposed.push_back(key);
    // State 1 of "_overlap" is the tall screen, state 0 the wide one.
    Ordered portraitCase = {{"Evaluators", {{{"Comparer", "Equal"}, {"States", {1}}}}}};
    Ordered landscapeCase = {{"Evaluators", {{{"Comparer", "Equal"}, {"States", {0}}}}}};
    portraitCase.update(portrait);
    landscapeCase.update(landscape);
    return {{"type", "RectTransformStatesBinder"},
            {"fields",
             {{"ExposedProperties", exposed},
              {"_observers", {Observer("Orientation:RectTransformsOverlapCheck", "_overlap")}},
              {"_casesProperties", {portraitCase, landscapeCase}}}}};
}

// Nine sprites by level id, for a picture that follows the button's "_id".
Ordered SpriteRepository(const std::vector<std::string>& sprites) {
    // The id is the position in the list, counted from 0 and written as text, so `sprites` must be
    // in the order of the levels.
    Ordered assets = Ordered::array();
    for (size_t id = 0; id < sprites.size(); ++id)
        assets.push_back({{"Id", std::to_string(id)}, {"Object", {{"asset", sprites[id]}}}});
    return {{"type", "AssetRepo_Sprite_SO"}, {"fields", {{"_assets", assets}}}};
}

Ordered PictureOfLevel(const char* name, const Ordered& rect, const char* repository) {
    // The picture comes in two steps: AssetRepoBinder looks up the level's "_id" in `repository`,
    // and ImageAssetSourceBinder watches the "Object" of that binder through this path. The Image
    // starts disabled and without a sprite.
    std::string path = std::string(LEVEL_BUTTON) + "/" + name;
    return {{"name", name},
            {"rect", rect},
            {"components",
             {{{"type", "Image"}, {"enabled", false}, {"fields", {{"_raycastTarget", false}}}},
              {{"type", "AssetRepoBinder"},
               {"fields",
                {{"_repo", {{"asset", repository}}},
                 {"_id", Observer(std::string(LEVEL_BUTTON) + ":LevelVM", "_id")}}}},
              {{"type", "ImageAssetSourceBinder"},
               {"fields",
                {{"_assetType", "Extended"}, {"_sprite", Observer(path + ":AssetRepoBinder", "Object")}}}}}}};
}

// The star of a finished level. It shows once the level has a star, grown from
// nothing: at once for a star shown before, with a little show once the
// curtain is gone (Idle) for a new one, which then counts as shown.
Ordered Star(const Names& names) {
    const std::string levelVM = std::string(LEVEL_BUTTON) + ":LevelVM";
    // The evaluators of a case stand in the order of these observers: first the star's state, then
    // the transition. The case for a star shown before has one evaluator and so looks at the
    // star's state alone.
    Ordered observers = {Observer(levelVM, "_starAwardState"),
                         Observer(".:NavigationVM", "_transitionState")};
    Ordered awarded = {{"Comparer", "Equal"}, {"States", {2}}};
    Ordered pendingAndIdle = {{{"Comparer", "Equal"}, {"States", {1}}},
                              {{"Comparer", "Equal"}, {"States", {0}}}};
    // SequenceId is an index into "_tweenerSequences" and SequenceLength how many run from there:
    // 0 and 1 play Shown, 1 and 2 play Reveal and then Settle. Moving a sequence in the list
    // therefore means changing these numbers. When Settle ends it sets the state to 2, which
    // selects Shown; its values equal Settle's, scale 1 and rotation 0, so the star does not jump.
    Ordered tweener = {
        {"type", "Tweener"},
        {"fields",
         {{"ExposedProperties", {"SequenceId", "SequenceLength"}},
          {"_observers", observers},
          {"_casesProperties",
           {{{"Evaluators", {awarded}}, {"SequenceId", 0}, {"SequenceLength", 1}},
            {{"Evaluators", pendingAndIdle}, {"SequenceId", 1}, {"SequenceLength", 2}}}},
          {"_tweenerSequences",
           {{{"name", "Shown"},
             {"duration", 0},
             {"tweenTypeValues",
              {{{"typeName", "Scale/2D"}, {"number", 1}}, {{"typeName", "Rotate/Z"}, {"number", 0}}}}},
            {{"name", "Reveal"},
             {"equation", "BackEaseOut"},
             {"delay", 0.4},
             {"duration", 0.5},
             {"tweenTypeValues",
              {{{"typeName", "Scale/2D"}, {"number", 1.4}}, {{"typeName", "Rotate/Z"}, {"number", -18}}}}},
            {{"name", "Settle"},
             {"equation", "QuadEaseOut"},
             {"duration", 0.3},
             {"tweenTypeValues",
              {{{"typeName", "Scale/2D"}, {"number", 1}}, {{"typeName", "Rotate/Z"}, {"number", 0}}}},
             {"onCompleteAction",
              {{"_action", Observer(levelVM, "_setStarAwardState")}, {"_actionState", 2}}}}}}}}};
    Ordered components = {Picture(names.star), tweener};
    if (!names.reveal.empty()) {
        // The delay of 0.4 equals Reveal's, so the sound starts with the growing star; change both
        // together.
        components.push_back({{"type", "AudioClipStatesBinder"},
                              {"fields",
                               {{"ExposedProperties", {"AudioClip", "Delay"}},
                                {"_observers", observers},
                                {"_casesProperties",
                                 {{{"Evaluators", pendingAndIdle},
                                   {"AudioClip", {{"asset", names.reveal}}},
                                   {"Delay", 0.4}}}}}}});
    }
    // Starts inactive and at scale 0: the binder in LevelButton switches it on for states 1 and 2,
    // and nothing shows before the tweener has given it a size.
    return {{"name", "Star"},
            {"active", false},
            {"scale", {0, 0, 1}},
            {"rect", {{"anchoredPosition", {64, 64}}, {"sizeDelta", {92, 92}}}},
            {"components", components}};
}

// One level's button, copied onto its spot with the level's LevelVM.
Ordered LevelButton(const Names& names, const std::string& face) {
    const std::string levelVM = std::string(LEVEL_BUTTON) + ":LevelVM";
    Ordered button = Button(
        "Level Button", {{"sizeDelta", {WorldMapTemplate::BUTTON_SIZE, WorldMapTemplate::BUTTON_SIZE}}},
        names.spot,
        {{"_action", Observer(levelVM, "_selectLevel")}, {"_objectToSend", Observer(levelVM, "_model")}},
        names.click);
    button["components"][0]["fields"]["_color"] = face;
    // Goes in behind the Image, which must keep index 0, and ahead of the ButtonBinder that refers
    // to it.
    button["components"].insert(button["components"].begin() + 1, Ordered{{"type", "LevelVM"}});
    button["components"].push_back(
        {{"type", "ActiveStatesBinder"},
         {"fields",
          {{"_observers", {Observer(levelVM, "_starAwardState")}},
           {"_casesProperties",
            {{{"Evaluators", {{{"Comparer", "Equal"}, {"States", {1, 2}}}}},
              {"Component", {{"targets", {{{"ref", std::string(LEVEL_BUTTON) + "/Star"}}}}}}}}}}}});
    // The node names are part of the references: "Star" in the binder above, "Kind" and "Number"
    // within PictureOfLevel. Number lies at the lower left and Star at the upper right, clear of
    // each other.
    button["children"] = {
        PictureOfLevel("Kind", {{"anchoredPosition", {0, 4}}, {"sizeDelta", {112, 112}}}, KINDS),
        PictureOfLevel("Number", {{"anchoredPosition", {-64, -64}}, {"sizeDelta", {76, 76}}}, DIGITS),
        Star(names)};
    return button;
}

Ordered Trophy(const std::string& sprite) {
    // Swells to 1.08 and shrinks back in 0.9 seconds each, 1.8 for a full pulse. It starts on
    // enabling, which is when the root's binder activates the node.
    Ordered pulse = {
        {"type", "Tweener"},
        {"fields",
         {{"_enableOption", "OnEnable"},
          {"ExposedProperties", {"SequenceId", "Repeat"}},
          {"_casesProperties", {{{"Evaluators", Ordered::array()}, {"SequenceId", -1}, {"Repeat", -1}}}},
          {"_tweenerSequences",
           {{{"name", "Grow"},
             {"equation", "SineEaseInOut"},
             {"duration", 0.9},
             {"tweenTypeValues", {{{"typeName", "Scale/2D"}, {"number", 1.08}}}}},
            {{"name", "Shrink"},
             {"equation", "SineEaseInOut"},
             {"duration", 0.9},
             {"tweenTypeValues", {{{"typeName", "Scale/2D"}, {"number", 1}}}}}}}}}};
    return {{"name", "Trophy"},
            {"active", false},
            {"rect", Corner(1, 1, 24, 180)},
            {"components", {Picture(sprite), pulse}}};
}

std::string Document(const Ordered& root) {
    // Ordered JSON keeps the members as they were added, so the same input gives the same bytes,
    // which the incremental build counts on.
    return Ordered{{"format", 1}, {"root", root}}.dump() + "\n";
}

std::string BundleFolder(int world) {
    return fmt::format(fmt::runtime(WorldMapTemplate::WORLD_BUNDLE), world);
}

// The map's template and the repositories of its pictures of levels, by path.
void AddWorldMap(const Json& catalogue, const Json& world, const Names& names, bool last,
                 std::map<std::string, std::string>& files) {
    // Expects a catalogue whose colours, levels, kinds and icons are known to be there: operator[]
    // on a const JSON value does not report a missing key.
    const Json& colours = world["colours"];
    std::string ground = colours["ground"].get<std::string>();
    std::string face = colours.value("path", std::string("#ffffff"));

    std::vector<std::string> kinds;
    std::vector<std::string> digits;
    for (size_t level = 0; level < world["levels"].size(); ++level) {
        const Json& entry = world["levels"][level];
        // A level is either a bare kind or an object with a "kind" in it.
        std::string kind = entry.is_object() ? entry.value("kind", std::string()) : entry.get<std::string>();
        kinds.push_back(catalogue["kinds"][kind]["icon"].get<std::string>());
        // Levels count from 0 but show from 1: the level with id 0 gets the digit 1.
        digits.push_back(Fill(names.digit, {{"number", std::to_string(level + 1)}}, "the digit"));
    }

    Ordered spots = Ordered::array();
    // Both lists hold the levels in the same order, so spot i is the same level on either map.
    std::vector<std::pair<double, double>> wide = WorldMapTemplate::Spots();
    std::vector<std::pair<double, double>> tall = WorldMapTemplate::TallSpots();
    for (size_t i = 0; i < wide.size(); ++i) {
        // Anchors from the bottom left, the pictures' spots from the top left.
        auto anchors = [](const std::pair<double, double>& spot) {
            // The first wide spot, (0.16, 0.78) from the top left, becomes the anchor (0.16,
            // 0.22). Minimum and maximum are equal, so the spot's size comes from "sizeDelta"
            // alone.
            return Ordered{{"AnchorMinX", spot.first},
                           {"AnchorMinY", 1 - spot.second},
                           {"AnchorMaxX", spot.first},
                           {"AnchorMaxY", 1 - spot.second}};
        };
        // The rectangle starts with the wide map's anchors, matching Map, whose Wide child is the
        // active one at the start.
        spots.push_back({{"name", fmt::format("Spot {}", i + 1)},
                         {"active", false},
                         {"rect",
                          {{"anchorMin", {wide[i].first, 1 - wide[i].second}},
                           {"anchorMax", {wide[i].first, 1 - wide[i].second}},
                           {"sizeDelta", {WorldMapTemplate::BUTTON_SIZE, WorldMapTemplate::BUTTON_SIZE}}}},
                         {"components", {OnOrientation(anchors(tall[i]), anchors(wide[i]))}}});
    }
    // On a tall screen width and height change places and the whole is scaled: 1920 x 1080 becomes
    // 1080 x 1920 times 1.78, about 1920 x 3413. The spots are children of the map, so they are
    // enlarged with it. A second binder on the same "_overlap" shows Tall or Wide.
    Ordered map = {
        {"name", "Map"},
        {"rect", {{"sizeDelta", {WorldMapTemplate::MAP_WIDTH, WorldMapTemplate::MAP_HEIGHT}}}},
        // A tall screen shows the tall map, as wide as the screen's 1920
        // units; its spots take the same levels, the first at the bottom.
        {"components",
         {OnOrientation({{"Width", WorldMapTemplate::MAP_HEIGHT},
                         {"Height", WorldMapTemplate::MAP_WIDTH},
                         {"ScaleX", TALL_SCALE},
                         {"ScaleY", TALL_SCALE}},
                        {{"Width", WorldMapTemplate::MAP_WIDTH},
                         {"Height", WorldMapTemplate::MAP_HEIGHT},
                         {"ScaleX", 1},
                         {"ScaleY", 1}}),
          {{"type", "ActiveStatesBinder"},
           {"fields",
            {{"_observers", {Observer("Orientation:RectTransformsOverlapCheck", "_overlap")}},
             {"_casesProperties",
              {{{"Evaluators", {{{"Comparer", "Equal"}, {"States", {1}}}}},
                {"Component", {{"targets", {{{"ref", "Map/Tall"}}}}}}},
               {{"Evaluators", {{{"Comparer", "Equal"}, {"States", {0}}}}},
                {"Component", {{"targets", {{{"ref", "Map/Wide"}}}}}}}}}}}}}},
        {"children",
         {{{"name", "Wide"}, {"rect", Fill()}, {"components", {Picture(names.map)}}},
          {{"name", "Tall"}, {"active", false}, {"rect", Fill()}, {"components", {Picture(names.tallMap)}}},
          {{"name", "Spots"},
           {"rect", Fill()},
           {"components",
            {{{"type", "PlaceholdersListBinder"},
              {"fields",
               {{"_listObserver", Observer(".:WorldVM", "_levels")},
                {"_template", {{"ref", std::string(LEVEL_BUTTON) + ":LevelVM"}}}}}}}},
           {"children", spots}}}}};

    // The binders find Orientation, Map, Templates and Trophy by these names. Templates is
    // inactive, so the pattern button itself stays hidden while its copies are shown.
    Ordered children = {OrientationProbe(),
                        map,
                        {{"name", "Templates"}, {"active", false}, {"children", {LevelButton(names, face)}}},
                        Trophy(names.trophy),
                        NavigationButton("Back", Corner(0, 1, 20, 170), names, face, names.back, "_back")};
    // The last world has no world after it: an arrow there would do nothing.
    if (!last)
        children.push_back(NavigationButton("Next", Corner(1, 0, 20, 170), names, face, names.next, "_next"));

    // The case has no evaluators and the binder no observers, so the music depends on no state and
    // starts as the page is enabled.
    Ordered music = {{"type", "AudioClipStatesBinder"},
                     {"fields",
                      {{"ExposedProperties", {"AudioClip", "IsMusic", "FadeTime", "Loop"}},
                       {"_enableOption", "OnEnable"},
                       {"_casesProperties",
                        {{{"Evaluators", Ordered::array()},
                          {"AudioClip", {{"asset", names.music}}},
                          {"IsMusic", true},
                          {"FadeTime", 1.5},
                          {"Loop", true}}}}}}};
    // Belongs to the root, because the Trophy node it switches on starts inactive.
    Ordered trophy = {{"type", "ActiveStatesBinder"},
                      {"fields",
                       {{"_observers", {Observer(".:WorldVM", "_completed")}},
                        {"_casesProperties",
                         {{{"Evaluators", {{{"Comparer", "Equal"}, {"States", {1}}}}},
                           {"Component", {{"targets", {{{"ref", "Trophy"}}}}}}}}}}}};
    // WorldVM and NavigationVM stand here since the ".:" references look for them on the root. The
    // ground colour shows wherever the map leaves the screen uncovered.
    Ordered root = {{"name", "World"},
                    {"rect", Fill()},
                    {"components",
                     {{{"type", "Image"}, {"fields", {{"_color", ground}}}},
                      {{"type", "WorldVM"}},
                      {{"type", "NavigationVM"}},
                      trophy,
                      music}},
                    {"children", children}};
    std::string folder = BundleFolder(world["id"].get<int>()) + "/";
    files[folder + WorldMapTemplate::WORLD_ASSET] = Document(root);
    // The page refers to both repositories by bare file name, so they have to lie in the same
    // folder as it.
    files[folder + KINDS] = Ordered{{"format", 1}, {"asset", SpriteRepository(kinds)}}.dump() + "\n";
    files[folder + DIGITS] = Ordered{{"format", 1}, {"asset", SpriteRepository(digits)}}.dump() + "\n";
}

// Until the coloring board has its own scene: its picture and the way back.
std::string ColoringStandIn(const Names& names) {
    // NavigationVM is what the Back button acts on, so it is needed even without a map. The
    // button's face is plain white, as there is no world to take a colour from.
    Ordered root = {
        {"name", "Coloring"},
        {"rect", Fill()},
        {"components",
         {{{"type", "Image"}, {"fields", {{"_color", names.coloringColour}}}},
          {{"type", "WorldVM"}},
          {{"type", "NavigationVM"}}}},
        {"children",
         {{{"name", "Icon"},
           {"rect", {{"sizeDelta", {420, 420}}}},
           {"components", {Picture(names.coloringIcon)}}},
          NavigationButton("Back", Corner(0, 1, 20, 170), names, "#ffffff", names.back, "_back")}}};
    return Document(root);
}

}  // namespace

// Fractions of the map from its top left, in level order. The path winds upwards from the bottom
// row, and the middle row runs from right to left, so neighbours in the list are neighbours on the
// map: the third spot is (0.84, 0.78), the fourth (0.84, 0.5), the seventh (0.16, 0.22).
std::vector<std::pair<double, double>> WorldMapTemplate::Spots() {
    std::vector<std::pair<double, double>> spots;
    const double rows[] = {0.78, 0.5, 0.22};
    const double columns[] = {0.16, 0.5, 0.84};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            spots.emplace_back(columns[row % 2 == 0 ? column : 2 - column], rows[row]);
    }
    return spots;
}

std::vector<std::pair<double, double>> WorldMapTemplate::TallSpots() {
    std::vector<std::pair<double, double>> spots;
    // A quarter turn to the left: right becomes up and top becomes left. The first spot, (0.16,
    // 0.78), moves to (0.78, 0.84), near the bottom, and the ninth, (0.84, 0.22), to (0.22, 0.16),
    // near the top.
    for (const auto& [x, y] : Spots()) spots.emplace_back(y, 1 - x);
    return spots;
}

std::string WorldMapTemplate::AddSources(const Json& catalogue, std::map<std::string, std::string>& files) {
    // A catalogue without the section is no error; it just adds no files.
    if (!catalogue.contains(SECTION)) return {};
    const Json& section = catalogue[SECTION];
    try {
        // Read once without a world for what every map shares, so a wrong
        // section is named even before the first world.
        Names common = ReadNames(section, {{"theme", "theme"}, {"music", "music"}});
        const Json& worlds = catalogue["worlds"];
        // The highest id is the last world, whatever order the catalogue lists them in: with ids
        // 0, 2, 1 it is world 2 that gets no Next button.
        int lastWorld = -1;
        for (const Json& world : worlds) lastWorld = std::max(lastWorld, world["id"].get<int>());
        for (const Json& world : worlds) {
            int id = world["id"].get<int>();
            Names names = ReadNames(section, {{"theme", world["theme"].get<std::string>()},
                                              {"music", world["music"]["map"].get<std::string>()}});
            // AddWorldMap makes its sprites from the levels and its nodes from the spots without
            // comparing the two counts, so they must be equal before it is called.
            if (world["levels"].size() != Spots().size()) {
                throw SectionError(fmt::format("world {} has {} levels for the map's {} spots", id,
                                               world["levels"].size(), Spots().size()));
            }
            AddWorldMap(catalogue, world, names, id == lastWorld, files);
        }
        // This page belongs to no world of the list, so it takes the names read without one.
        files[BundleFolder(COLORING_WORLD) + "/" + WORLD_ASSET] = ColoringStandIn(common);
    } catch (const SectionError& error) {
        // Worlds added before the error stay in `files`, so the caller must not use the map once a
        // text comes back.
        return error.what();
    }
    return {};
}

}  // namespace Tools
