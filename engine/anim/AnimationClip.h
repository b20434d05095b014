#pragma once
// An animation clip: curves over named properties of a node and its children
// (node placement, or any number field of a component through its field table)
// plus events that call a method by name on the components of the animated
// node. A `ClipPlayback` plays one clip on one node: advancing it samples the
// curves and fires the events whose time it passes.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Variant.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/MethodTable.h"

namespace Engine {

enum class ClipWrapMode { Once = 0, Loop = 1, PingPong = 2, ClampForever = 3 };

// One curve: `path` is the child below the animated node ("" for the node
// itself), `type` a component type name or "Node", `property` a field (with an
// optional part, "_color.a") or, for "Node", localPosition.x/y/z,
// localScale.x/y/z, localEulerAngles.x/y/z or active.
struct CurveBinding {
    ENGINE_RECORD(CurveBinding, void)
    static void DescribeFields(Fields<CurveBinding>& fields);
    std::string path;
    std::string type = "Node";
    std::string property;
    AnimationCurve curve;
};

struct ClipEvent {
    ENGINE_RECORD(ClipEvent, void)
    static void DescribeFields(Fields<ClipEvent>& fields);
    float time = 0;
    std::string function;
    Variant argument;
};

class AnimationClip : public DataAsset {
    ENGINE_TYPE(AnimationClip, DataAsset)
public:
    static void DescribeFields(Fields<AnimationClip>& fields);

    // The authored length, or the last key's time when none was given.
    float Length() const;

    float _length = 0;
    ClipWrapMode _wrapMode = ClipWrapMode::Once;
    std::vector<CurveBinding> _curves;
    std::vector<ClipEvent> _events;
};

// One clip playing on one node.
class ClipPlayback {
public:
    ClipPlayback() = default;
    ClipPlayback(AnimationClip* clip, Node* root);

    AnimationClip* Clip() const { return _clip.Get(); }
    float Time() const { return _time; }
    void SetTime(float time);
    float NormalizedTime() const;
    void SetNormalizedTime(float normalized);
    float speed = 1;
    bool playing = false;

    // Moves time on by `deltaTime × speed`, samples, fires passed events; a
    // Once clip stops at its end. Returns false once it has stopped.
    bool Advance(float deltaTime);
    // Applies the curves at the current time (no events).
    void Sample();
    // Time 0, events from the start fire again.
    void Rewind();

private:
    float WrappedTime(float time) const;
    void FireEvents(float from, float to);
    void ResolveBindings();

    struct Target {
        Ref<Object> object;  // a Node or a Component
        const FieldTable* table = nullptr;
        std::string property;
        int nodeProperty = -1;
        const CurveBinding* binding = nullptr;
    };

    Ref<AnimationClip> _clip;
    Ref<Node> _root;
    float _time = 0;
    float _eventCursor = -1;  // events after this (wrapped) time have not fired in this pass
    std::vector<Target> _targets;
    bool _resolved = false;
};

void RegisterAnimationTypes();

}  // namespace Engine

ENGINE_ENUM(Engine::ClipWrapMode, Once, Loop, PingPong, ClampForever)
