/*
 * Drives the pager from LateUpdate: drags, commands and GoToPage only record a wanted page and
 * some flags, and the view is moved in the next LateUpdate. Nothing moves until Initialize finds a
 * page and a sized content rectangle. While a drag or flick runs, `_tempPage` follows the view;
 * once it is slow enough, or GoToPage has named a page, MoveToCenterOfPage steps towards that page
 * until it arrives. The positions are published after the move, so observers see where the view
 * stands in the same frame.
 */
#include "framework/display/ScrollRectPageSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/binders/IRectTransformLayout.h"
#include "framework/display/RectTransformLayout.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/mvvm/List.h"

namespace Framework::Display {

using Binders::IRectTransformLayout;

namespace {
// The non-negative remainder: page -1 of five is page 4.
int32_t Wrap(int32_t value, int32_t count) {
    // C++ keeps the sign of the dividend: -1 % 5 is -1, adding 5 gives 4, and the second remainder
    // brings results of 5 or more back into range. `count` must not be 0.
    return ((value % count) + count) % count;
}
// Same idea for positions: -30 in a range of 100 becomes 70. `range` must be above 0, which the
// caller checks.
float Wrap(float value, float range) {
    float wrapped = std::fmod(value, range);
    return wrapped < 0 ? wrapped + range : wrapped;
}
}  // namespace

void ScrollRectPageSnap::DescribeFields(Engine::Fields<ScrollRectPageSnap>& fields) {
    fields.Add<&ScrollRectPageSnap::_scrollRect>("_scrollRect")
        .Add<&ScrollRectPageSnap::_listObserver>("_listObserver")
        .Add<&ScrollRectPageSnap::_decelerationThreshold>("_decelerationThreshold")
        .Add<&ScrollRectPageSnap::_centeringSpeedFactor>("_centeringSpeedFactor")
        .Add<&ScrollRectPageSnap::_RTLSpaceMultiplier>("_RTLSpaceMultiplier");
}

ScrollRectPageSnap::ScrollRectPageSnap() {
    AddObservable("_page", _page, 0);
    AddObservable("_pagesCount", _pagesCount, 0);
    AddObservable("_normalizedPosition", _normalizedPosition, 0.0f);
    AddObservable("_goPreviousPage", _goPreviousPage);
    AddObservable("_goNextPage", _goNextPage);
    AddObservable("_relativePositions", _relativePositions);
}

void ScrollRectPageSnap::Start() {
    if (!_scrollRect) _scrollRect = GetComponent<Engine::ScrollRect>();
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetDecelerationRate(DECELERATION_RATE);
        if (Engine::RectTransform* content = scroll->Content()) {
            _rectTransformLayout =
                dynamic_cast<Engine::Component*>(content->GetNode()->GetComponent<IRectTransformLayout>());
        }
    }
    _goPreviousPage->Set(Engine::Delegate<void()>::Bind<&ScrollRectPageSnap::GoPreviousPage>(this));
    _goNextPage->Set(Engine::Delegate<void()>::Bind<&ScrollRectPageSnap::GoNextPage>(this));
    if (_listObserver.HasComponent()) {
        Connections() += _listObserver.Connect<std::shared_ptr<Mvvm::IList>>(
            Engine::Delegate<void(const std::shared_ptr<Mvvm::IList>&)>::Bind<&ScrollRectPageSnap::OnList>(
                this));
    }
}

// The resize event is static and outlives this component, so the delegate bound to `this` has to
// go before the object does.
void ScrollRectPageSnap::OnDestroy() {
    ScreenSizeHelper::SetResizeDelegate(
        Engine::Delegate<void()>::Bind<&ScrollRectPageSnap::ModifyRectTransformLayout>(this), false);
    _listObserver.Dispose();
}

// Called for its side effect: counting also publishes "_pagesCount".
void ScrollRectPageSnap::OnList(const std::shared_ptr<Mvvm::IList>&) {
    PagesCount();
}

IRectTransformLayout* ScrollRectPageSnap::RectTransformLayout() const {
    return Engine::Cast<IRectTransformLayout>(_rectTransformLayout.Get());
}

Engine::RectTransform* ScrollRectPageSnap::Content() const {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->Content() : nullptr;
}

Engine::RectTransform* ScrollRectPageSnap::FirstPage() const {
    Engine::RectTransform* content = Content();
    if (!content || content->GetNode()->ChildCount() == 0) return nullptr;
    return content->GetNode()->Children().front()->GetComponent<Engine::RectTransform>();
}

float ScrollRectPageSnap::ViewWidth() const {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    auto* rect = scroll ? scroll->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->GetRect().width : 0;
}

bool ScrollRectPageSnap::IsRestricted() const {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    return !scroll || scroll->GetMovementType() != Engine::MovementType::Unrestricted;
}

// Every call publishes the count as well as returning it. A list, when there is one, wins over the
// children, although widths are still measured on the content's first child.
int32_t ScrollRectPageSnap::PagesCount() {
    int32_t count = 0;
    std::shared_ptr<Mvvm::IList> list;
    if (_listObserver.IsSet()) list = _listObserver.GetValue<std::shared_ptr<Mvvm::IList>>();
    if (list) {
        count = static_cast<int32_t>(list->Count());
    } else if (Engine::RectTransform* content = Content()) {
        count = static_cast<int32_t>(content->GetNode()->ChildCount());
    }
    _pagesCount->Set(count);
    return count;
}

float ScrollRectPageSnap::NormalizedInterval() {
    int32_t count = PagesCount();
    if (count < 2) return 0;
    float all = 1;
    Engine::ScrollRect* scroll = _scrollRect.Get();
    Engine::RectTransform* content = Content();
    IRectTransformLayout* layout = RectTransformLayout();
    if (scroll && content && layout && scroll->GetMovementType() == Engine::MovementType::Unrestricted) {
        // Content that wraps round goes on from its last page to its first: the
        // paddings and the spacing after the last page are no distance between pages.
        float contentWidth = content->GetRect().width;
        float viewportWidth = scroll->Viewport()->GetRect().width;
        if (viewportWidth < contentWidth) {
            // With a view of 1000, pages of 800, a multiplier of 1.2 and content 5000 wide, the
            // paddings are 100 each and the spacing 400: (5000 + 200 - 400 - 1000) / 4000 = 0.95,
            // so five pages lie 0.2375 apart. With a multiplier of 1 the paddings and the spacing
            // cancel out and the result is 1.
            all = (contentWidth + layout->ExtraPaddingStart() + layout->ExtraPaddingEnd() -
                   layout->Spacing() - viewportWidth) /
                  (contentWidth - viewportWidth);
        }
    }
    return all / static_cast<float>(count - 1);
}

// Five pages lie 0.25 apart, so position 0.35 is page 1.4: moving onward it becomes 1.65 and
// rounds to 2, moving back it becomes 1.15 and rounds to 1. An unrestricted view can yield a page
// below 0 or past the last one, which the caller has to wrap.
int32_t ScrollRectPageSnap::GetCurrentPage() {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    float interval = NormalizedInterval();
    if (!scroll || interval <= 0) return 0;
    float page = scroll->HorizontalNormalizedPosition() / interval;
    if (IsRestricted()) page = std::clamp(page, 0.0f, static_cast<float>(PagesCount() - 1));
    // Biased towards where the content goes, so that a flick snaps onward once a
    // quarter page has passed; halves round to even (the default rounding mode).
    page += scroll->Velocity().x > 0 ? -PAGE_BIAS : PAGE_BIAS;
    return static_cast<int32_t>(std::nearbyint(page));
}

// Clearing `_findPage` matters: LateUpdate would otherwise overwrite `_tempPage` with the page
// currently in view. The inner max keeps the clamp's upper limit from falling below its lower one
// when there are no pages.
void ScrollRectPageSnap::GoToPage(int32_t page, bool moveImmediately) {
    if (_initialized && IsRestricted()) page = std::clamp(page, 0, std::max(0, PagesCount() - 1));
    _tempPage = page;
    _findPage = false;
    _moveToCenterOfPage = true;
    _moveImmediately = moveImmediately;
}

// Counts from where the view stands, not from `_tempPage`, so two calls before the view moves ask
// for the same page.
void ScrollRectPageSnap::GoPreviousPage() {
    GoToPage(GetCurrentPage() - 1);
}

void ScrollRectPageSnap::GoNextPage() {
    GoToPage(GetCurrentPage() + 1);
}

// Retried by each LateUpdate until it succeeds, since the list, the children or the layout may
// arrive some frames after Start.
bool ScrollRectPageSnap::Initialize() {
    if (_initialized) return true;
    int32_t count = PagesCount();
    Engine::RectTransform* content = Content();
    if (count < 1 || !content) return false;
    Engine::Rect rect = content->GetRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    ModifyRectTransformLayout();
    ScreenSizeHelper::SetResizeDelegate(
        Engine::Delegate<void()>::Bind<&ScrollRectPageSnap::ModifyRectTransformLayout>(this), true);
    _relativePositions->Set(
        std::make_shared<Mvvm::List<float>>(std::vector<float>(static_cast<size_t>(count))));
    _initialized = true;
    // A page asked for before the pages were known (a saved page, say) was taken
    // as it came; one beyond a restricted view's last page would be a target the
    // glide never reaches.
    if (IsRestricted()) _tempPage = std::clamp(_tempPage, 0, count - 1);
    return true;
}

// For a view of 1000 and pages of 800 with a multiplier of 1, the spacing is 200 and each padding
// 100, so the centres lie at 500, 1500, 2500: one view width apart. Only the first page is
// measured, so the pages need a common width. This also runs on every resize event.
void ScrollRectPageSnap::ModifyRectTransformLayout() {
    IRectTransformLayout* layout = RectTransformLayout();
    Engine::RectTransform* page = FirstPage();
    if (!layout || !page) return;
    float pageWidth = page->GetRect().width;
    float viewWidth = ViewWidth();
    layout->SetSpacing(viewWidth * _RTLSpaceMultiplier - pageWidth);
    layout->SetExtraPaddingStart((viewWidth - pageWidth) * 0.5f);
    layout->SetExtraPaddingEnd((viewWidth - pageWidth) * 0.5f);
    // Lay the pages out now: a page asked for in this frame is reached against
    // the new widths, not a frame later from where the old ones left the view.
    if (auto* own = Engine::Cast<Display::RectTransformLayout>(_rectTransformLayout.Get()))
        own->ForceUpdate();
}

// With the same numbers and the content at x = 0, page 1 is centred at 1500 and publishes 1.5;
// once the content has moved to -1000 it publishes 0.5.
void ScrollRectPageSnap::SetRelativePositions() {
    Engine::RectTransform* content = Content();
    Engine::RectTransform* page = FirstPage();
    float viewWidth = ViewWidth();
    if (!content || !page || viewWidth <= 0) return;
    IRectTransformLayout* layout = RectTransformLayout();
    float spacing = layout ? layout->Spacing() : 0;
    float paddingStart = layout ? layout->ExtraPaddingStart() : 0;
    float pageWidth = page->GetRect().width;
    float contentX = content->GetNode()->LocalPosition().x;
    float contentWidth = content->GetRect().width;
    size_t count = static_cast<size_t>(std::max(0, PagesCount()));

    std::shared_ptr<Mvvm::List<float>> list = _relativePositions->Value();
    bool replaced = !list || list->Count() != count;
    if (replaced) list = std::make_shared<Mvvm::List<float>>(std::vector<float>(count));
    for (size_t i = 0; i < count; ++i) {
        float x = pageWidth * 0.5f + paddingStart + (pageWidth + spacing) * static_cast<float>(i) + contentX;
        // Content that wraps round shows a page that left on one side again on the other: -500 in
        // content 5000 wide becomes 4500.
        if (!IsRestricted() && contentWidth > 0) x = Wrap(x, contentWidth);
        list->Items[i] = x / viewWidth;
    }
    // A list of the right length is refilled in place, so its pointer stays the same and Invoke
    // has to announce the new values.
    if (replaced) {
        _relativePositions->Set(list);
    } else {
        _relativePositions->Invoke();
    }
}

void ScrollRectPageSnap::OnBeginDrag(Engine::PointerEventData&) {
    _isPressing = true;
    _findPage = true;
    _moveToCenterOfPage = false;
}

// `_findPage` stays set, so LateUpdate keeps following the flick until it slows down.
void ScrollRectPageSnap::OnEndDrag(Engine::PointerEventData&) {
    _isPressing = false;
}

void ScrollRectPageSnap::MoveToCenterOfPage() {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    int32_t count = PagesCount();
    if (!scroll || count < 2) {
        _page->Set(0);
        _moveToCenterOfPage = false;
        return;
    }
    // The view's own inertia would otherwise keep pulling against the glide.
    scroll->StopMovement();
    float target = NormalizedInterval() * static_cast<float>(_tempPage);
    float position = scroll->HorizontalNormalizedPosition();
    if (_moveImmediately || std::fabs(position - target) < ARRIVAL_DISTANCE) {
        scroll->SetHorizontalNormalizedPosition(target);
        _moveToCenterOfPage = false;
    } else {
        // Covers a fixed share of the remaining distance, so the glide slows as it nears: from 0
        // to 0.25 with a factor of 12, the first step is about 0.0208 and the second about 0.0191.
        scroll->SetHorizontalNormalizedPosition(position + (target - position) / _centeringSpeedFactor);
        // The view ignores steps too small to show; such a step has arrived.
        if (scroll->HorizontalNormalizedPosition() == position) _moveToCenterOfPage = false;
    }
    // Read where the view now is: after a jump, the page before it would stay published.
    _page->Set(Wrap(GetCurrentPage(), count));
}

void ScrollRectPageSnap::LateUpdate() {
    if (!Initialize()) return;
    Engine::RectTransform* content = Content();
    Engine::ScrollRect* scroll = _scrollRect.Get();
    if (!content || !scroll) return;

    // The page is chosen before the move below, so a flick that has just slowed down starts to
    // glide in this same frame.
    if (_findPage) {
        _tempPage = GetCurrentPage();
        if (!_isPressing && std::fabs(scroll->Velocity().x) < _decelerationThreshold) {
            _findPage = false;
            _moveToCenterOfPage = true;
        }
    }
    if (!_isPressing && _moveToCenterOfPage) MoveToCenterOfPage();

    float contentWidth = content->GetRect().width;
    // `_lastContentSize` starts at 0, so the first pass over content wider than 1 counts as a
    // resize and centres the starting page unasked. Smaller changes are not stored while the view
    // rests, so they add up until they pass 1.
    float sizeChange = std::fabs(_lastContentSize - contentWidth);
    if (sizeChange > 1 || _moveImmediately || _findPage || _moveToCenterOfPage) {
        _lastContentSize = contentWidth;
        _normalizedPosition->Set(scroll->HorizontalNormalizedPosition());
        SetRelativePositions();
        // After a resize the pages stand elsewhere: centre the current one again.
        if (sizeChange > 1) {
            _moveToCenterOfPage = true;
        } else {
            // Cleared only when the width held still, so a jump requested during a resize is
            // repeated against the new width instead of turning into a glide.
            _moveImmediately = false;
        }
    }
}

}  // namespace Framework::Display
