/*
 * Lays out one rectangle per list element and binds pooled view-model instances to the rectangles
 * near the viewport. A list change returns the bound instances to their pools, refreshes the
 * placeholders and runs SortPlaceholders, then ForceUpdate; a scroll movement goes straight to
 * ForceUpdate. That scan releases instances that left the view and queues visible placeholders
 * without one, which AssignAllPendingPlaceholders then serves from a pool or by instantiating. A
 * bound instance is recorded both in its placeholder and in _visibleItems, and the two must change
 * together.
 */
#include "framework/binders/PoolingListBinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/binders/ListInstances.h"

namespace Framework::Binders {

using Engine::Vector2;
using Engine::Vector3;

// A template without a RectTransform leaves Rect as it was. In a vertical or horizontal scroll
// view SortPlaceholders overwrites the position, so it is the size that matters here.
void PoolingListBinder::Placeholder::SetTemplate(const Mvvm::ViewModelBase& viewModel) {
    if (const auto* rect = viewModel.GetNode()->GetComponent<Engine::RectTransform>()) Rect = rect->GetRect();
}

void PoolingListBinder::DescribeFields(Engine::Fields<PoolingListBinder>& fields) {
    fields.Add<&PoolingListBinder::_scrollRect>("_scrollRect");
    fields.Add<&PoolingListBinder::_listObserver>("_listObserver");
    fields.Add<&PoolingListBinder::_templates>("_templates");
    fields.Add<&PoolingListBinder::_gridConstraint>("_gridConstraint");
    fields.Add<&PoolingListBinder::_spacing>("_spacing");
    fields.Add<&PoolingListBinder::_extraPaddingStart>("_extraPaddingStart");
    fields.Add<&PoolingListBinder::_extraPaddingEnd>("_extraPaddingEnd");
    fields.Add<&PoolingListBinder::_invert>("_invert");
}

PoolingListBinder::PoolingListBinder() {
    AddObservable("_ready", _ready, false);
    AddObservable("_listChanged", _listChanged);
    AddObservable("_newListStarted", _newListStarted);
}

// Only the layout is redone here; instances move at the next ForceUpdate. SortPlaceholders forgets
// the last scroll position, so OnValueChange does not dismiss the next notification as unchanged.
// The two padding setters work the same way.
void PoolingListBinder::SetSpacing(float spacing) {
    _spacing = spacing;
    SortPlaceholders();
}

void PoolingListBinder::SetExtraPaddingStart(float padding) {
    _extraPaddingStart = padding;
    SortPlaceholders();
}

void PoolingListBinder::SetExtraPaddingEnd(float padding) {
    _extraPaddingEnd = padding;
    SortPlaceholders();
}

bool PoolingListBinder::IsVertical() const {
    return _scrollRect && _scrollRect->Vertical();
}
bool PoolingListBinder::IsHorizontal() const {
    return _scrollRect && _scrollRect->Horizontal();
}
bool PoolingListBinder::IsUnrestricted() const {
    return _scrollRect && _scrollRect->GetMovementType() == Engine::MovementType::Unrestricted;
}

void PoolingListBinder::Start() {
    if (_templates.empty() || !_templates[0].Prefab || !_scrollRect) {
        Engine::Log::Warning("Pooling List Binder not set: " + ListInstances::Text(*this));
        return;
    }
    // Only this binder's own listener: others on the same scroll view stay.
    Connections() += _scrollRect->OnValueChanged().Connect(
        Engine::Delegate<void(Vector2)>::Bind<&PoolingListBinder::OnValueChange>(this));
    // Both references must be set before a list is handled: without them SortPlaceholders and
    // ForceUpdate return early, and no instance is assigned.
    _rectTransform = GetNode()->GetComponent<Engine::RectTransform>();
    _viewport = _scrollRect->Viewport();
    for (const Template& entry : _templates) {
        _templatesDictionary[entry.TemplateId] = entry.Prefab;
        // The template node itself is hidden; instances are switched on one by one when they are
        // assigned.
        if (entry.Prefab) entry.Prefab->GetNode()->SetActive(false);
        // Indexing creates an empty pool for the id. AssignAllPendingPlaceholders skips a
        // placeholder whose id has no pool, so without this entry the template would never be
        // instantiated.
        _pool[entry.TemplateId];
    }
    if (!_listObserver.IsSet()) return;
    Connections() += _listObserver.Connect<std::shared_ptr<Mvvm::IList>>(
        Engine::Delegate<void(const std::shared_ptr<Mvvm::IList>&)>::Bind<&PoolingListBinder::OnListChange>(
            this));
    Connections() += _listObserver.Connect<int32_t>(
        Engine::Delegate<void(const int32_t&)>::Bind<&PoolingListBinder::OnCountChange>(this));
}

void PoolingListBinder::OnCountChange(const int32_t& count) {
    OnListChange(ListInstances::CountList(count));
}

// The caller must also clear the placeholder's ViewModel and drop the instance from _visibleItems,
// or it would count as free and in use at once. Instances join at the back and are taken from the
// front, so the one longest in the pool is reused first.
void PoolingListBinder::ReturnToPool(Mvvm::ViewModelBase& instance, int32_t templateId) {
    _pool[templateId].emplace_back(&instance);
    instance.GetNode()->SetActive(false);
}

void PoolingListBinder::OnListChange(const std::shared_ptr<Mvvm::IList>& list) {
    _listChanged->Invoke();
    // The placeholders let go of their instances too, so a later scan cannot
    // hand a pooled instance back to the pool a second time.
    for (auto& placeholder : _placeholders) {
        if (Mvvm::ViewModelBase* instance = placeholder->ViewModel.Get())
            ReturnToPool(*instance, placeholder->TemplateId);
        placeholder->ViewModel = nullptr;
    }
    _visibleItems.clear();
    if (!list) return;
    size_t count = list->Count();
    // Surplus placeholders go from the front: with five placeholders and three elements, the old
    // 2, 3 and 4 become 0, 1 and 2. If the list lost its oldest entries, the survivors still match
    // their elements and skip the template work below.
    if (_placeholders.size() > count)
        _placeholders.erase(_placeholders.begin(), _placeholders.begin() + static_cast<std::ptrdiff_t>(
                                                                               _placeholders.size() - count));
    for (size_t i = 0; i < count; ++i) {
        if (i >= _placeholders.size()) _placeholders.push_back(CreatePlaceholder());
        Placeholder& placeholder = *_placeholders[i];
        placeholder.ListIndex = static_cast<int32_t>(i);
        placeholder.ViewModel = nullptr;
        Engine::Variant element = list->GetObjectAt(i);
        // An unchanged element keeps its TemplateId and its Rect, including a width measured from
        // a live instance. Null elements never count as unchanged.
        if (!placeholder.ModelObject.IsNull() && placeholder.ModelObject == element) continue;
        placeholder.ModelObject = element;
        placeholder.TemplateId = ListInstances::TemplateIdOf(element);
        auto found = _templatesDictionary.find(placeholder.TemplateId);
        if (found != _templatesDictionary.end() && found->second) placeholder.SetTemplate(*found->second);
    }
    SortPlaceholders();
    // Must be set before ForceUpdate, whose assignment step reads it and may signal the new list
    // at once.
    _invokeNewListStarted = true;
    ForceUpdate();
}

// `line` advances along the scroll direction and `cross` within a line. For a vertical list with
// one item per line, start padding 5, spacing 10 and two items of 100 by 50, the rectangles get y
// = -55 and y = -115, both x = -50, and the content height becomes 115.
void PoolingListBinder::SortPlaceholders() {
    Engine::RectTransform* content = _rectTransform.Get();
    if (!content) return;
    // NaN compares unequal to every number, so the next scroll notification gets past the position
    // check in OnValueChange.
    _lastPositionX = std::numeric_limits<float>::quiet_NaN();
    _lastPositionY = std::numeric_limits<float>::quiet_NaN();
    Vector2 size = content->Size();
    bool vertical = IsVertical();
    bool horizontal = !vertical && IsHorizontal();
    bool unrestricted = IsUnrestricted();
    float line = unrestricted ? 0 : _extraPaddingStart;
    float cross = 0;
    int32_t inLine = 0;
    bool placed = false;
    float lastExtent = 0;
    float largest = 0;
    // Inverting reverses the order, and a negative spacing or extent can move a leading edge
    // backwards; either rules out bisection later.
    bool ordered = !_invert && _spacing >= 0;
    // Zero never ends a line, so the whole list shares one; a negative value ends it after each
    // item; 3 ends it after items 3, 6, 9. One also gives single-item lines, but in a vertical
    // layout it additionally shifts x by half the width.
    auto lineFull = [this](int32_t k) {
        if (_gridConstraint == 0) return false;
        if (_gridConstraint < 0) return true;
        return k % _gridConstraint == 0;
    };
    size_t count = _placeholders.size();
    for (size_t n = 0; n < count; ++n) {
        Engine::Rect& r = _placeholders[_invert ? count - 1 - n : n]->Rect;
        if (vertical) {
            // Spacing is added when a further line opens, not when one closes, so no gap trails
            // the last line.
            if (placed && inLine == 0) line += _spacing;
            r.x = cross;
            if (_gridConstraint == 1) r.x -= r.width * 0.5f;
            // y is the lower edge and the content runs downwards from 0, so the top edge sits at
            // -line and the height is subtracted as well.
            r.y = -line - r.height;
            if (unrestricted) r.y += _extraPaddingStart;
            ++inLine;
            if (lineFull(inLine)) {
                inLine = 0;
                line += r.height;
                cross = 0;
            } else {
                cross += _spacing + r.width;
            }
            lastExtent = r.height;
            if (r.height < 0) ordered = false;
            largest = std::max(largest, r.height);
        } else if (horizontal) {
            if (placed && inLine == 0) line += _spacing;
            r.y = cross - r.height;
            r.x = line;
            if (unrestricted) r.x += _extraPaddingStart;
            ++inLine;
            if (lineFull(inLine)) {
                inLine = 0;
                line += r.width;
                cross = 0;
            } else {
                cross = cross - r.height - _spacing;
            }
            lastExtent = r.width;
            if (r.width < 0) ordered = false;
            largest = std::max(largest, r.width);
        }
        placed = true;
    }
    // An unfinished last line has not advanced `line` yet, so its extent is added: seven items of
    // height 50 in threes, without spacing or padding, give 100 + 50 = 150. In endless mode one
    // spacing is added instead of the end padding, as the gap between the last item and the first
    // where the loop closes.
    float total = line + (inLine != 0 ? lastExtent : 0) + (unrestricted ? _spacing : _extraPaddingEnd);
    if (vertical) {
        size.y = total;
    } else if (horizontal) {
        size.x = total;
    }
    content->SetSize(size);
    // The scan reads visibility along the horizontal axis first.
    _orderedAxis = ScanAxis::None;
    // A view that scrolls both ways is laid out vertically but tested for visibility horizontally,
    // so its layout order cannot guide the scan.
    if (ordered && !unrestricted) {
        if (vertical && !IsHorizontal()) _orderedAxis = ScanAxis::Vertical;
        if (horizontal) _orderedAxis = ScanAxis::Horizontal;
    }
    _largestExtent = largest;
}

// Shifts the centre by whole content lengths until the item lies within one length around the
// content's origin. With length 300, content at -250, centre 50 and size 100, the inner fmod gives
// -100, adding 300 gives 200, and the result is 200 + 150 = 350, one length further on. The length
// is added before the outer fmod because fmod keeps the sign of its dividend.
float PoolingListBinder::LoopElement(float value, float size) const {
    Engine::RectTransform* content = _rectTransform.Get();
    Vector3 p = content->GetNode()->LocalPosition();
    Vector2 length = content->Size();
    if (IsHorizontal()) {
        float w = length.x;
        return std::fmod(w + std::fmod(p.x + value + size, w), w) - (p.x + size);
    }
    float h = length.y;
    return std::fmod(std::fmod(p.y + value - size, h) - h, h) - (p.y - size);
}

// No shift by default. An override's value enters both the visibility test and the instance's
// local position.
void PoolingListBinder::CalculateCenterDifference(Placeholder& placeholder, const Engine::RectTransform&,
                                                  const Engine::RectTransform&) {
    placeholder.CenterDifference = {0, 0};
}

size_t PoolingListBinder::FirstPlaceholderToScan(Vector3 contentPosition, Vector3 viewportPosition,
                                                 Vector3 scale) const {
    // The lowest index that holds an instance caps the search, since the scan must reach that
    // placeholder to move or release it.
    size_t first = _placeholders.size();
    for (const auto& instance : _visibleItems) {
        if (instance) first = std::min(first, static_cast<size_t>(std::max(0, instance->ListIndex())));
    }
    if (_orderedAxis == ScanAxis::None || ScansEveryPlaceholder() || IsUnrestricted()) return 0;
    // A placeholder whose leading edge lies more than one and a half of the
    // largest extent before the viewport's start is out of view whatever its
    // own size; leading edges never go back in the laid-out order, so such
    // placeholders form a prefix.
    size_t low = 0;
    size_t high = first;
    if (_orderedAxis == ScanAxis::Vertical) {
        // With a zero or negative scale the comparisons below no longer follow the layout order,
        // so the scan starts at 0.
        if (scale.y <= 0) return 0;
        // ForceUpdate hides an item whose centre is more than one extent above the viewport's
        // position, and the top edge is half an extent above the centre, hence 1.5. With a largest
        // extent of 40, scale 1 and offset 500, the limit is 60: a top edge at -400 gives 100 and
        // is skipped, one at -450 gives 50 and is kept.
        float limit = 1.5f * _largestExtent * scale.y;
        float offset = contentPosition.y - viewportPosition.y;
        while (low < high) {
            size_t middle = low + (high - low) / 2;
            const Engine::Rect& r = _placeholders[middle]->Rect;
            if ((r.y + r.height) * scale.y + offset > limit) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
    } else {
        if (scale.x <= 0) return 0;
        // Mirrors the vertical case: left edges start out negative before the viewport, so the
        // limit is negative and the comparison turns round.
        float limit = -1.5f * _largestExtent * scale.x;
        float offset = contentPosition.x - viewportPosition.x;
        while (low < high) {
            size_t middle = low + (high - low) / 2;
            const Engine::Rect& r = _placeholders[middle]->Rect;
            if (r.x * scale.x + offset < limit) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
    }
    return low;
}

void PoolingListBinder::ForceUpdate() {
    Engine::RectTransform* content = _rectTransform.Get();
    Engine::RectTransform* viewport = _viewport.Get();
    if (!content || !viewport) return;
    Vector3 contentPosition = content->GetNode()->Position();
    Vector3 viewportPosition = viewport->GetNode()->Position();
    Vector3 scale = content->GetNode()->LossyScale();
    Vector2 viewSize = viewport->GetRect().Size();
    _lastPositionX = contentPosition.x;
    _lastPositionY = contentPosition.y;
    // Instances destroyed by someone else leave the list; their placeholders get new ones.
    std::erase_if(_visibleItems, [](const auto& item) { return !item; });
    bool horizontal = IsHorizontal();
    bool vertical = IsVertical();
    bool unrestricted = IsUnrestricted();
    // Looping can bring items from both ends of the list into view together, so a hidden
    // placeholder after a visible one does not prove that the rest are hidden.
    bool mayEndEarly = !unrestricted && !ScansEveryPlaceholder();
    // The scan may end only past every placeholder that holds an instance:
    // after a long jump those lie far from the new visible run.
    int32_t lastHeld = -1;
    for (const auto& instance : _visibleItems) {
        if (instance) lastHeld = std::max(lastHeld, instance->ListIndex());
    }
    bool seenVisible = false;
    size_t count = _placeholders.size();
    for (size_t i = FirstPlaceholderToScan(contentPosition, viewportPosition, scale); i < count; ++i) {
        Placeholder& placeholder = *_placeholders[i];
        Engine::Rect& r = placeholder.Rect;
        if (unrestricted) {
            if (horizontal) {
                // LoopElement works on centres, so half the width is added before the call and
                // taken off after it.
                r.x = LoopElement(r.x + r.width * 0.5f, r.width) - r.width * 0.5f;
            } else if (vertical) {
                r.y = LoopElement(r.y + r.height * 0.5f, r.height) - r.height * 0.5f;
            }
        }
        CalculateCenterDifference(placeholder, *content, *viewport);
        Vector2 centre = r.Center();
        Vector2 d = placeholder.CenterDifference;
        bool visible;
        if (horizontal) {
            float x = centre.x * scale.x + d.x + contentPosition.x - viewportPosition.x;
            visible = -r.width * scale.x <= x && x <= r.width * scale.x + viewSize.x * scale.x;
        } else {
            // With height 50, a 200 high viewport and scale 1, an item counts as visible while its
            // centre lies between 50 and -250 relative to the viewport's position, both ends
            // included.
            float y = centre.y * scale.y + d.y + contentPosition.y - viewportPosition.y;
            visible = y <= r.height * scale.y && y >= -r.height * scale.y - viewSize.y * scale.y;
        }
        Mvvm::ViewModelBase* instance = placeholder.ViewModel.Get();
        if (visible) {
            if (instance) {
                // A held instance is placed again on each pass, because a new layout or the loop
                // may have moved its rectangle.
                instance->GetNode()->SetLocalPosition({centre.x + d.x, centre.y + d.y, 0});
            } else {
                // Assignment waits until the scan is over, so instances released by later
                // placeholders in this pass can be reused instead of creating more.
                _pendingPlaceholderAssignmentList.push_back(static_cast<int32_t>(i));
            }
            seenVisible = true;
        } else if (instance) {
            auto found = std::find_if(_visibleItems.begin(), _visibleItems.end(),
                                      [instance](const auto& item) { return item.Get() == instance; });
            if (found != _visibleItems.end()) _visibleItems.erase(found);
            ReturnToPool(*instance, placeholder.TemplateId);
            placeholder.ViewModel = nullptr;
        } else if (seenVisible && mayEndEarly && static_cast<int32_t>(i) > lastHeld) {
            break;
        }
    }
    AssignAllPendingPlaceholders();
}

// Returns null when the id has no usable template; the caller then leaves the placeholder without
// an instance and does not raise the counter.
Mvvm::ViewModelBase* PoolingListBinder::CreateVM(Placeholder& placeholder) {
    auto found = _templatesDictionary.find(placeholder.TemplateId);
    if (found == _templatesDictionary.end() || !found->second) return nullptr;
    return ListInstances::Instantiate(*found->second, GetNode(), _countAllInstantiated);
}

std::unique_ptr<PoolingListBinder::Placeholder> PoolingListBinder::CreatePlaceholder() {
    return std::make_unique<Placeholder>();
}

void PoolingListBinder::AssignAllPendingPlaceholders() {
    // With nothing queued the new-list flag stays set, so the signals wait for a later pass that
    // has placeholders to serve. An empty list therefore does not raise them.
    if (_pendingPlaceholderAssignmentList.empty()) return;
    bool vertical = IsVertical();
    for (int32_t index : _pendingPlaceholderAssignmentList) {
        Placeholder& placeholder = *_placeholders[static_cast<size_t>(index)];
        auto pool = _pool.find(placeholder.TemplateId);
        if (pool == _pool.end()) continue;
        Mvvm::ViewModelBase* instance = nullptr;
        while (!pool->second.empty() && !instance) {
            instance = pool->second.front().Get();  // skips instances destroyed by others
            pool->second.erase(pool->second.begin());
        }
        if (!instance) {
            instance = CreateVM(placeholder);
            if (!instance) continue;
            ++_countAllInstantiated;
        }
        Engine::Node* node = instance->GetNode();
        node->SetActive(true);
        _visibleItems.emplace_back(instance);
        placeholder.ViewModel = instance;
        // The scan depends on this index as well: FirstPlaceholderToScan and ForceUpdate read it
        // back to find the first and last placeholders that hold instances.
        instance->SetListIndex(placeholder.ListIndex);
        instance->SetModelObject(placeholder.ModelObject);
        if (auto* rect = node->GetComponent<Engine::RectTransform>()) {
            // An instance anchored across its parent's full width gets its real width from the
            // parent, not the template. It has to be copied before the centre is computed below,
            // and later layouts reuse it while the element stays the same.
            if (vertical && rect->AnchorMin().x == 0 && rect->AnchorMax().x == 1)
                placeholder.Rect.width = rect->GetRect().width;
        }
        Vector2 centre = placeholder.Rect.Center() + placeholder.CenterDifference;
        node->SetLocalPosition({centre.x, centre.y, 0});
    }
    _pendingPlaceholderAssignmentList.clear();
    if (_invokeNewListStarted) {
        // Cleared before the trigger fires, so a listener that supplies another list can set it
        // again without the new request being lost.
        _invokeNewListStarted = false;
        _newListStarted->Invoke();
        _ready->Set(true);
    }
}

void PoolingListBinder::OnValueChange(Vector2) {
    if (_placeholders.empty() || !_rectTransform) return;
    Vector3 position = _rectTransform->GetNode()->Position();
    if (position.x == _lastPositionX && position.y == _lastPositionY) return;
    Engine::RectTransform* viewport = _viewport.Get();
    // Without a viewport width nothing can be placed yet. The position is not recorded on this
    // path, so a later notification at the same position still gets through.
    if (!viewport || viewport->GetRect().width <= 0) return;
    ForceUpdate();
}

}  // namespace Framework::Binders
