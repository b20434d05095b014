/*
 * Checks a binder that watches a list and an index and publishes the element at that index as
 * "_model". The table test starts from three floats at index 0 and walks through steps, each
 * changing the index or the list and reading the model right after. An index outside the list
 * leaves the last published model in place. Two further tests cover a list of the wrong element
 * type and an index that was never bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListBinderTestSupport.h"
#include "engine/core/Error.h"
#include "framework/binders/ObservableListModelExtractorBinder.h"

namespace {

using namespace ListBinderTests;
using Framework::Binders::Float_ObservableListModelExtractorBinder;

class ExtractorTest : public testing::Test {
protected:
    // The list name is a parameter so that a test can bind a list whose elements are not floats;
    // the index is bound to "_index" every time.
    Float_ObservableListModelExtractorBinder* AddExtractor(const char* list = "_floats") {
        auto* extractor =
            scene.CreateNode("Extractor")->AddComponent<Float_ObservableListModelExtractorBinder>();
        extractor->_listObserver = Observer(source, list);
        extractor->_indexObserver = Observer(source, "_index");
        scene.Frame();
        return extractor;
    }

    Engine::Scene scene;
    ListSource* source = scene.CreateNode("Source")->AddComponent<ListSource>();
};

// Each step sets the index or the list, then reads "_model".
struct Step {
    int32_t index;
    // Since empty means unchanged, a step cannot publish an empty list.
    std::vector<float> list;  // empty: leave the list as it is
    float model;
};

struct ExtractCase {
    const char* name;
    std::vector<Step> steps;
};

class ExtractorCaseTest : public ExtractorTest, public testing::WithParamInterface<ExtractCase> {};

TEST_P(ExtractorCaseTest, PublishesTheElementAtTheIndexAndKeepsItOutsideTheList) {
    source->SetFloats({0.5f, 1.5f, 2.5f});
    auto* extractor = AddExtractor();
    EXPECT_FLOAT_EQ(extractor->_model->Value(), 0.5f) << "index 0 at start";
    for (const Step& step : GetParam().steps) {
        // The index goes first, so a step that changes both is evaluated in between with the new
        // index and the old list.
        source->_index->Set(step.index);
        if (!step.list.empty()) source->SetFloats(step.list);
        EXPECT_FLOAT_EQ(extractor->_model->Value(), step.model) << "index " << step.index;
    }
}

// In ShorterListKeeps, index 2 gives 2.5; the list {4} has no index 2, so 2.5 stays; index 0 then
// gives 4. The negative and past-the-end cases keep their value in the same way.
INSTANTIATE_TEST_SUITE_P(Pairs, ExtractorCaseTest,
                         testing::Values(ExtractCase{"Index", {{2, {}, 2.5f}, {1, {}, 1.5f}}},
                                         ExtractCase{"NegativeIndexKeeps", {{1, {}, 1.5f}, {-1, {}, 1.5f}}},
                                         ExtractCase{"PastTheEndKeeps", {{2, {}, 2.5f}, {3, {}, 2.5f}}},
                                         ExtractCase{"NewList", {{1, {}, 1.5f}, {1, {9, 8}, 8}}},
                                         ExtractCase{"ShorterListKeeps",
                                                     {{2, {}, 2.5f}, {2, {4}, 2.5f}, {0, {}, 4}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtractorTest, AnElementOfAnotherTypeIsAnError) {
    AddExtractor("_rows");
    // Index 0 exists in a list of two, so the binder tries to take a model as a float, and the
    // error comes out of the call that publishes the list.
    EXPECT_THROW(source->SetRows(2), Engine::TypeError);
}

TEST_F(ExtractorTest, AnUnboundIndexLeavesTheModelAlone) {
    source->SetFloats({3});
    auto* extractor = scene.CreateNode("Extractor")->AddComponent<Float_ObservableListModelExtractorBinder>();
    // _indexObserver is left unset on purpose. The list holds 3 at position 0, so a model of 0
    // shows that a missing index is not treated as index 0.
    extractor->_listObserver = Observer(source, "_floats");
    scene.Frame();
    EXPECT_FLOAT_EQ(extractor->_model->Value(), 0);
}

}  // namespace
