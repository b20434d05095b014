/*
 * Fills the type registry with what content can name. The core scene and asset types and two
 * content records are registered directly, then each engine module adds its own through one call.
 */
#include "engine/app/EngineTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/UiSystem.h"
#include "engine/widgets/WidgetTypes.h"

namespace Engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Node>();
    TypeRegistry::Register<Component>();
    TypeRegistry::Register<SceneTemplate>();
    TypeRegistry::Register<DataAsset>();
    // These two go through RegisterSerializable rather than the TypeRegistry::Register used above.
    RegisterSerializable<ContentCall>();
    RegisterSerializable<ContentEvent>();
    RegisterAnimationTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterWidgetTypes();
    RegisterEffectsTypes();
}

}  // namespace Engine
