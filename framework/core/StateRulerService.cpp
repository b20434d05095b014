/*
 * Evaluates rule texts against registered counter functions. Evaluate splits a rule into clauses,
 * and EvaluateClause splits each clause into tokens, looks up the counter, checks the syntax and
 * only then calls the function. A bad clause is therefore reported before its counter is read.
 */
#include "framework/core/StateRulerService.h"

#include <charconv>
#include <string>
#include <vector>

#include "framework/core/StringExtension.h"

namespace Framework {

namespace {

// Decimal text with an optional sign, the whole token, in the 32-bit range.
int32_t ParseRuleInteger(std::string_view token) {
    std::string_view digits = token;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    // from_chars takes a minus but no plus, hence the strip above. It stops at the first character
    // that does not fit, so "3x" fails on `stop`, while 2147483648 fails on `error`.
    auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || digits.front() == '+' || error != std::errc() || stop != end) {
        throw RuleFormatError("Malformed number in rule: \"" + std::string(token) + "\"");
    }
    return value;
}

}  // namespace

void StateRulerService::AddEvaluation(std::string_view key, EvaluationFunction function) {
    // The map's transparent comparer allows a lookup by string_view; a string is built only for a
    // new name.
    auto it = _evaluationFunctions.find(key);
    if (it != _evaluationFunctions.end()) {
        it->second = std::move(function);
    } else {
        _evaluationFunctions.emplace(std::string(key), std::move(function));
    }
}

bool StateRulerService::Evaluate(std::string_view rule) const {
    // An empty rule still yields one empty clause, which goes through the name lookup instead of
    // counting as true.
    for (const std::string& clause : Utils::StringExtension::Split(rule, " && ")) {
        if (!EvaluateClause(clause)) return false;
    }
    return true;
}

bool StateRulerService::EvaluateClause(std::string_view clause) const {
    std::vector<std::string> tokens = Utils::StringExtension::Split(clause, " ");
    // Split returns at least one piece, so the first token exists even for an empty clause.
    const std::string& name = tokens[0];
    auto function = _evaluationFunctions.find(name);
    if (function == _evaluationFunctions.end())
        throw Engine::KeyNotFoundError("Wrong Function Name: " + name);
    // Checked after the name, so an unknown name standing alone is reported as unknown, not as
    // malformed.
    if (tokens.size() < 3) {
        throw RuleFormatError("Malformed rule clause: \"" + std::string(clause) +
                              "\" (expected a name, a comparer and a number)");
    }
    const std::string& comparer = tokens[1];
    int32_t number = ParseRuleInteger(tokens[2]);
    if (comparer != COMPARER_LESS && comparer != COMPARER_LESS_OR_EQUAL && comparer != COMPARER_HIGHER &&
        comparer != COMPARER_HIGHER_OR_EQUAL && comparer != COMPARER_EQUAL &&
        comparer != COMPARER_NOT_EQUAL) {
        throw Engine::ArgumentError("Wrong Comparer: " + comparer);
    }
    // A registered name may have been given no function at all.
    if (!function->second) throw Engine::InvalidOperationError("State rule " + name + " has no function");
    int32_t value = function->second();
    if (comparer == COMPARER_LESS) return value < number;
    if (comparer == COMPARER_LESS_OR_EQUAL) return value <= number;
    if (comparer == COMPARER_HIGHER) return value > number;
    if (comparer == COMPARER_HIGHER_OR_EQUAL) return value >= number;
    if (comparer == COMPARER_EQUAL) return value == number;
    // Only "!=" is left here, because other comparers were refused above.
    return value != number;
}

}  // namespace Framework
