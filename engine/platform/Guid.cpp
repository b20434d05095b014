/*
 * Converts between 16 bytes and hyphenated hexadecimal text, and fills the bytes at random for a
 * new identifier.
 */
#include "engine/platform/Guid.h"

#include <algorithm>

#include "engine/platform/Crypto.h"

namespace Engine {

namespace {

// Positions of the hyphens in the 8-4-4-4-12 text form.
bool IsHyphenPosition(size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Guid Guid::NewGuid() {
    std::array<uint8_t, 16> bytes;
    Crypto::FillRandom(bytes);
    // Keeps the low four bits and forces the high four: a random 0xb7 becomes 0x47, so the third
    // text group starts with 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    // Only the top two bits are forced: 0xff becomes 0xbf, so the fourth group starts with 8, 9, a
    // or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // variant 10xx: RFC 4122
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    size_t nibble = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int value = HexValue(text[i]);
        if (value < 0) return std::nullopt;
        // An even nibble fills the high half and an odd one the low half: "3f" gives 0x30, then
        // 0x3f. The OR needs the zeroed array. Four of the 36 characters are hyphens, so nibble /
        // 2 stays below 16.
        bytes[nibble / 2] = static_cast<uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? value << 4 : value));
        ++nibble;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    std::string hex = Crypto::ToHex(_bytes);
    std::string text;
    text.reserve(36);
    text.append(hex, 0, 8).append(1, '-');
    text.append(hex, 8, 4).append(1, '-');
    text.append(hex, 12, 4).append(1, '-');
    text.append(hex, 16, 4).append(1, '-');
    text.append(hex, 20, 12);
    return text;
}

bool Guid::IsEmpty() const {
    return std::all_of(_bytes.begin(), _bytes.end(), [](uint8_t b) { return b == 0; });
}

}  // namespace Engine
