#pragma once
// Start-up's reference to the console's template, and after start-up to the
// console made from it. Content names the template as a scene template file
// of the shipped content, or a node of the same tree that carries a console:
//   "_gameConsole": { "asset": "prefabs/GameConsole.json" }
// A file is read when the referring template is read; a file that is missing
// or has no GameConsole at its root fails that read like any bad reference.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/serialize/ValueOps.h"

namespace Framework::Devtools {

class GameConsole;

class GameConsoleTemplate {
public:
    GameConsoleTemplate() = default;
    GameConsoleTemplate(GameConsole* console);  // NOLINT: reads like a pointer

    GameConsole* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

    // Reads the template file `assetPath` (relative to the content folder)
    // and refers to the console at its root. Throws Engine::ContentError.
    static GameConsoleTemplate FromFile(const std::string& assetPath,
                                        const std::string& referringSource = {});

    // The content path it was read from ("" when set from code).
    const std::string& AssetPath() const { return _assetPath; }

private:
    friend struct Engine::ValueOps<GameConsoleTemplate>;

    Engine::Ref<Engine::Object> _console;
    // A template read from a file lives as long as some reference to it.
    std::shared_ptr<Engine::SceneTemplate> _file;
    std::string _assetPath;
};

}  // namespace Framework::Devtools

namespace Engine {
template <>
struct ValueOps<Framework::Devtools::GameConsoleTemplate> {
    static const ValueOpsBase& Get();
};
}  // namespace Engine
