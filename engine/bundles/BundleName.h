#pragma once
// Rules for bundle and entry names, which come from archives and servers and so
// are untrusted: a name must stay inside its folder when it becomes a path.
//   if (Result<void> safe = BundleName::IsSafe(name); !safe) refuse(safe.Error());
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

class BundleName {
public:
    // Refuses the empty name, absolute names, "." or ".." segments, empty
    // segments, backslashes and NUL bytes, saying why.
    static Result<void> IsSafe(std::string_view name);
    // A safe name written only with a-z, 0-9 and "._/-": what the content
    // builder accepts for a bundle folder.
    static Result<void> IsCanonical(std::string_view name);
};

}  // namespace Engine
