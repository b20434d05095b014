// The preferences file is the one file the program both reads and writes back;
// whatever it holds, loading must not crash, and what was loaded must survive
// a save and a second load unchanged in number.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/PreferencesStore.h"

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    folder = base / ("planets-prefs-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = folder / Engine::PreferencesStore::FILE_NAME;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    size_t loaded = 0;
    {
        Engine::PreferencesStore store(file);
        loaded = store.Count();
        Fuzz::Require(store.Save(), "the store saves into a writable folder");
    }
    Engine::PreferencesStore again(file);
    Fuzz::Require(again.Count() == loaded, "what was loaded and saved loads again");
    return 0;
}
