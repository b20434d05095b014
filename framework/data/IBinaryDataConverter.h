#pragma once
// A record that converts itself to and from the compact binary format. One
// routine serves both directions: with no bytes the record writes itself and
// returns its bytes; with bytes it reads itself from them, starting at `pos`.
// Record types need a default constructor (GetT makes a new one to read into).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Framework::Data {

using Bytes = std::vector<std::uint8_t>;
// std::nullopt asks the record to write itself; bytes ask it to read itself.
using BytesInput = std::optional<std::span<const std::uint8_t>>;

class IBinaryDataConverter {
public:
    virtual ~IBinaryDataConverter() = default;
    virtual Bytes Binary(BytesInput bytes, int pos) = 0;
};

}  // namespace Framework::Data
