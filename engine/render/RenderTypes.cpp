/*
 * Puts four picture types into the TypeRegistry and passes Material, which describes its fields,
 * to RegisterSerializable instead.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

void RegisterRenderTypes() {
    TypeRegistry::Register<TextureBase>();
    TypeRegistry::Register<Texture>();
    TypeRegistry::Register<RenderTexture>();
    TypeRegistry::Register<Sprite>();
    RegisterSerializable<Material>();
}

}  // namespace Engine
