#pragma once
// Rules for bundle and entry names, which come from archives and servers and so
// are untrusted: a name must stay inside its folder when it becomes a path.
//   if (!BundleName::IsSafe(name, &why)) refuse(why);
#include <string>
#include <string_view>

namespace Engine {

class BundleName {
public:
    // Refuses the empty name, absolute names, "." or ".." segments, empty
    // segments, backslashes and NUL bytes; says why in `why` when given.
    static bool IsSafe(std::string_view name, std::string* why = nullptr);
    // A safe name written only with a-z, 0-9 and "._/-": what the content
    // builder accepts for a bundle folder.
    static bool IsCanonical(std::string_view name, std::string* why = nullptr);
};

}  // namespace Engine
