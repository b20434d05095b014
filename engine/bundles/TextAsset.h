#pragma once
// A bundle entry that is neither a template, a data asset, a picture nor a sound:
// its bytes as they are, readable as UTF-8 text (manifests, dictionaries, notes).
//   if (auto* text = bundle.LoadAsset<TextAsset>("greeting.txt")) Show(text->Text());
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class TextAsset : public Object {
    ENGINE_TYPE(TextAsset, Object)

public:
    TextAsset() = default;
    TextAsset(std::string_view name, std::vector<uint8_t> bytes);

    std::string Text() const { return std::string(_bytes.begin(), _bytes.end()); }
    std::span<const uint8_t> Bytes() const { return _bytes; }

private:
    std::vector<uint8_t> _bytes;
};

}  // namespace Engine
