#pragma once
// How curves and gradients are written in content:
//   curve:    {"keys": [[time, value, inTangent, outTangent], [time, value]], "preWrap": "Clamp", "postWrap":
//   "Loop"}
//             or just the list of keys; two-number keys get tangents that make straight segments.
//   gradient: {"colors": [{"color": "#FF0000", "time": 0}, …], "alphas": [{"alpha": 1, "time": 0}, …],
//              "mode": "Blend"}
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/serialize/ValueOps.h"

ENGINE_ENUM(Engine::WrapMode, Clamp, Once, Loop, PingPong)
ENGINE_ENUM(Engine::GradientMode, Blend, Fixed)

namespace Engine {

template <>
struct ValueOps<AnimationCurve> {
    static const ValueOpsBase& Get();
};

template <>
struct ValueOps<Gradient> {
    static const ValueOpsBase& Get();
};

}  // namespace Engine
