#pragma once
// Told once its authored field values are in place: after a template or data
// asset was read (references of the tree resolved) and after a clone was
// copied, always before Awake. A component whose published names depend on
// its fields (the kind of a repository, say) sets them up here:
//   class RepoBinder : public Component, public IAfterRead {
//       ENGINE_TYPE(RepoBinder, Component, IAfterRead)
//       void OnAfterRead() override { Publish(_repo->Kind()); }
//   };
#include "engine/core/TypeInfo.h"

namespace Engine {

class Node;

class IAfterRead {
    ENGINE_INTERFACE(IAfterRead)
public:
    virtual ~IAfterRead() = default;
    virtual void OnAfterRead() = 0;
};

// Calls OnAfterRead on every component of the tree that implements it, the
// node's own components before its children's.
void NotifyAfterRead(Node& root);

}  // namespace Engine
