#pragma once
// Turns a horizontal scroll view into a pager: its content's layout spaces the
// pages one view width apart (each centred when the view rests on it), a flick
// settles on the page the player is heading for and the view glides there.
// Sits beside the scroll view, on the node that hears its drags, and publishes
// "_page", "_pagesCount", "_normalizedPosition", "_relativePositions" (each
// page centre's x over the view's width) and the commands "_goPreviousPage"
// and "_goNextPage":
//   snap->GoToPage(2);          // glides
//   snap->GoToPage(2, true);    // jumps
// Pages are the content's children, or the items of the list `_listObserver`
// names. A single page is page 0 and the view never moves for it.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableList.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Binders {
class IRectTransformLayout;
}

namespace Framework::Display {

class ScrollRectPageSnap : public Mvvm::ObservableBehaviour,
                           public Engine::IBeginDragHandler,
                           public Engine::IEndDragHandler {
    ENGINE_TYPE(ScrollRectPageSnap, Mvvm::ObservableBehaviour, Engine::IBeginDragHandler,
                Engine::IEndDragHandler)
public:
    // The deceleration the scroll view is given, so that a flick stops quickly.
    static constexpr float DECELERATION_RATE = 0.01f;
    // How close (in normalised position) a glide must come to end on its target.
    static constexpr float ARRIVAL_DISTANCE = 0.0001f;
    // The share of a page a flick must pass to go on to the next one.
    static constexpr float PAGE_BIAS = 0.25f;

    static void DescribeFields(Engine::Fields<ScrollRectPageSnap>& fields);

    ScrollRectPageSnap();

    // Centres `page`: clamped into the pages for a restricted view once
    // initialised (any page, wrapping, for an unrestricted one).
    void GoToPage(int32_t page, bool moveImmediately = false);
    void GoPreviousPage();
    void GoNextPage();
    // The page the view shows or, while it moves, heads for (0 for fewer than two pages).
    int32_t GetCurrentPage();
    // The list's length (when `_listObserver` holds one) or the content's child
    // count; also published in "_pagesCount".
    int32_t PagesCount();
    // The normalised-position distance between two neighbouring pages; 0 for
    // fewer than two pages, which have no distance to cover.
    float NormalizedInterval();
    // Spaces the pages one view apart; true once it could (a page and a content
    // rectangle of some size); from then on it follows screen resizes.
    bool Initialize();
    void ModifyRectTransformLayout();
    void SetRelativePositions();

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    Engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    Binders::IRectTransformLayout* RectTransformLayout() const;
    bool IsInitialized() const { return _initialized; }
    bool IsPressing() const { return _isPressing; }
    bool IsFindingPage() const { return _findPage; }
    bool IsMovingToCenterOfPage() const { return _moveToCenterOfPage; }
    int32_t TempPage() const { return _tempPage; }

    Engine::Ref<Engine::ScrollRect> _scrollRect;
    int32_t _tempPage = 0;
    bool _isPressing = false;
    bool _findPage = false;
    bool _moveToCenterOfPage = false;
    float _lastContentSize = 0;
    bool _moveImmediately = false;
    Mvvm::Observer _listObserver;
    float _decelerationThreshold = 800;
    float _centeringSpeedFactor = 12;
    bool _initialized = false;
    Engine::Ref<Engine::Component> _rectTransformLayout;
    float _RTLSpaceMultiplier = 1;
    std::shared_ptr<Mvvm::Observable<int32_t>> _page;
    std::shared_ptr<Mvvm::Observable<int32_t>> _pagesCount;
    std::shared_ptr<Mvvm::Observable<float>> _normalizedPosition;
    std::shared_ptr<Mvvm::ObservableAction<>> _goPreviousPage;
    std::shared_ptr<Mvvm::ObservableAction<>> _goNextPage;
    std::shared_ptr<Mvvm::ObservableList<float>> _relativePositions;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Elastic and clamped views stop at the content's edges; a missing view counts as one.
    bool IsRestricted() const;
    Engine::RectTransform* Content() const;
    // The rectangle of the content's first child (null: none).
    Engine::RectTransform* FirstPage() const;
    // The scroll view's own width.
    float ViewWidth() const;
    void OnList(const std::shared_ptr<Mvvm::IList>& list);
    // One glide step towards `_tempPage` (or the jump there).
    void MoveToCenterOfPage();
};

}  // namespace Framework::Display
