/*
 * Converts curves and gradients between their JSON form and the engine objects. Each `Get` hands
 * out one shared table of read, write and copy functions on untyped pointers, so the caller must
 * pass a pointer to the matching type. A read gathers everything into locals, gives the keys to
 * the object's own `SetKeys`, which may reject them, and sets the modes last. A write produces the
 * long object form, whichever form was read.
 */
#include "engine/anim/CurveValues.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Adds one key per JSON element in the written order, so an index means the same key in both lists
// during the second pass. That pass waits until all keys are in, because a slope needs the
// following key as well as the previous one.
void ReadKeys(std::vector<Keyframe>& keys, const Json& json, ReadContext& context) {
    if (!json.is_array()) detail::FailKind(context, "a list of keys", json);
    keys.clear();
    for (size_t i = 0; i < json.size(); ++i) {
        FieldScope scope(context, i);
        const Json& key = json[i];
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            detail::FailKind(context, "a key [time, value] or [time, value, inTangent, outTangent]", key);
        }
        float parts[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < key.size(); ++k) ValueOps<float>::Get().read(&parts[k], key[k], context);
        keys.emplace_back(parts[0], parts[1], parts[2], parts[3]);
    }
    // Two-number keys: tangents along the straight line to the neighbours.
    for (size_t i = 0; i < json.size(); ++i) {
        // Four-number keys keep their authored tangents, though they still serve as neighbours.
        // For [0, 0], [1, 2], [3, 2] the middle key gets 2 coming in and 0 going out, the first
        // gets 2 on both sides and the last 0 on both.
        if (json[i].size() != 2) continue;
        auto slope = [&](size_t a, size_t b) {
            float dt = keys[b].time - keys[a].time;
            // Two keys at the same time would divide by zero, so their slope counts as flat.
            return dt != 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
        };
        if (i > 0) keys[i].inTangent = slope(i - 1, i);
        if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
        // An end key has one neighbour, so its open side copies the side just computed above; a
        // lone key keeps 0 on both.
        if (i == 0 && keys.size() > 1) keys[i].inTangent = keys[i].outTangent;
        if (i + 1 == keys.size() && i > 0) keys[i].outTangent = keys[i].inTangent;
    }
}

}  // namespace

const ValueOpsBase& ValueOps<AnimationCurve>::Get() {
    static const ValueOpsBase ops = [] {
        ValueOpsBase o;
        o.kind = "AnimationCurve";
        o.read = [](void* v, const Json& j, ReadContext& c) {
            auto& curve = *static_cast<AnimationCurve*>(v);
            std::vector<Keyframe> keys;
            // What the content leaves out takes these defaults, not what the curve held before.
            // The bare list form cannot name wrap modes, so it clamps at both ends.
            WrapMode pre = WrapMode::Clamp, post = WrapMode::Clamp;
            if (j.is_array()) {
                ReadKeys(keys, j, c);
            } else if (j.is_object()) {
                for (auto it = j.begin(); it != j.end(); ++it) {
                    FieldScope scope(c, it.key());
                    if (it.key() == "keys")
                        ReadKeys(keys, it.value(), c);
                    else if (it.key() == "preWrap")
                        ValueOps<WrapMode>::Get().read(&pre, it.value(), c);
                    else if (it.key() == "postWrap")
                        ValueOps<WrapMode>::Get().read(&post, it.value(), c);
                    else
                        c.Fail("unknown curve key");
                }
            } else {
                detail::FailKind(c, "a curve", j);
            }
            try {
                curve.SetKeys(std::move(keys));
            } catch (const Error& error) {
                c.Fail(error.what());
            }
            curve.SetPreWrapMode(pre);
            curve.SetPostWrapMode(post);
        };
        o.write = [](const void* v, Json& j, const WriteContext&) {
            const auto& curve = *static_cast<const AnimationCurve*>(v);
            Json keys = Json::array();
            for (const Keyframe& key : curve.Keys()) {
                // All four parts are written, so a key authored with two comes back with its
                // computed tangents. JSON has no number for infinity and the library would dump
                // null, hence the string.
                keys.push_back({key.time, key.value,
                                std::isinf(key.inTangent) ? Json("Infinity") : Json(key.inTangent),
                                std::isinf(key.outTangent) ? Json("Infinity") : Json(key.outTangent)});
            }
            j = Json{{"keys", keys},
                     {"preWrap", std::string(EnumName(curve.PreWrapMode()))},
                     {"postWrap", std::string(EnumName(curve.PostWrapMode()))}};
        };
        o.copy = [](void* t, const void* s, const CopyContext&) {
            *static_cast<AnimationCurve*>(t) = *static_cast<const AnimationCurve*>(s);
        };
        return o;
    }();
    return ops;
}

const ValueOpsBase& ValueOps<Gradient>::Get() {
    static const ValueOpsBase ops = [] {
        ValueOpsBase o;
        o.kind = "Gradient";
        o.read = [](void* v, const Json& j, ReadContext& c) {
            if (!j.is_object()) detail::FailKind(c, "a gradient", j);
            auto& gradient = *static_cast<Gradient*>(v);
            std::vector<GradientColorKey> colors;
            std::vector<GradientAlphaKey> alphas;
            // Members may come in any order, since nothing is applied until the loop ends. A
            // missing `colors` or `alphas` passes on an empty set.
            GradientMode mode = GradientMode::Blend;
            for (auto it = j.begin(); it != j.end(); ++it) {
                FieldScope scope(c, it.key());
                const Json& value = it.value();
                if (it.key() == "mode") {
                    ValueOps<GradientMode>::Get().read(&mode, value, c);
                } else if (it.key() == "colors" || it.key() == "alphas") {
                    if (!value.is_array()) detail::FailKind(c, "a list of keys", value);
                    bool isColor = it.key() == "colors";
                    for (size_t i = 0; i < value.size(); ++i) {
                        FieldScope item(c, i);
                        const Json& key = value[i];
                        // Both members are checked first because `key` is const, and the library's
                        // const `operator[]` is undefined for a missing name. Further members of
                        // an entry are not looked at, whereas an unknown member of the gradient
                        // itself fails.
                        if (!key.is_object() || !key.contains("time") ||
                            !key.contains(isColor ? "color" : "alpha")) {
                            detail::FailKind(
                                c, isColor ? "{\"color\": …, \"time\": t}" : "{\"alpha\": a, \"time\": t}",
                                key);
                        }
                        float time = 0;
                        ValueOps<float>::Get().read(&time, key["time"], c);
                        if (isColor) {
                            GradientColorKey entry;
                            ValueOps<Color>::Get().read(&entry.color, key["color"], c);
                            entry.time = time;
                            colors.push_back(entry);
                        } else {
                            GradientAlphaKey entry;
                            ValueOps<float>::Get().read(&entry.alpha, key["alpha"], c);
                            entry.time = time;
                            alphas.push_back(entry);
                        }
                    }
                } else {
                    c.Fail("unknown gradient key");
                }
            }
            // The key limit and the not-a-number check live in the gradient; their errors are
            // reported through the read context like other malformed content.
            try {
                gradient.SetKeys(std::move(colors), std::move(alphas));
            } catch (const Error& error) {
                c.Fail(error.what());
            }
            gradient.SetMode(mode);
        };
        o.write = [](const void* v, Json& j, const WriteContext& context) {
            const auto& gradient = *static_cast<const Gradient*>(v);
            Json colors = Json::array(), alphas = Json::array();
            for (const auto& key : gradient.ColorKeys()) {
                Json color;
                ValueOps<Color>::Get().write(&key.color, color, context);
                colors.push_back({{"color", std::move(color)}, {"time", key.time}});
            }
            for (const auto& key : gradient.AlphaKeys())
                alphas.push_back({{"alpha", key.alpha}, {"time", key.time}});
            j = Json{
                {"colors", colors}, {"alphas", alphas}, {"mode", std::string(EnumName(gradient.Mode()))}};
        };
        // A gradient holds just keys and a mode, so plain assignment copies it in full without the
        // context.
        o.copy = [](void* t, const void* s, const CopyContext&) {
            *static_cast<Gradient*>(t) = *static_cast<const Gradient*>(s);
        };
        return o;
    }();
    return ops;
}

}  // namespace Engine
