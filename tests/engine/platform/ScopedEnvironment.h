/*
 * Keeps the original value of every variable a test touches in a map, and the destructor writes
 * that map back.
 */
#pragma once
// Sets or clears environment variables for one test and puts the old values
// back afterwards.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace PlatformTests {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    // A copy would restore the same variables a second time, at another moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    // nullopt clears the variable.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Only the first Set of a name records it; a later one would save the test's own value as
        // the original.
        if (!_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    // nullopt marks a variable that did not exist, which is unset again and not left empty.
    std::map<std::string, std::optional<std::string>> _saved;
};

}  // namespace PlatformTests
