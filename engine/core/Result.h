#pragma once
// The outcome of a call that can fail for reasons outside the program (a file,
// the disk, bad bytes): either the value or the text of what went wrong, which
// names the thing and the reason. Every fallible I/O call returns one:
//   Result<std::string> text = FileSystem::ReadAllText(path);
//   if (!text) return Failure("Cannot load settings: " + text.Error());
//   Use(*text);
// Result<void> carries no value: `return {};` is success.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Error.h"

namespace Engine {

// What went wrong; converts to a failed Result of any type.
struct Failure {
    explicit Failure(std::string message) : text(std::move(message)) {}
    std::string text;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}                 // NOLINT: a value is a success
    Result(Failure failure) : _error(std::move(failure.text)) {}  // NOLINT

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Reading the value of a failure is a programmer mistake.
    T& Value() & {
        ENGINE_ASSERT(Ok(), "the value of a failed result was read");
        return *_value;
    }
    const T& Value() const& {
        ENGINE_ASSERT(Ok(), "the value of a failed result was read");
        return *_value;
    }
    T&& Value() && {
        ENGINE_ASSERT(Ok(), "the value of a failed result was read");
        return std::move(*_value);
    }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    template <class U>
    T ValueOr(U&& fallback) const& {
        return Ok() ? *_value : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    T ValueOr(U&& fallback) && {
        return Ok() ? std::move(*_value) : static_cast<T>(std::forward<U>(fallback));
    }

    // Empty for a success.
    const std::string& Error() const { return _error; }

    // A success holding `value`; a failure never equals a value.
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Result>) friend bool operator==(const Result& result,
                                                                                     const U& value) {
        return result.Ok() && *result._value == value;
    }

private:
    std::optional<T> _value;
    std::string _error;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _ok(false), _error(std::move(failure.text)) {}  // NOLINT

    bool Ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    // Empty for a success.
    const std::string& Error() const { return _error; }

private:
    bool _ok = true;
    std::string _error;
};

}  // namespace Engine
