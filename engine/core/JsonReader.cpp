#include "engine/core/JsonReader.h"

#include <array>
#include <cstdint>

#include "engine/core/Text.h"

namespace Engine {

namespace {

// What each byte means to the depth scan: most bytes mean nothing, and the
// scan runs over every template, record and answer read, so it skips those by
// table rather than testing each against every bracket and quote.
constexpr uint8_t ENDS_STRING_RUN = 1;  // '"', '\\' and newline, inside a string
constexpr uint8_t ENDS_PLAIN_RUN = 2;   // quotes, brackets and newline, outside strings

constexpr std::array<uint8_t, 256> BYTE_CLASSES = [] {
    std::array<uint8_t, 256> classes{};
    for (unsigned char c : {'"', '\\', '\n'}) classes[c] |= ENDS_STRING_RUN;
    for (unsigned char c : {'"', '[', '{', ']', '}', '\n'}) classes[c] |= ENDS_PLAIN_RUN;
    return classes;
}();

}  // namespace

std::string JsonReader::FirstTooDeep(std::string_view text, size_t maxDepth) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t depth = 0;
    size_t line = 1;
    size_t lineStart = 0;
    size_t at = 0;
    while (at < size) {
        while (at < size && !(BYTE_CLASSES[bytes[at]] & ENDS_PLAIN_RUN)) ++at;
        if (at == size) break;
        switch (bytes[at]) {
            case '"':
                // Inside a string until its closing quote; a newline ends an
                // unterminated string (the parser reports it) and is not counted.
                ++at;
                while (at < size) {
                    while (at < size && !(BYTE_CLASSES[bytes[at]] & ENDS_STRING_RUN)) ++at;
                    if (at >= size) break;
                    if (bytes[at] == '\\') {
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                continue;
            case '[':
            case '{':
                if (++depth > maxDepth) {
                    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:  // a newline
                ++line;
                lineStart = at + 1;
                break;
        }
        ++at;
    }
    return {};
}

Result<nlohmann::json> JsonReader::Parse(std::string_view text, std::string_view source, Limits limits) {
    if (std::string where = FirstTooDeep(text, limits.maxDepth); !where.empty()) {
        return Failure(std::string(source) + ": nested deeper than " + std::to_string(limits.maxDepth) +
                       " levels at " + where);
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        // Parse errors quote the last token read, which may be the whole of a huge string;
        // out-of-range errors come from numbers no double holds (1e999).
        return Failure(std::string(source) +
                       ": not a JSON document (malformed JSON: " + Text::Excerpt(error.what(), 160) + ")");
    }
}

}  // namespace Engine
