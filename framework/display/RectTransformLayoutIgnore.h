#pragma once
// Keeps its node out of the layout on the parent node: a badge or a backdrop
// among the children of a stack keeps the place it was given.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Framework::Display {

class RectTransformLayoutIgnore : public Engine::Component {
    ENGINE_TYPE(RectTransformLayoutIgnore, Engine::Component)
protected:
    void Awake() override;
};

}  // namespace Framework::Display
