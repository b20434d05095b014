#pragma once
// A data asset (settings, repositories, animation clips): an object of a
// registered type with field values, written
// {"format": 1, "asset": {"type": …, "fields": {…}}}.
// Types that are assets include this header alone; reading one goes through
// the template reader (SceneTemplate.cpp), which holds the definitions.
//   auto settings = DataAsset::Parse(text, "settings.json");
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/serialize/SerializeContext.h"

namespace Engine {

class DataAsset : public Object {
    ENGINE_TYPE(DataAsset, Object)
public:
    static std::unique_ptr<DataAsset> Parse(std::string_view text, std::string_view source,
                                            AssetResolver* assets = nullptr);
    static std::unique_ptr<DataAsset> FromJson(const Json& document, std::string_view source,
                                               AssetResolver* assets = nullptr);
};

}  // namespace Engine
