#include "tools/content/CopyStep.h"

#include "engine/platform/FileSystem.h"

namespace Tools {

std::string CopyStep::Run(const ContentSource& source, std::vector<ContentEntry>& entries) {
    std::string error;
    auto bytes = Engine::FileSystem::ReadAllBytes(source.path, &error);
    if (!bytes) return error;
    entries.push_back({source.relativeName, std::move(*bytes)});
    return {};
}

}  // namespace Tools
