/*
 * Makes a hash from data or from 32 hexadecimal digits, and writes it back as text. Both ways fill
 * the same sixteen bytes in order, so a parsed hash can be compared with a computed one. Text of
 * 32 zeros parses, yet the result is not valid.
 */
#include "engine/bundles/Hash128.h"

#include <algorithm>

#include "engine/platform/Crypto.h"

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Hash128 Hash128::Of(std::span<const uint8_t> data) {
    Engine::Bytes digest = Crypto::Md5(data);
    std::array<uint8_t, 16> bytes{};
    std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    return Hash128(bytes);
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = HexDigit(text[2 * i]);
        int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit of a pair is the high half: "9e" gives 9 * 16 + 14 = 158.
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Hash128(bytes);
}

bool Hash128::IsValid() const {
    return std::any_of(_bytes.begin(), _bytes.end(), [](uint8_t b) { return b != 0; });
}

std::string Hash128::ToString() const {
    return Crypto::ToHex(_bytes);
}

}  // namespace Engine
