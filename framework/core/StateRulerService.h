#pragma once
// Named integer counters that services register ("LEVELS_COMPLETED",
// "TIMES_RATED", …) and the evaluation of rule texts over them, so that scene
// content can decide without code when to show something:
//   Locator::Get<StateRulerService>()->AddEvaluation("TIMES_RATED", [this] { return _model->TimesRated; });
//   bool show = ruler->Evaluate("LEVELS_COMPLETED >= 3 && TIMES_RATED == 0");
// A rule is clauses joined by " && "; a clause is a name, a comparer and a
// decimal integer separated by single blanks. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Error.h"
#include "engine/core/SharedObject.h"

namespace Framework {

// A rule clause that is not well formed: a malformed number, or fewer than three parts.
class RuleFormatError : public Engine::ArgumentError {
public:
    using Engine::ArgumentError::ArgumentError;
};

class StateRulerService : public Engine::SharedObject {
    ENGINE_TYPE(StateRulerService, Engine::SharedObject)

public:
    using EvaluationFunction = std::function<int32_t()>;

    static constexpr std::string_view COMPARER_LESS = "<";
    static constexpr std::string_view COMPARER_LESS_OR_EQUAL = "<=";
    static constexpr std::string_view COMPARER_HIGHER = ">";
    static constexpr std::string_view COMPARER_HIGHER_OR_EQUAL = ">=";
    static constexpr std::string_view COMPARER_EQUAL = "==";
    static constexpr std::string_view COMPARER_NOT_EQUAL = "!=";

    // Stores the function under the name (exact match), replacing an earlier one.
    void AddEvaluation(std::string_view key, EvaluationFunction function);
    bool HasEvaluation(std::string_view key) const { return _evaluationFunctions.contains(key); }

    // True when every clause holds; clauses are checked in order and the first
    // that does not hold ends the evaluation (later ones are not looked at).
    // Throws Engine::KeyNotFoundError "Wrong Function Name: " + name for an
    // unknown counter, Engine::ArgumentError "Wrong Comparer: " + comparer for
    // an unknown comparer, and RuleFormatError for a malformed clause.
    bool Evaluate(std::string_view rule) const;

private:
    bool EvaluateClause(std::string_view clause) const;

    std::map<std::string, EvaluationFunction, std::less<>> _evaluationFunctions;
};

}  // namespace Framework
