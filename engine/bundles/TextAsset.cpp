/*
 * Builds a named asset that takes over the given bytes unchanged.
 */
#include "engine/bundles/TextAsset.h"

namespace Engine {

TextAsset::TextAsset(std::string_view name, std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {
    SetName(name);
}

}  // namespace Engine
