#pragma once
// Random identifiers (RFC 4122 version 4), e.g. the analytics user id kept in
// the preferences: Guid::NewGuid().ToString() gives
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Guid {
public:
    Guid() = default;  // all zero
    explicit Guid(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    static Guid NewGuid();
    // Reads the 36-character hyphenated form in either case; nullopt otherwise.
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    const std::array<uint8_t, 16>& Data() const { return _bytes; }
    bool IsEmpty() const;

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

}  // namespace Engine
