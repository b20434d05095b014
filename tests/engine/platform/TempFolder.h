#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Crypto.h"

namespace PlatformTests {

class TempFolder {
public:
    TempFolder() {
        _path =
            std::filesystem::temp_directory_path() / ("platform-test-" + std::to_string(::getpid()) + "-" +
                                                      Engine::Crypto::ToHex(Engine::Crypto::RandomBytes(6)));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code code;
        // Tests may leave read-only folders behind; make them removable again.
        for (auto it = std::filesystem::recursive_directory_iterator(_path, code);
             !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, code);
        }
        std::filesystem::remove_all(_path, code);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace PlatformTests
