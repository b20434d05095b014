/*
 * Exercises a service that evaluates text rules such as "LEVELS_COMPLETED >= 3" against registered
 * counter functions. A rule is a chain of clauses joined by " && ", each made of a name, a
 * comparer and a whole number separated by single spaces. Clauses are worked through from left to
 * right, and evaluation stops at the first false one. The fixture's counters are plain fields read
 * through lambdas, so a test sets a field and then evaluates. Malformed clauses raise an error
 * whose type tells which part was wrong.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/Locator.h"
#include "framework/core/StateRulerService.h"

namespace {

using namespace Framework;

class StateRulerServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this and not the value, so each evaluation sees the field as it is
        // then.
        ruler.AddEvaluation("LEVELS_COMPLETED", [this] { return levelsCompleted; });
        ruler.AddEvaluation("TIMES_LOADED", [this] {
            // Counting the reads lets a test tell a skipped clause from one that was read and was
            // false.
            ++loadedReads;
            return timesLoaded;
        });
        ruler.AddEvaluation("TIMES_RATED", [this] {
            ++ratedReads;
            return timesRated;
        });
    }

    StateRulerService ruler;
    int32_t levelsCompleted = 0;
    int32_t timesLoaded = 0;
    int32_t timesRated = 0;
    int loadedReads = 0;
    int ratedReads = 0;
};

TEST_F(StateRulerServiceTest, AThresholdRuleReadsTheCurrentCount) {
    levelsCompleted = 2;
    EXPECT_FALSE(ruler.Evaluate("LEVELS_COMPLETED >= 3"));
    levelsCompleted = 3;
    EXPECT_TRUE(ruler.Evaluate("LEVELS_COMPLETED >= 3"));
}

struct ComparerCase {
    const char* comparer;
    int32_t value;
    int32_t number;
    bool holds;
};

class StateRulerComparerTest : public StateRulerServiceTest,
                               public testing::WithParamInterface<ComparerCase> {};

TEST_P(StateRulerComparerTest, ComparesTheCountWithTheNumber) {
    const ComparerCase& c = GetParam();
    levelsCompleted = c.value;
    std::string rule = std::string("LEVELS_COMPLETED ") + c.comparer + " " + std::to_string(c.number);
    EXPECT_EQ(ruler.Evaluate(rule), c.holds) << rule << " with " << c.value;
}

// Each comparer has one holding and one failing case, with equal operands among them to separate
// strict from inclusive comparison; -1 covers a signed number.
INSTANTIATE_TEST_SUITE_P(Comparers, StateRulerComparerTest,
                         testing::Values(ComparerCase{"<", 2, 3, true}, ComparerCase{"<", 3, 3, false},
                                         ComparerCase{"<=", 3, 3, true}, ComparerCase{"<=", 4, 3, false},
                                         ComparerCase{">", 4, 3, true}, ComparerCase{">", 3, 3, false},
                                         ComparerCase{">=", 3, 3, true}, ComparerCase{">=", 2, 3, false},
                                         ComparerCase{"==", 3, 3, true}, ComparerCase{"==", 2, 3, false},
                                         ComparerCase{"!=", 2, 3, true}, ComparerCase{"!=", 3, 3, false},
                                         ComparerCase{">", 0, -1, true}, ComparerCase{"==", 5, +5, true}));

TEST_F(StateRulerServiceTest, ALaterClauseIsReadOnlyWhenTheEarlierHolds) {
    timesLoaded = 1;
    EXPECT_FALSE(ruler.Evaluate("TIMES_LOADED > 1 && TIMES_RATED == 0"));
    // TIMES_LOADED > 1 is false at 1, so the second counter was not called.
    EXPECT_EQ(ratedReads, 0);
    timesLoaded = 2;
    EXPECT_TRUE(ruler.Evaluate("TIMES_LOADED > 1 && TIMES_RATED == 0"));
    EXPECT_EQ(ratedReads, 1);
    timesRated = 1;
    EXPECT_FALSE(ruler.Evaluate("TIMES_LOADED > 1 && TIMES_RATED == 0"));
}

TEST_F(StateRulerServiceTest, AnEarlyFalseClauseHidesALaterUnknownName) {
    // Names are looked up clause by clause during evaluation: with a count of 0 the first clause
    // ends it before NOT_REGISTERED is looked up.
    EXPECT_FALSE(ruler.Evaluate("LEVELS_COMPLETED > 0 && NOT_REGISTERED == 1"));
    levelsCompleted = 1;
    EXPECT_THROW(ruler.Evaluate("LEVELS_COMPLETED > 0 && NOT_REGISTERED == 1"), Engine::KeyNotFoundError);
}

struct ErrorCase {
    const char* rule;
    const char* message;  // null: only the kind of error is checked
    enum Kind { Name, Comparer, Format } kind;
};

class StateRulerErrorTest : public StateRulerServiceTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(StateRulerErrorTest, AMalformedRuleFailsAndIsNeverSimplyFalse) {
    const ErrorCase& c = GetParam();
    levelsCompleted = 3;  // every leading clause holds, so the faulty one is reached
    // An error of any type not listed below leaves the test body, which fails the test as well.
    try {
        ruler.Evaluate(c.rule);
        FAIL() << "\"" << c.rule << "\" evaluated without an error";
    } catch (const Engine::KeyNotFoundError& error) {
        EXPECT_EQ(c.kind, ErrorCase::Name) << c.rule;
        if (c.message) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    } catch (const RuleFormatError&) {
        // Handlers are tried in order, so a RuleFormatError is told apart before the ArgumentError
        // handler is considered.
        EXPECT_EQ(c.kind, ErrorCase::Format) << c.rule;
    } catch (const Engine::ArgumentError& error) {
        EXPECT_EQ(c.kind, ErrorCase::Comparer) << c.rule;
        if (c.message) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// An empty rule, or an empty clause after a trailing " && ", counts as an unknown name that is
// empty. Names are case-sensitive. 99999999999 lies above 2147483647, the largest int32_t, and is
// a format error; a doubled space leaves an empty token and also ends as a format error.
INSTANTIATE_TEST_SUITE_P(
    Rules, StateRulerErrorTest,
    testing::Values(ErrorCase{"", "Wrong Function Name: ", ErrorCase::Name},
                    ErrorCase{"UNKNOWN >= 3", "Wrong Function Name: UNKNOWN", ErrorCase::Name},
                    ErrorCase{"levels_completed >= 3", "Wrong Function Name: levels_completed",
                              ErrorCase::Name},
                    ErrorCase{"LEVELS_COMPLETED => 3", "Wrong Comparer: =>", ErrorCase::Comparer},
                    ErrorCase{"LEVELS_COMPLETED = 3", "Wrong Comparer: =", ErrorCase::Comparer},
                    ErrorCase{"LEVELS_COMPLETED >= three", nullptr, ErrorCase::Format},
                    ErrorCase{"LEVELS_COMPLETED >= 3.5", nullptr, ErrorCase::Format},
                    ErrorCase{"LEVELS_COMPLETED >= 99999999999", nullptr, ErrorCase::Format},
                    ErrorCase{"LEVELS_COMPLETED >=", nullptr, ErrorCase::Format},
                    ErrorCase{"LEVELS_COMPLETED", nullptr, ErrorCase::Format},
                    ErrorCase{"LEVELS_COMPLETED  >= 3", nullptr, ErrorCase::Format},
                    ErrorCase{"LEVELS_COMPLETED >= 3 && ", "Wrong Function Name: ", ErrorCase::Name}));

TEST_F(StateRulerServiceTest, TokensAfterTheNumberAreIgnored) {
    levelsCompleted = 3;
    EXPECT_TRUE(ruler.Evaluate("LEVELS_COMPLETED == 3 whatever follows"));
}

TEST_F(StateRulerServiceTest, ACounterRegisteredAgainReplacesTheEarlierFunction) {
    // The field is still 0, so only the new function can make the count equal 10.
    ruler.AddEvaluation("LEVELS_COMPLETED", [] { return 10; });
    EXPECT_TRUE(ruler.Evaluate("LEVELS_COMPLETED == 10"));
}

}  // namespace
