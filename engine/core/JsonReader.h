#pragma once
// The one way outside JSON text (templates, data assets, preferences, cache
// entries, manifests, records) becomes a value. Nesting beyond a fixed depth is
// refused before any value is built: reading, copying, destroying or printing a
// value recurses once a level, so a value 100 000 levels deep would overflow
// the stack wherever it went next. Errors name the source and quote at most a
// short excerpt of the text.
//   Result<nlohmann::json> document = JsonReader::Parse(text, path.string());
//   if (!document) return Failure(document.Error());
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

class JsonReader {
public:
    struct Limits {
        // Arrays and objects inside one another; the outermost one is level 1.
        size_t maxDepth = 256;
    };

    // `source` names the text in errors (a path, "the response of …").
    static Result<nlohmann::json> Parse(std::string_view text, std::string_view source, Limits limits);
    static Result<nlohmann::json> Parse(std::string_view text, std::string_view source) {
        return Parse(text, source, Limits{});
    }

    // Where the nesting of `text` first goes past `maxDepth`, as "line L, column C";
    // empty when it never does. Brackets inside strings do not count.
    static std::string FirstTooDeep(std::string_view text, size_t maxDepth);
};

}  // namespace Engine
