#pragma once
// Base of objects held by std::shared_ptr that the program reasons about at run
// time: models, lists, services. An untyped value (Variant) carries them as
// std::shared_ptr<SharedObject> and converts back with a checked cast.
#include "engine/core/TypeInfo.h"

namespace Engine {

class SharedObject {
    ENGINE_ROOT_TYPE(SharedObject)
public:
    SharedObject() = default;
    SharedObject(const SharedObject&) = default;
    SharedObject& operator=(const SharedObject&) = default;
    virtual ~SharedObject() = default;
};

}  // namespace Engine
