#pragma once
// A virtualised list inside a scroll view: the binder's rectangle is the scroll
// content. Every element gets a lightweight placeholder rectangle; only the
// placeholders that meet the viewport (widened by one item on each side) hold
// a view-model instance. Instances that scroll out go back to a pool per
// template and are reused, so a long list lives on about a viewport's worth of
// instances. Elements choose their template through ITemplatized (else
// template 0); `_gridConstraint` puts several items on a line; `_invert` lays
// the last element out first; an unrestricted scroll view loops without end.
//   binder->_scrollRect = scroll;  binder->_listObserver = Observer(logVM, "_lines");
//   binder->_templates = {{lineTemplate, 0}, {headerTemplate, 1}};
// Publishes "_ready" (true from the first assignment after a list arrives),
// "_listChanged" (every list notification) and "_newListStarted" (once per new
// list, at the first pass that assigns an instance).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Variant.h"
#include "engine/serialize/FieldTable.h"
#include "framework/binders/IRectTransformLayout.h"
#include "framework/mvvm/List.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableTrigger.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/ViewModelBase.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Framework::Binders {

class PoolingListBinder : public Mvvm::ObservableBehaviour, public IRectTransformLayout {
    ENGINE_TYPE(PoolingListBinder, Mvvm::ObservableBehaviour, IRectTransformLayout)

public:
    struct Template {
        ENGINE_RECORD(Template, void)
        static void DescribeFields(Engine::Fields<Template>& fields) {
            fields.Add<&Template::Prefab>("Prefab");
            fields.Add<&Template::TemplateId>("TemplateId");
        }
        Engine::Ref<Mvvm::ViewModelBase> Prefab;
        int32_t TemplateId = 0;
    };

    // One element's slot in the layout. Rect is in the content's local space,
    // x, y its lower-left corner.
    struct Placeholder {
        virtual ~Placeholder() = default;
        // Takes the template's rectangle (position and size).
        virtual void SetTemplate(const Mvvm::ViewModelBase& viewModel);

        Engine::Ref<Mvvm::ViewModelBase> ViewModel;
        Engine::Variant ModelObject;
        Engine::Rect Rect;
        int32_t TemplateId = 0;
        int32_t ListIndex = 0;
        // Added to the instance's position.
        Engine::Vector2 CenterDifference;
    };

    static void DescribeFields(Engine::Fields<PoolingListBinder>& fields);

    PoolingListBinder();

    float Spacing() const override { return _spacing; }
    void SetSpacing(float spacing) override;
    float ExtraPaddingStart() const override { return _extraPaddingStart; }
    void SetExtraPaddingStart(float padding) override;
    float ExtraPaddingEnd() const override { return _extraPaddingEnd; }
    void SetExtraPaddingEnd(float padding) override;

    void OnListChange(const std::shared_ptr<Mvvm::IList>& list);
    void OnCountChange(const int32_t& count);
    // Lays out the placeholders and sizes the content.
    void SortPlaceholders();
    // Gives instances to the placeholders in view and takes them from the others.
    void ForceUpdate();
    void AssignAllPendingPlaceholders();
    // Wraps a centre coordinate into the content's length (endless mode).
    float LoopElement(float value, float size) const;

    const std::vector<std::unique_ptr<Placeholder>>& Placeholders() const { return _placeholders; }
    const std::vector<Engine::Ref<Mvvm::ViewModelBase>>& VisibleItems() const { return _visibleItems; }
    const std::map<int32_t, std::vector<Engine::Ref<Mvvm::ViewModelBase>>>& Pool() const { return _pool; }

    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Mvvm::Observer _listObserver;
    std::vector<Template> _templates;
    int32_t _gridConstraint = 1;
    float _spacing = 0;
    float _extraPaddingStart = 0;
    float _extraPaddingEnd = 0;
    bool _invert = false;
    bool _invokeNewListStarted = false;
    int32_t _countAllInstantiated = 0;
    std::shared_ptr<Mvvm::Observable<bool>> _ready;
    std::shared_ptr<Mvvm::ObservableTrigger> _listChanged;
    std::shared_ptr<Mvvm::ObservableTrigger> _newListStarted;

protected:
    void Start() override;

    virtual std::unique_ptr<Placeholder> CreatePlaceholder();
    virtual Mvvm::ViewModelBase* CreateVM(Placeholder& placeholder);
    virtual void CalculateCenterDifference(Placeholder& placeholder, const Engine::RectTransform& content,
                                           const Engine::RectTransform& viewport);
    // Whether the scan visits every placeholder rather than ending after the visible run.
    virtual bool ScansEveryPlaceholder() const { return false; }

    bool IsVertical() const;
    bool IsHorizontal() const;
    bool IsUnrestricted() const;

    std::map<int32_t, std::vector<Engine::Ref<Mvvm::ViewModelBase>>> _pool;
    std::vector<Engine::Ref<Mvvm::ViewModelBase>> _visibleItems;
    std::vector<std::unique_ptr<Placeholder>> _placeholders;
    std::map<int32_t, Engine::Ref<Mvvm::ViewModelBase>> _templatesDictionary;
    std::vector<int32_t> _pendingPlaceholderAssignmentList;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::RectTransform> _viewport;
    float _lastPositionX = 0;
    float _lastPositionY = 0;

private:
    enum class ScanAxis { None, Vertical, Horizontal };

    void OnValueChange(Engine::Vector2 normalized);
    void ReturnToPool(Mvvm::ViewModelBase& instance, int32_t templateId);
    // The first placeholder the scan must visit: placeholders before it lie
    // wholly before the viewport and hold no instance, so visiting them would
    // change nothing. Found by bisection over the laid-out order.
    size_t FirstPlaceholderToScan(Engine::Vector3 contentPosition, Engine::Vector3 viewportPosition,
                                  Engine::Vector3 scale) const;

    // The axis along which the last layout placed the placeholders in
    // non-decreasing order from the viewport's start, when the scan may bisect.
    ScanAxis _orderedAxis = ScanAxis::None;
    // The largest placeholder extent along that axis.
    float _largestExtent = 0;
};

}  // namespace Framework::Binders
