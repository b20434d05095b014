#pragma once
// The rectangle properties a layout component currently sets, so that tools
// and tests can tell which values are the layout's to change. A component
// clears the record before each pass and claims again what it writes:
//   _tracker.Clear();
//   _tracker.Add(*childRect, DrivenRectProperty::AnchoredPosition | DrivenRectProperty::Anchors);
// Clearing keeps the record's storage, so a pass that claims the same number
// of rectangles each time allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}

namespace Framework::Display {

enum class DrivenRectProperty : uint32_t {
    None = 0,
    AnchoredPositionX = 1u << 0,
    AnchoredPositionY = 1u << 1,
    AnchorMinX = 1u << 2,
    AnchorMinY = 1u << 3,
    AnchorMaxX = 1u << 4,
    AnchorMaxY = 1u << 5,
    SizeDeltaX = 1u << 6,
    SizeDeltaY = 1u << 7,
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    AnchorsX = AnchorMinX | AnchorMaxX,
    AnchorsY = AnchorMinY | AnchorMaxY,
    Anchors = AnchorsX | AnchorsY,
    SizeDelta = SizeDeltaX | SizeDeltaY,
};

constexpr DrivenRectProperty operator|(DrivenRectProperty a, DrivenRectProperty b) {
    return static_cast<DrivenRectProperty>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr DrivenRectProperty operator&(DrivenRectProperty a, DrivenRectProperty b) {
    return static_cast<DrivenRectProperty>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr DrivenRectProperty& operator|=(DrivenRectProperty& a, DrivenRectProperty b) {
    return a = a | b;
}

class DrivenRectTracker {
public:
    // Claims `properties` of `rect` (added to what is claimed of it already).
    void Add(Engine::RectTransform& rect, DrivenRectProperty properties);
    // Releases everything.
    void Clear() { _entries.clear(); }
    // What is claimed of `rect`; None for a rectangle never added or destroyed since.
    DrivenRectProperty PropertiesOf(const Engine::RectTransform& rect) const;
    bool IsEmpty() const { return _entries.empty(); }
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        Engine::Ref<Engine::RectTransform> rect;
        DrivenRectProperty properties;
    };
    std::vector<Entry> _entries;
};

}  // namespace Framework::Display
