/*
 * Turns pointer gestures into lines of text that a test can compare. A mouse helper of the fixture
 * changes the simulated input and then runs one frame, in which the event system calls the
 * handlers of the nodes hit. Each handler mixin casts itself to the full recorder type and calls
 * Record, which appends to the journal that the recorder points at. A recorder therefore needs its
 * journal before the first event, and boxes have to be added parent first, since a child is placed
 * from its parent's stored origin.
 */
#pragma once
// An interface scene for pointer tests: a 200 × 100 screen whose canvas units
// are pixels, an event system on the real interface raycaster driven by a
// simulated mouse and fingers, and components that write the events they get
// into a journal ("Button click", "Panel drag 15,0").
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiTestSupport.h"

namespace Engine::PointerTest {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    // Not owned. While it is null, events are handled but leave no line.
    Journal* journal = nullptr;
    bool withDelta = false;
    void Record(const char* event, const PointerEventData& data) {
        std::string line = GetNode()->Name() + " " + event;
        // Whole-pixel deltas print without decimals, as in " 15,0", and the expected strings rely
        // on that.
        if (withDelta) line += fmt::format(" {},{}", data.delta.x, data.delta.y);
        if (journal) journal->push_back(line);
    }
};

// The cast is valid only if Self derives from this very mixin, which Handles sees to. The other
// mixins below work the same way.
template <class Self>
struct Enters : IPointerEnterHandler {
    void OnPointerEnter(PointerEventData& d) override { static_cast<Self*>(this)->Record("enter", d); }
};
template <class Self>
struct Exits : IPointerExitHandler {
    void OnPointerExit(PointerEventData& d) override { static_cast<Self*>(this)->Record("exit", d); }
};
template <class Self>
struct Downs : IPointerDownHandler {
    void OnPointerDown(PointerEventData& d) override { static_cast<Self*>(this)->Record("down", d); }
};
template <class Self>
struct Ups : IPointerUpHandler {
    void OnPointerUp(PointerEventData& d) override { static_cast<Self*>(this)->Record("up", d); }
};
template <class Self>
struct Clicks : IPointerClickHandler {
    void OnPointerClick(PointerEventData& d) override { static_cast<Self*>(this)->Record("click", d); }
};
template <class Self>
struct BeginsDrag : IBeginDragHandler {
    void OnBeginDrag(PointerEventData& d) override { static_cast<Self*>(this)->Record("begin-drag", d); }
};
template <class Self>
struct Drags : IDragHandler {
    void OnDrag(PointerEventData& d) override {
        auto* self = static_cast<Self*>(this);
        // The delta is switched on for this line only. Restoring the saved value, not false, keeps
        // the setting of a test that turned it on for all events.
        bool saved = self->withDelta;
        self->withDelta = true;
        self->Record("drag", d);
        self->withDelta = saved;
    }
};
template <class Self>
struct EndsDrag : IEndDragHandler {
    void OnEndDrag(PointerEventData& d) override { static_cast<Self*>(this)->Record("end-drag", d); }
};

// Passes itself to each mixin as Self: Handles<Downs, Ups> derives from Recorder,
// Downs<Handles<Downs, Ups>> and Ups<Handles<Downs, Ups>>. It implements just the listed
// interfaces, so events of other kinds can climb past it to an ancestor.
template <template <class> class... Events>
class Handles : public Recorder, public Events<Handles<Events...>>... {};

using Clickable = Handles<Clicks>;
using Pressable = Handles<Downs, Ups>;
using Draggable = Handles<BeginsDrag, Drags, EndsDrag>;
using Hoverable = Handles<Enters, Exits>;

class PointerSceneTest : public UiTest::UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        system.SetInputSource(&pointer);
    }

    // A child rectangle covering `box` (screen pixels) with an image that takes hits.
    Node* AddBox(Node* parent, const std::string& name, Rect box) {
        Node* node = parent->CreateChild(name);
        auto* rect = node->AddComponent<RectTransform>();
        // With both anchors and the pivot in the same corner, the size delta is the plain size and
        // the anchored position is the offset from the parent's corner.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({box.width, box.height});
        // Boxes come in screen pixels, but the position is relative to the parent: a child at
        // 40,30 in a parent at 20,10 gets 20,20. A parent other than the canvas must come from
        // AddBox too, or it counts as lying at 0,0.
        Vector2 parentOrigin = parent == canvas->GetNode() ? Vector2{} : boxes[parent];
        rect->SetAnchoredPosition(Vector2{box.x, box.y} - parentOrigin);
        boxes[node] = {box.x, box.y};
        node->AddComponent<Image>();
        return node;
    }

    template <class R>
    R* Record(Node* node) {
        R* recorder = node->AddComponent<R>();
        recorder->journal = &journal;
        return recorder;
    }

    // One frame: the event system alone, or (runScene) the whole scene frame.
    void Frame() {
        if (runScene) {
            scene.Frame();
        } else {
            system.Process();
        }
    }
    void MouseDown(Vector2 at) {
        // The input changes before the frame runs, because the frame is what reads it.
        pointer.PressMouseButton(MouseButton::Left, at);
        Frame();
    }
    void MouseMove(Vector2 to) {
        pointer.MoveMouse(to);
        Frame();
    }
    void MouseUp(Vector2 at) {
        pointer.ReleaseMouseButton(MouseButton::Left, at);
        Frame();
    }

    SimulatedInput pointer;
    // Declared after `pointer`, so it is destroyed first and its input source outlives it.
    EventSystem system{scene, &UiRaycaster::RaycastAll};
    Journal journal;
    // The screen origin of each box added so far, kept to place its children.
    std::map<Node*, Vector2> boxes;
    bool runScene = false;
};

}  // namespace Engine::PointerTest
