#pragma once
// The errors raised to callers: authoring mistakes (a missing entry, an index
// out of range, an incompatible type) and bad content. Recoverable I/O failures
// are results, not exceptions.
#include <stdexcept>
#include <string>

namespace Engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of the wrong type, or a conversion that is not possible.
class TypeError : public Error {
public:
    using Error::Error;
};

// A lookup by key or name that found nothing.
class KeyNotFoundError : public Error {
public:
    using Error::Error;
};

class IndexOutOfRangeError : public Error {
public:
    using Error::Error;
};

class ArgumentError : public Error {
public:
    using Error::Error;
};

// An operation that is not valid in the object's current state.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

// Malformed or inconsistent content (scene templates, data assets, bundles).
class ContentError : public Error {
public:
    using Error::Error;
};

}  // namespace Engine

// Engine invariants: a programmer mistake inside the engine, never bad input.
#define ENGINE_ASSERT(condition, message)                                                  \
    do {                                                                                   \
        if (!(condition)) ::Engine::AssertFailed(#condition, message, __FILE__, __LINE__); \
    } while (false)

namespace Engine {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}
