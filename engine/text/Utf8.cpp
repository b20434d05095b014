/*
 * Converts between UTF-8 bytes and code points, putting U+FFFD where the input is not valid
 * instead of reporting an error. Decoding classifies a lead byte to get the sequence length and
 * the range allowed for the second byte, then folds in six bits from each continuation byte.
 * Encoding appends one code point at a time through a routine that callers can also use to build a
 * string piecemeal. No state is kept between calls.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace Engine::Utf8 {

namespace {

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The valid range of the second byte depends on the lead byte: this is what
// rules out overlong forms, surrogates and values past U+10FFFF without
// decoding first. A sequence that breaks off counts as one replaced unit
// covering the bytes read so far (the "maximal subpart" rule).
struct LeadInfo {
    int length;
    uint8_t secondMin;
    uint8_t secondMax;
};

LeadInfo Lead(uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte >= 0xE1 && byte <= 0xEC) return {3, 0x80, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xEE && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    // Length 0 marks bytes that can start no sequence: 0x80 to 0xC1 and 0xF5 to 0xFF.
    return {0, 0, 0};
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string result;
    // Each pass consumes at least one byte and adds one code point, so this is an upper bound.
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte < 0x80) {
            result.push_back(byte);
            ++i;
            continue;
        }
        const LeadInfo lead = Lead(byte);
        if (lead.length == 0) {
            result.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        // The shift keeps the payload bits of the lead, four of them for length 3. For E2 82 AC
        // the code goes 0x2, 0x82, 0x20AC.
        char32_t code = byte & (0xFF >> (lead.length + 1));
        size_t read = 1;
        bool valid = true;
        for (; read < static_cast<size_t>(lead.length); ++read) {
            if (i + read >= text.size()) {
                valid = false;
                break;
            }
            const auto next = static_cast<uint8_t>(text[i + read]);
            const bool inRange =
                read == 1 ? (next >= lead.secondMin && next <= lead.secondMax) : IsContinuation(next);
            if (!inRange) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        result.push_back(valid ? code : REPLACEMENT_CHARACTER);
        // Only accepted bytes are counted, so the byte that broke a sequence is looked at again as
        // a possible lead: E2 82 41 gives U+FFFD and then 'A'.
        i += read;
    }
    return result;
}

void Append(std::string& out, char32_t code) {
    // Replaced before the length is chosen, so 0x110000 takes the three-byte branch as U+FFFD.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = REPLACEMENT_CHARACTER;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t code : text) Append(result, code);
    return result;
}

}  // namespace Engine::Utf8
