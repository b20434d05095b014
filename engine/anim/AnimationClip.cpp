/*
 * Turns a clip's curves and events into changes on a node tree. On its first sample a playback
 * resolves each binding to a node or component once, warning about those it cannot match, and
 * later samples only evaluate curves and write values. Its time runs on unwrapped; the wrap mode
 * is applied when sampling and when working out which events were passed. Advance moves the time
 * first, then samples, then fires events, so event methods see the new pose.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CurveValues.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {
// The order is part of the logic: index / 3 selects position, scale or rotation and index % 3 the
// axis. "localScale.y" is 4, giving group 1 and axis 1.
const char* const NODE_PROPERTIES[] = {
    "localPosition.x", "localPosition.y",    "localPosition.z",    "localScale.x",       "localScale.y",
    "localScale.z",    "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z", "active"};

void SetNodeProperty(Node& node, int property, float value) {
    // Handled before the arithmetic, since 9 / 3 would fall into the rotation case. A curve
    // running from 0 to 1 switches the node on just after its value passes one half.
    if (property == 9) {
        node.SetActive(value > 0.5f);
        return;
    }
    int part = property % 3;
    // Changes one axis of the current vector and keeps the other two, so separate curves can drive
    // x, y and z in turn.
    auto set = [&](Vector3 v) {
        (part == 0 ? v.x : part == 1 ? v.y : v.z) = value;
        return v;
    };
    switch (property / 3) {
        case 0:
            node.SetLocalPosition(set(node.LocalPosition()));
            break;
        case 1:
            node.SetLocalScale(set(node.LocalScale()));
            break;
        default:
            node.SetLocalEulerAngles(set(node.LocalEulerAngles()));
            break;
    }
}
}  // namespace

void CurveBinding::DescribeFields(Fields<CurveBinding>& fields) {
    fields.Add<&CurveBinding::path>("path")
        .Add<&CurveBinding::type>("type")
        .Add<&CurveBinding::property>("property")
        .Add<&CurveBinding::curve>("curve");
}

void ClipEvent::DescribeFields(Fields<ClipEvent>& fields) {
    fields.Add<&ClipEvent::time>("time")
        .Add<&ClipEvent::function>("function")
        .Add<&ClipEvent::argument>("argument");
}

void AnimationClip::DescribeFields(Fields<AnimationClip>& fields) {
    fields.Add<&AnimationClip::_length>("_length")
        .Add<&AnimationClip::_wrapMode>("_wrapMode")
        .Add<&AnimationClip::_curves>("_curves")
        .Add<&AnimationClip::_events>("_events");
}

float AnimationClip::Length() const {
    // Zero or a negative value counts as not given. The length is then the latest key or event:
    // curves ending at 1.5 with an event at 2 give 2.
    if (_length > 0) return _length;
    float length = 0;
    for (const CurveBinding& binding : _curves) {
        if (binding.curve.Length() > 0) length = std::max(length, binding.curve.Keys().back().time);
    }
    for (const ClipEvent& event : _events) length = std::max(length, event.time);
    return length;
}

ClipPlayback::ClipPlayback(AnimationClip* clip, Node* root) : _clip(clip), _root(root) {}

void ClipPlayback::SetTime(float time) {
    _time = time;
}

float ClipPlayback::NormalizedTime() const {
    AnimationClip* clip = _clip.Get();
    float length = clip ? clip->Length() : 0;
    // Not wrapped, so a looping clip of length 2 at time 5 reports 2.5. Animator exit times are
    // compared with this value.
    return length > 0 ? _time / length : 0;
}

void ClipPlayback::SetNormalizedTime(float normalized) {
    AnimationClip* clip = _clip.Get();
    _time = clip ? normalized * clip->Length() : 0;
}

void ClipPlayback::Rewind() {
    _time = 0;
    // Below zero means nothing has fired yet, which makes Advance include events at time 0.
    _eventCursor = -1;
}

float ClipPlayback::WrappedTime(float time) const {
    AnimationClip* clip = _clip.Get();
    float length = clip ? clip->Length() : 0;
    if (length <= 0) return 0;
    switch (clip->_wrapMode) {
        case ClipWrapMode::Loop: {
            // The remainder keeps the sign of time, so negatives are shifted up: with length 2,
            // time 5 gives 1 and -0.5 gives 1.5.
            float wrapped = std::fmod(time, length);
            return wrapped < 0 ? wrapped + length : wrapped;
        }
        case ClipWrapMode::PingPong: {
            // A cycle is there and back: with length 2, time 3 lies on the way back and gives 4 -
            // 3 = 1.
            float cycle = std::fmod(time, 2 * length);
            if (cycle < 0) cycle += 2 * length;
            return cycle <= length ? cycle : 2 * length - cycle;
        }
        default:
            return std::clamp(time, 0.0f, length);
    }
}

void ClipPlayback::ResolveBindings() {
    _targets.clear();
    // Set before the early return, so a playback without clip or root is not resolved again on
    // every sample.
    _resolved = true;
    AnimationClip* clip = _clip.Get();
    Node* root = _root.Get();
    if (!clip || !root) return;
    for (const CurveBinding& binding : clip->_curves) {
        Node* node = binding.path.empty() ? root : root->Find(binding.path);
        if (!node) {
            Log::Warning("[Animation] clip {}: no node \"{}\" below {}", clip->Name(), binding.path,
                         root->Path());
            continue;
        }
        Target target;
        // Points into the clip's _curves, so that vector must keep its storage while the targets
        // are in use.
        target.binding = &binding;
        if (binding.type == "Node" || binding.type.empty()) {
            auto* found = std::find(std::begin(NODE_PROPERTIES), std::end(NODE_PROPERTIES), binding.property);
            if (found == std::end(NODE_PROPERTIES)) {
                Log::Warning("[Animation] clip {}: nodes have no property \"{}\"", clip->Name(),
                             binding.property);
                continue;
            }
            target.object = node;
            target.nodeProperty = static_cast<int>(found - std::begin(NODE_PROPERTIES));
        } else {
            const TypeInfo* type = TypeRegistry::Find(binding.type);
            Component* component = type ? node->GetComponent(*type) : nullptr;
            const FieldTable* table = component ? FieldTable::Of(component->GetType()) : nullptr;
            float probe;
            // A trial read whose value is dropped. It proves the property exists as a number, so
            // Sample can write it without further lookups or warnings. An unknown type and an
            // absent component end here too.
            if (!table || !table->GetFloat(component, binding.property, probe)) {
                Log::Warning("[Animation] clip {}: no number property {}.{} on {}", clip->Name(),
                             binding.type, binding.property, node->Path());
                continue;
            }
            target.object = component;
            target.table = table;
            target.property = binding.property;
        }
        _targets.push_back(std::move(target));
    }
}

void ClipPlayback::Sample() {
    if (!_resolved) ResolveBindings();
    float time = WrappedTime(_time);
    for (const Target& target : _targets) {
        Object* object = target.object.Get();
        // The animated object may have been destroyed since the bindings were resolved; the other
        // targets still apply.
        if (!object) continue;
        float value = target.binding->curve.Evaluate(time);
        // An index of 0 or more is stored only together with a Node, which is what makes the cast
        // valid.
        if (target.nodeProperty >= 0) {
            SetNodeProperty(*static_cast<Node*>(object), target.nodeProperty, value);
        } else {
            target.table->SetFloat(object, target.property, value);
        }
    }
}

void ClipPlayback::FireEvents(float from, float to) {
    AnimationClip* clip = _clip.Get();
    Node* root = _root.Get();
    if (!clip || !root || clip->_events.empty()) return;
    // Events fire once for each time they are passed: (from, to], on wrapped time.
    for (const ClipEvent& event : clip->_events) {
        // The open lower end stops an event from firing in two adjoining steps: one at 0.5 fires
        // in (0.4, 0.5] and not in (0.5, 0.6].
        if (!(event.time > from && event.time <= to)) continue;
        bool received = false;
        for (const auto& component : root->Components()) {
            if (!component->IsAlive()) continue;
            const MethodTable* methods = MethodTable::Of(component->GetType());
            const MethodTable::Method* method = methods ? methods->Find(event.function) : nullptr;
            if (!method) continue;
            // Set before the call, so a method that throws still counts as a receiver and is
            // logged only as an exception.
            received = true;
            try {
                method->Call(component.get(), event.argument);
            } catch (const std::exception& error) {
                Log::Exception(error, root->Path() + " animation event " + event.function);
            }
            if (!_clip || !_root) return;  // the event destroyed what plays it
        }
        if (!received) {
            Log::Error("[Animation] event \"{}\" of clip {} has no receiver on {}", event.function,
                       clip->Name(), root->Path());
        }
    }
}

bool ClipPlayback::Advance(float deltaTime) {
    AnimationClip* clip = _clip.Get();
    if (!clip || !_root || !playing) return false;
    float length = clip->Length();
    float previous = _time;
    _time += deltaTime * speed;
    bool finished = clip->_wrapMode == ClipWrapMode::Once && _time >= length;
    // Held exactly at the end, so the final pose is sampled and events at the full length are
    // still reached. The playing flag drops only after they have fired.
    if (finished) _time = length;
    Sample();
    if (length > 0 && (clip->_wrapMode == ClipWrapMode::Loop || clip->_wrapMode == ClipWrapMode::PingPong)) {
        // Walk the passes between the previous and the current time.
        float span = clip->_wrapMode == ClipWrapMode::Loop ? length : 2 * length;
        // Passes are numbered from 0. A loop of length 1 going from 0.9 to 2.2 covers passes 0 to
        // 2, firing (0.9, 1], (0, 1] and (0, 0.2]. An event that stops the clip ends the walk.
        float start = std::floor(previous / span);
        float end = std::floor(_time / span);
        for (float pass = start; pass <= end && playing; ++pass) {
            float from = pass == start ? previous - pass * span : 0;
            float to = pass == end ? _time - pass * span : span;
            if (pass == start && _eventCursor < 0) from = -1;
            if (clip->_wrapMode == ClipWrapMode::Loop) {
                FireEvents(from, to);
            } else {
                FireEvents(from, std::min(to, length));
                if (to > length) FireEvents(-1, 0);  // the way back only passes time 0 at its end
            }
        }
    } else {
        FireEvents(_eventCursor < 0 ? -1 : previous, _time);
    }
    // Only the sign is read elsewhere: from here on the start of the clip counts as passed until
    // Rewind.
    _eventCursor = _time;
    if (finished) playing = false;
    return playing;
}

// Covers the animation components as well as the clip records, so one call makes them all known.
void RegisterAnimationTypes() {
    RegisterSerializable<CurveBinding>();
    RegisterSerializable<ClipEvent>();
    RegisterSerializable<AnimationClip>();
    RegisterComponent<Animation>();
    RegisterComponent<Animator>();
    RegisterComponent<TimelinePlayer>();
}

}  // namespace Engine
