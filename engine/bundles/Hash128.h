#pragma once
// The 128-bit content hash of a bundle (the MD5 of its archive), as the manifest
// lists it and the device cache keys it. All zero means "no hash known".
//   Hash128 hash = Hash128::Of(bytes);  hash.ToString() == "9e107d9d372bb6826bd81d3542a419d6"
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Hash128 {
public:
    Hash128() = default;
    explicit Hash128(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    static Hash128 Of(std::span<const uint8_t> data);
    // 32 hexadecimal digits (either case); nullopt for anything else.
    static std::optional<Hash128> Parse(std::string_view text);

    bool IsValid() const;
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;
    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }

    bool operator==(const Hash128&) const = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

}  // namespace Engine
