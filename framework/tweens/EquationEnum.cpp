/*
 * Searches EQUATION_NAMES in either direction with a linear scan, so that table alone decides
 * which names and numbers count as equations.
 */
#include "framework/tweens/EquationEnum.h"

#include <algorithm>

namespace Framework::Tweens {

std::string_view EquationName(EquationEnum equation) {
    auto entry = std::find_if(EQUATION_NAMES.begin(), EQUATION_NAMES.end(),
                              [equation](const auto& named) { return named.second == equation; });
    return entry == EQUATION_NAMES.end() ? std::string_view() : entry->first;
}

std::optional<EquationEnum> EquationFromName(std::string_view name) {
    auto entry = std::find_if(EQUATION_NAMES.begin(), EQUATION_NAMES.end(),
                              [name](const auto& named) { return named.first == name; });
    if (entry == EQUATION_NAMES.end()) return std::nullopt;
    return entry->second;
}

// The enum has a fixed underlying type, so casting any int32_t is defined and the check can follow
// the cast: 31 gives Custom, 32 has no entry and gives nullopt.
std::optional<EquationEnum> EquationFromValue(int32_t value) {
    auto equation = static_cast<EquationEnum>(value);
    if (EquationName(equation).empty()) return std::nullopt;
    return equation;
}

}  // namespace Framework::Tweens
