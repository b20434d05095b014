/*
 * Runs the calls that content authors by name: it finds the method in the table of the target's
 * class, checks the authored arguments and hands them to the typed call. ContentEvent::Invoke goes
 * through its list in order, and each ContentCall::Invoke gets its method from MethodTable::Of and
 * Find. A class must be registered before its methods can be called, because the table is reached
 * through its TypeInfo. The value operations for Variant at the end decide which JSON values an
 * authored argument may hold.
 */
#include "engine/serialize/MethodTable.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace Engine {

const MethodTable::Method* MethodTable::Find(std::string_view name) const {
    for (const Method& method : _methods) {
        if (method.name == name) return &method;
    }
    return nullptr;
}

void MethodTable::AddMethod(Method method) {
    // Base methods are added before derived ones, so a redeclared name overwrites the base's whole
    // entry, upcast and call included, and Find meets one entry per name. Adding may move the
    // storage, so a pointer from an earlier Find must not be used afterwards.
    for (Method& existing : _methods) {
        if (existing.name == method.name) {
            existing = std::move(method);
            return;
        }
    }
    _methods.push_back(std::move(method));
}

namespace detail {
void ThrowArgumentCount(size_t expected, size_t given) {
    throw TypeError("takes " + std::to_string(expected) + " argument" + (expected == 1 ? "" : "s") +
                    ", given " + std::to_string(given));
}
}  // namespace detail

void ContentCall::DescribeFields(Fields<ContentCall>& fields) {
    fields.Add<&ContentCall::_target>("target")
        .Add<&ContentCall::_method>("method")
        .Add<&ContentCall::_argument>("argument")
        .Add<&ContentCall::_arguments>("arguments");
}

void ContentCall::Invoke() const {
    Object* target = _target.Get();
    // Comes before the lookup, so a call without a target stays silent even when its method name
    // is unknown.
    if (!target) return;
    const MethodTable* table = MethodTable::Of(target->GetType());
    const MethodTable::Method* method = table ? table->Find(_method) : nullptr;
    if (!method) {
        throw ArgumentError("Wrong Function Name: " + _method + " on " +
                            std::string(target->GetType().Name()));
    }
    if (!_arguments.empty() && !_argument.IsNull()) {
        throw ArgumentError("Method " + _method + " is given both an argument and a list of arguments");
    }
    if (method->argument == nullptr && !_argument.IsNull()) {
        throw ArgumentError("Method " + _method + " takes no argument");
    }
    try {
        // With two or more parameters the list is passed even when it is empty, so that the count
        // check reports it: two parameters and no list give "takes 2 arguments, given 0".
        if (!_arguments.empty() || method->parameters.size() > 1) {
            method->Call(target, std::span<const Variant>(_arguments));
        } else {
            method->Call(target, _argument);
        }
    } catch (const TypeError& error) {
        throw ArgumentError("Method " + _method + ": " + error.what());
    }
}

void ContentEvent::DescribeFields(Fields<ContentEvent>& fields) {
    fields.Add<&ContentEvent::_calls>("calls");
}

void ContentEvent::Invoke() const {
    // A call may change the list (it may destroy its owner): work on a copy.
    std::vector<ContentCall> calls = _calls;
    // An exception from one call leaves the later ones unmade.
    for (const ContentCall& call : calls) call.Invoke();
}

const ValueOpsBase& ValueOps<Variant>::Get() {
    static const ValueOpsBase ops = [] {
        ValueOpsBase o;
        o.kind = "scalar";
        o.read = [](void* v, const Json& j, ReadContext& c) {
            Variant& value = *static_cast<Variant*>(v);
            if (j.is_null())
                value = Variant();
            else if (j.is_boolean())
                value = Variant(j.get<bool>());
            else if (j.is_number_integer()) {
                // The narrower type is used whenever the number fits: 2147483647 is kept as
                // int32_t, 2147483648 as int64_t.
                int64_t number = j.get<int64_t>();
                if (number >= INT32_MIN && number <= INT32_MAX)
                    value = Variant(static_cast<int32_t>(number));
                else
                    value = Variant(number);
            } else if (j.is_number_float())
                value = Variant(j.get<float>());
            else if (j.is_string())
                value = Variant(j.get<std::string>());
            else
                detail::FailKind(c, "null, a boolean, a number or a text", j);
        };
        o.write = [](const void* v, Json& j, const WriteContext&) {
            const Variant& value = *static_cast<const Variant*>(v);
            if (value.IsNull())
                j = nullptr;
            else if (value.Is<bool>())
                j = value.As<bool>();
            else if (value.Is<int32_t>() || value.Is<int64_t>())
                j = value.As<int64_t>();
            else if (value.Is<float>() || value.Is<double>())
                j = value.As<double>();
            else if (value.Is<std::string>())
                j = value.As<std::string>();
            else
                j = value.ToString();
        };
        o.copy = [](void* t, const void* s, const CopyContext&) {
            *static_cast<Variant*>(t) = *static_cast<const Variant*>(s);
        };
        return o;
    }();
    return ops;
}

}  // namespace Engine
