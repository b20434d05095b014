#pragma once
// A scroll view for the pooling list tests: a 200 × 300 viewport (pivot at its
// top) holding the binder's content rectangle (anchored and pivoted at the
// top centre), and inactive entry templates of 200 × 100: "Line" (template 0),
// "Header" (template 1, sticky) and "Wide" (template 2).
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ListBinderTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/binders/IStickyInScroller.h"
#include "framework/binders/PoolingListBinder.h"

namespace ListBinderTests {

class HeaderVM : public ViewModel<RowModel>, public Framework::Binders::IStickyInScroller {
    ENGINE_TYPE(HeaderVM, ViewModel<RowModel>, Framework::Binders::IStickyInScroller)
protected:
    void OnModelChange() override {}
};

constexpr float VIEW_WIDTH = 200;
constexpr float VIEW_HEIGHT = 300;
constexpr float ITEM_HEIGHT = 100;

template <class Binder>
class PoolingListFixture {
public:
    PoolingListFixture() {
        Engine::Node* viewportNode = scene.CreateNode("Viewport");
        viewport = Rect(viewportNode, {0.5f, 1}, {VIEW_WIDTH, VIEW_HEIGHT});
        scroll = viewportNode->AddComponent<Engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(Engine::MovementType::Clamped);
        scroll->SetInertia(false);
        Engine::Node* contentNode = viewportNode->CreateChild("Content");
        content = Rect(contentNode, {0.5f, 1}, {VIEW_WIDTH, 0});
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        Engine::Node* templates = scene.CreateNode("Templates");
        line = Template<RowVM>(templates, "Line");
        header = Template<HeaderVM>(templates, "Header");
        wide = Template<RowVM>(templates, "Wide");
        binder = contentNode->AddComponent<Binder>();
        binder->_scrollRect = scroll;
        binder->_listObserver = Observer(source, "_rows");
        binder->_templates = {{line, 0}, {header, 1}, {wide, 2}};
    }

    static Engine::RectTransform* Rect(Engine::Node* node, Engine::Vector2 pivot, Engine::Vector2 size) {
        auto* rect = node->AddComponent<Engine::RectTransform>();
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        return rect;
    }
    template <class VM>
    VM* Template(Engine::Node* parent, const char* name) {
        Engine::Node* node = parent->CreateChild(name);
        Rect(node, {0.5f, 0.5f}, {VIEW_WIDTH, ITEM_HEIGHT});
        node->SetActive(false);
        return node->AddComponent<VM>();
    }

    // Scrolls the content so that `offset` units of it lie above the viewport's top.
    void ScrollTo(float offset) {
        content->SetAnchoredPosition({0, offset});
        scene.Frame();
    }

    // The indexes of the placeholders whose rectangle meets the viewport
    // widened by one item height above and below, worked out from the layout.
    std::set<int32_t> ExpectedInView() const {
        std::set<int32_t> indexes;
        float offset = content->AnchoredPosition().y;
        for (const auto& placeholder : binder->Placeholders()) {
            float centre = placeholder->Rect.y + placeholder->Rect.height / 2 + offset;
            float h = placeholder->Rect.height;
            if (centre <= h && centre >= -h - VIEW_HEIGHT) indexes.insert(placeholder->ListIndex);
        }
        return indexes;
    }
    std::set<int32_t> HeldIndexes() const {
        std::set<int32_t> indexes;
        for (const auto& instance : binder->VisibleItems()) indexes.insert(instance->ListIndex());
        return indexes;
    }
    // Entries switched on under the content.
    size_t ActiveEntries() const {
        size_t count = 0;
        for (const auto& child : content->GetNode()->Children()) count += child->ActiveSelf() ? 1 : 0;
        return count;
    }

    Engine::Scene scene;
    ListSource* source = scene.CreateNode("Source")->AddComponent<ListSource>();
    Engine::RectTransform* viewport = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    RowVM* line = nullptr;
    HeaderVM* header = nullptr;
    RowVM* wide = nullptr;
    Binder* binder = nullptr;
};

}  // namespace ListBinderTests
