/*
 * Resolves what content says about the console's template into a GameConsole, and writes and
 * copies such references. Reading tries a loaded asset first, then a file through FromFile, and
 * treats any value not of the "asset" form as an ordinary object reference. FromFile takes the
 * first candidate that is a regular file, parses it and keeps the parsed template in _file,
 * because the console it points to belongs to that template's prototype. The asset path is
 * remembered so that writing can give back the same form.
 */
#include "framework/devtools/GameConsoleTemplate.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Error.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/FileSystem.h"
#include "framework/devtools/GameConsole.h"

namespace Framework::Devtools {

namespace {
namespace fs = std::filesystem;

// The content folder first; then, for content read straight from a source
// tree (a scene file given on the command line), the folders above the file.
std::vector<fs::path> Candidates(const std::string& assetPath, const std::string& referringSource) {
    // For "prefabs/GameConsole.json" referred to from "/proj/scenes/a.json", the candidates after
    // the content folder lie under "/proj/scenes", "/proj" and "/", nearest first.
    std::vector<fs::path> candidates{Engine::DataPaths::ApplicationDataPath() / assetPath};
    if (!referringSource.empty()) {
        std::error_code error;
        // If the path cannot be made absolute, the result is empty and the loop adds nothing.
        fs::path folder = fs::absolute(fs::path(referringSource), error).parent_path();
        for (; !folder.empty(); folder = folder.parent_path()) {
            candidates.push_back(folder / assetPath);
            // The parent of a root is the root itself, so without this break the loop would never
            // end.
            if (folder == folder.root_path()) break;
        }
    }
    return candidates;
}

// Compares whole path parts: "a/../b" is refused even though it would end up inside, while "a..b"
// is an ordinary name and passes.
bool LeavesContent(const fs::path& path) {
    if (path.is_absolute()) return true;
    for (const fs::path& part : path) {
        if (part == "..") return true;
    }
    return false;
}
}  // namespace

GameConsoleTemplate::GameConsoleTemplate(GameConsole* console) : _console(console) {}

GameConsole* GameConsoleTemplate::Get() const {
    return dynamic_cast<GameConsole*>(_console.Get());
}

GameConsoleTemplate GameConsoleTemplate::FromFile(const std::string& assetPath,
                                                  const std::string& referringSource) {
    if (assetPath.empty() || LeavesContent(fs::path(assetPath))) {
        throw Engine::ContentError("console template \"" + assetPath + "\" is not a path inside the content");
    }
    for (const fs::path& candidate : Candidates(assetPath, referringSource)) {
        std::error_code error;
        // A missing file or a folder only moves on to the next candidate. Once a regular file is
        // found it decides the outcome: failing to read it, or finding no console at its root,
        // throws instead of searching further.
        if (!fs::is_regular_file(candidate, error)) continue;
        Engine::Result<std::string> text =
            Engine::FileSystem::ReadRegularText(candidate, Engine::SceneTemplate::MAX_FILE_BYTES);
        if (!text) throw Engine::ContentError("cannot read console template: " + text.Error());
        GameConsoleTemplate result;
        result._file = Engine::SceneTemplate::Parse(*text, candidate.string());
        auto* console = result._file->Prototype().GetComponent<GameConsole>();
        if (!console) throw Engine::ContentError(candidate.string() + ": the root carries no GameConsole");
        result._console = console;
        result._assetPath = assetPath;
        return result;
    }
    throw Engine::ContentError("console template \"" + assetPath + "\" not found in the content");
}

}  // namespace Framework::Devtools

namespace Engine {

const ValueOpsBase& ValueOps<Framework::Devtools::GameConsoleTemplate>::Get() {
    using Framework::Devtools::GameConsole;
    using Framework::Devtools::GameConsoleTemplate;
    // Built once, on the first call, and shared by later ones.
    static const ValueOpsBase ops = [] {
        ValueOpsBase o;
        o.kind = "GameConsole template";
        o.read = [](void* v, const Json& j, ReadContext& c) {
            auto* reference = static_cast<GameConsoleTemplate*>(v);
            *reference = GameConsoleTemplate();
            // Only an object with the single key "asset" and a string value takes this path; an
            // extra key sends it to the reference reading below.
            if (j.is_object() && j.size() == 1 && j.contains("asset") && j["asset"].is_string()) {
                std::string path = j["asset"].get<std::string>();
                // A bundle that carries the template as an asset comes first.
                if (c.assets) {
                    if (auto* found = dynamic_cast<SceneTemplate*>(
                            c.assets->FindAsset(path, TypeOf<SceneTemplate>()))) {
                        // An asset without a console at its root is passed over, and the file
                        // search gets its turn.
                        if (auto* console = found->Prototype().GetComponent<GameConsole>()) {
                            *reference = GameConsoleTemplate(console);
                            // Kept for writing. _file stays empty, since this template was found
                            // among the assets rather than parsed here.
                            reference->_assetPath = path;
                            return;
                        }
                    }
                }
                try {
                    *reference = GameConsoleTemplate::FromFile(path, c.source);
                } catch (const ContentError& error) {
                    // FromFile throws before anything is assigned, so the reference stays empty
                    // while the failure is reported to the read context.
                    c.Fail(error.what());
                }
                return;
            }
            detail::ReadRef(j, c, TypeOf<GameConsole>(), [reference](Object* object) {
                // A null reference is accepted and leaves this one empty; an object of another
                // type is answered with false.
                if (!object) return true;
                auto* console = dynamic_cast<GameConsole*>(object);
                if (!console) return false;
                *reference = GameConsoleTemplate(console);
                return true;
            });
        };
        o.write = [](const void* v, Json& j, const WriteContext& c) {
            const auto* reference = static_cast<const GameConsoleTemplate*>(v);
            // The path takes precedence, so a console from a template file is written as its asset
            // and not as a reference to a prototype's object.
            if (!reference->AssetPath().empty())
                j = Json{{"asset", reference->AssetPath()}};
            else
                detail::WriteRef(reference->Get(), j, c);
        };
        o.copy = [](void* t, const void* s, const CopyContext& c) {
            const auto* source = static_cast<const GameConsoleTemplate*>(s);
            auto* target = static_cast<GameConsoleTemplate*>(t);
            *target = *source;
            // The copy shares _file and _assetPath with its source; only the console pointer is
            // remapped. Should the remapped object not be a GameConsole, the cast leaves the copy
            // empty.
            if (GameConsole* console = source->Get()) {
                target->_console = dynamic_cast<GameConsole*>(c.Remap(console));
            }
        };
        return o;
    }();
    return ops;
}

}  // namespace Engine
