#include "engine/core/JsonReader.h"

#include "engine/core/Text.h"

namespace Engine {

std::string JsonReader::FirstTooDeep(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    size_t line = 1;
    size_t lineStart = 0;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (inString) {
            if (c == '\\') {
                ++at;
            } else if (c == '"' || c == '\n') {
                // A newline ends an unterminated string; the parser reports it.
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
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
            case '\n':
                ++line;
                lineStart = at + 1;
                break;
            default:
                break;
        }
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
