#pragma once
// Turns pointers into pointer events, once a frame in the scene's input phase.
// For each pointer (the mouse is Input::MOUSE_POINTER_ID, each finger its finger
// id) it finds the topmost interface node under it and sends, each to the first
// of that node and its ancestors that takes it: down and up, click (released
// over the same click handler it went down on), begin drag once the pointer
// moved the drag threshold from where it went down, drag with the pixel delta
// each frame it moves, end drag; enter and exit as the pointer moves over
// nodes. There is one for the program, installed with the application:
//   EventSystem::Instance()->GetPointerEventData(Input::MOUSE_POINTER_ID).eligibleForClick = false;
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/RaycastResult.h"

namespace Engine {

class Display;
class Scene;

class EventSystem {
public:
    // Every hit under a screen point, topmost first.
    using Raycaster = std::function<std::vector<RaycastResult>(Scene& scene, Vector2 screenPixel)>;

    static constexpr float DEFAULT_DRAG_THRESHOLD = 10;  // pixels
    static constexpr double DOUBLE_CLICK_SECONDS = 0.3;

    // Runs in `scene`'s input phase until destroyed; becomes the Instance.
    EventSystem(Scene& scene, Raycaster raycaster);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently created event system still alive, or null.
    static EventSystem* Instance();

    // One frame: reads the input source and sends the pointer events (the
    // scene calls it; tests may too).
    void Process();

    // --- the input source (null: the device). A source that is a component is
    // dropped by itself when that component is destroyed; any other must outlive its use.
    InputSource& GetInputSource() const;
    void SetInputSource(InputSource* source);

    // --- pointers
    // The event data of a pointer id, made when missing. It stays at the same
    // address for the event system's life, so it may be held across frames.
    PointerEventData& GetPointerEventData(int pointerId);
    // Null when the pointer id has none.
    PointerEventData* FindPointerEventData(int pointerId);
    // True while the pointer is held down.
    bool IsPointerDown(int pointerId) const;
    // True when any pointer is held down.
    bool PointerDown() const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPixel) const;
    // True when the pointer is over an interface node.
    bool IsPointerOverNode(int pointerId) const;

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    // --- the selected node: the one keyboard input goes to (a text field being edited)
    Node* SelectedNode() const { return _selected.Get(); }
    // Tells the old node (IDeselectHandler) and the new one (ISelectHandler). A
    // change asked for while these are being told is ignored.
    void SetSelectedNode(Node* node);

private:
    struct PointerInput {
        int id;
        Vector2 position;
        bool pressed;   // went down this frame
        bool released;  // went up this frame
        bool present;   // over the screen (a finger always is)
        bool isTouch;
    };
    struct PointerRecord {
        PointerEventData data;
        bool held = false;
        Ref<Node> clickHandler;  // the click handler the press went down on
        Ref<Node> lastPressed;   // for counting quick successive clicks
    };

    void Frame();
    void ProcessPointer(const PointerInput& input);
    void Press(PointerRecord& record, Node* hit);
    void Release(PointerRecord& record, Node* hit);
    void Drag(PointerRecord& record);
    void Hover(PointerEventData& data, Node* target);
    void DeselectIfSelectionChanged(Node* hit);

    Scene& _scene;
    Raycaster _raycaster;
    InputSource* _source = nullptr;
    Ref<Object> _sourceObject;  // set when the source is an object, to notice its destruction
    std::map<int, PointerRecord> _pointers;
    float _dragThreshold = DEFAULT_DRAG_THRESHOLD;
    Ref<Node> _selected;
    bool _selecting = false;
};

// Sets up input for the application: SDL events from the display reach Input,
// the display's size reaches the pixel conversion, and an event system using
// `raycaster` runs in the scene's input phase after Input::Update().
std::unique_ptr<EventSystem> InstallInput(Scene& scene, Display& display, EventSystem::Raycaster raycaster);

}  // namespace Engine
