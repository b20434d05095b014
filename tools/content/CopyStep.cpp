/*
 * Reads a claimed source whole and appends it as one entry under its relative name, or returns the
 * read error.
 */
#include "tools/content/CopyStep.h"

#include "engine/platform/FileSystem.h"

namespace Tools {

std::string CopyStep::Run(const ContentSource& source, std::vector<ContentEntry>& entries) {
    auto bytes = Engine::FileSystem::ReadAllBytes(source.path);
    if (!bytes) return bytes.Error();
    entries.push_back({source.relativeName, std::move(*bytes)});
    return {};
}

}  // namespace Tools
