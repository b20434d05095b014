/*
 * Drives pointer events from an input source. Process reads the mouse and the fingers and passes
 * each to ProcessPointer, which raycasts, updates hover, then presses or drags, and releases last.
 * What must last between frames (the held flag, pressed and dragged nodes, hovered nodes) lives in
 * one PointerRecord per pointer id. Nodes are remembered there through Ref and looked up again
 * before use, since handlers may change the scene. InstallInput wires the system up behind
 * Input::Update, whose results it reads.
 */
#include "engine/input/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <set>

#include "engine/render/Display.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {
// Kept in order of creation, so the last entry is the Instance; when that one is destroyed, the
// one created before it takes over.
std::vector<EventSystem*>& LiveSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Left squared to spare the root; callers compare it with a squared limit.
float SquaredDistance(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// Finds the nearest node, from the given one upwards, that can be selected; null when there is
// none or the start is null.
Node* FindSelectHandler(Node* node) {
    for (Node* current = node; current; current = current->Parent()) {
        if (PointerEvents::HasHandler<ISelectHandler>(current)) return current;
    }
    return nullptr;
}
}  // namespace

EventSystem::EventSystem(Scene& scene, Raycaster raycaster)
    : _scene(scene), _raycaster(std::move(raycaster)) {
    LiveSystems().push_back(this);
    _scene.AddSystem(FramePhase::Input, Delegate<void()>::Bind<&EventSystem::Frame>(this));
}

EventSystem::~EventSystem() {
    // The delegate must be bound just as in the constructor, or the scene would go on calling a
    // destroyed object.
    _scene.RemoveSystem(FramePhase::Input, Delegate<void()>::Bind<&EventSystem::Frame>(this));
    std::erase(LiveSystems(), this);
}

EventSystem* EventSystem::Instance() {
    return LiveSystems().empty() ? nullptr : LiveSystems().back();
}

InputSource& EventSystem::GetInputSource() const {
    if (!_source) return InputSource::DeviceSource();
    // Tells a destroyed source object from a source that is no Object at all: the latter never
    // sets the reference and is used through the plain pointer.
    if (_sourceObject.WasAssigned() && !_sourceObject) return InputSource::DeviceSource();
    return *_source;
}

void EventSystem::SetInputSource(InputSource* source) {
    _source = source;
    _sourceObject = Ref<Object>(dynamic_cast<Object*>(source));
}

PointerEventData& EventSystem::GetPointerEventData(int pointerId) {
    // A std::map never moves its entries, which is what lets callers hold the returned address
    // while other pointers are added.
    auto [entry, added] = _pointers.try_emplace(pointerId);
    if (added) entry->second.data.pointerId = pointerId;
    return entry->second.data;
}

PointerEventData* EventSystem::FindPointerEventData(int pointerId) {
    auto entry = _pointers.find(pointerId);
    return entry == _pointers.end() ? nullptr : &entry->second.data;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    // Looks up without inserting, so asking about an unknown id creates no record and answers
    // false.
    auto entry = _pointers.find(pointerId);
    return entry != _pointers.end() && entry->second.held;
}

bool EventSystem::PointerDown() const {
    return std::any_of(_pointers.begin(), _pointers.end(),
                       [](const auto& entry) { return entry.second.held; });
}

bool EventSystem::IsPointerOverNode(int pointerId) const {
    auto entry = _pointers.find(pointerId);
    return entry != _pointers.end() && entry->second.data.hitNode;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPixel) const {
    if (!_raycaster) return {};
    return _raycaster(_scene, screenPixel);
}

void EventSystem::Frame() {
    Process();
}

void EventSystem::Process() {
    InputSource& source = GetInputSource();
    // Comes before any reading, so that the source can prepare this frame's values.
    source.BeginFrame();

    bool mouseHeld = source.GetMouseButton(MouseButton::Left);
    PointerInput mouse{Input::MOUSE_POINTER_ID,
                       source.MousePosition(),
                       source.GetMouseButtonDown(MouseButton::Left),
                       source.GetMouseButtonUp(MouseButton::Left),
                       source.MousePresent(),
                       false};
    // A mouse that already has a record is processed even when it is absent, so the nodes it was
    // over still hear the exit after it leaves.
    if (mouse.present || mouse.pressed || mouse.released || mouseHeld || _pointers.contains(mouse.id)) {
        ProcessPointer(mouse);
    }

    std::set<int> fingersSeen;
    for (int i = 0, count = source.TouchCount(); i < count; ++i) {
        Touch touch = source.GetTouch(i);
        // Negative ids are not accepted as fingers, which fits the id >= 0 test for vanished
        // fingers below.
        if (touch.fingerId < 0) continue;
        fingersSeen.insert(touch.fingerId);
        bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPointer({touch.fingerId, touch.position, touch.phase == TouchPhase::Began, ended, true, true});
    }
    // A finger the source stopped reporting without an end (the source was
    // replaced) is let go where it was last seen.
    std::vector<int> vanished;
    for (const auto& [id, record] : _pointers) {
        // Only held fingers matter: a finger that ended normally keeps its record but has nothing
        // left to release.
        if (id >= 0 && record.held && !fingersSeen.contains(id)) vanished.push_back(id);
    }
    for (int id : vanished) {
        // Passing the stored position gives a zero delta, so the release adds no movement of its
        // own.
        ProcessPointer({id, _pointers[id].data.position, false, true, true, true});
    }
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    auto [entry, added] = _pointers.try_emplace(input.id);
    PointerRecord& record = entry->second;
    PointerEventData& data = record.data;
    // Set here as well because this path can create the record without GetPointerEventData.
    data.pointerId = input.id;

    // A press while we still think the pointer is down: its release went missing.
    if (input.pressed && record.held) Release(record, data.hitNode.Get());

    // A new pointer or a fresh press starts at zero; otherwise a finger landing far from its last
    // position would report a large jump.
    data.delta = added || input.pressed ? Vector2{} : input.position - data.position;
    data.position = input.position;

    Node* hit = nullptr;
    // An absent pointer that is not held skips the raycast and counts as over nothing. A held one
    // is still tested, so a drag can go on outside the screen.
    if (input.present || input.pressed || record.held) {
        std::vector<RaycastResult> hits = RaycastAll(input.position);
        if (!hits.empty()) hit = hits.front().node;
    }
    data.hitNode = hit;

    // Hover goes first, so a node hears Enter before Down.
    Hover(data, hit);
    if (input.pressed) {
        Press(record, hit);
    } else if (record.held) {
        // The movement up to a release still drags, so a flick is not lost.
        Drag(record);
    }
    // Press sets held, so a pointer that goes down and up within one frame passes through both
    // steps and can still click.
    if (input.released && record.held) Release(record, hit);

    // A lifted finger is over nothing any more. Its data stays (callers may
    // hold it) and serves the next finger given the same id.
    if (input.isTouch && input.released) Hover(data, nullptr);
}

void EventSystem::Press(PointerRecord& record, Node* hit) {
    PointerEventData& data = record.data;
    record.held = true;
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.pressPosition = data.position;
    data.pressHitNode = hit;

    // Must precede the Down event; otherwise a selection made by a Down handler could be cleared
    // right away.
    DeselectIfSelectionChanged(hit);

    Node* clickHandler = PointerEvents::FindHandler(hit, PointerEventType::Click);
    Node* pressed = PointerEvents::SendUpwards(hit, PointerEventType::Down, data);
    // With no taker for Down, the click handler counts as pressed, so it receives Up and its
    // successive clicks are counted.
    if (!pressed) pressed = clickHandler;

    double now = Time::RealtimeSinceStartup();
    // clickTime still holds the previous press here. Presses on one node at 1.0, 1.2 and 1.6
    // seconds count 1, 2 and 1, because the last gap of 0.4 exceeds the limit.
    if (pressed && record.lastPressed.Get() == pressed && now - data.clickTime < DOUBLE_CLICK_SECONDS) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    record.lastPressed = pressed;

    data.pressedNode = pressed;
    data.rawPressedNode = hit;
    record.clickHandler = clickHandler;

    // Reset before InitializePotentialDrag is sent, so that a handler can switch the threshold off
    // for this press; the drag then begins with the first movement.
    data.useDragThreshold = true;
    data.draggedNode = PointerEvents::FindHandler(hit, PointerEventType::Drag);
    if (Node* dragged = data.draggedNode.Get()) {
        PointerEvents::Send(dragged, PointerEventType::InitializePotentialDrag, data);
    }
}

void EventSystem::Drag(PointerRecord& record) {
    PointerEventData& data = record.data;
    if (!data.IsPointerMoving() || !data.draggedNode) return;

    float threshold = data.useDragThreshold ? _dragThreshold : 0;
    // Measured from the press, not from the last frame. With a threshold of 10, a press at (100,
    // 100) starts dragging at (106, 108), as 36 + 64 reaches 100, but not at (106, 107), where the
    // sum is 85.
    if (!data.dragging && SquaredDistance(data.position, data.pressPosition) >= threshold * threshold) {
        PointerEvents::Send(data.draggedNode.Get(), PointerEventType::BeginDrag, data);
        // Set after sending, so BeginDrag handlers still see dragging as false.
        data.dragging = true;
    }
    if (!data.dragging) return;

    // Once the pointer drags, the press is no longer a click; a pressed node
    // that is not the one dragging hears the pointer go up now.
    data.eligibleForClick = false;
    Node* pressed = data.pressedNode.Get();
    if (pressed && pressed != data.draggedNode.Get()) {
        PointerEvents::Send(pressed, PointerEventType::Up, data);
        // Forgotten here so that Release does not send this node a second Up.
        data.pressedNode = nullptr;
        data.rawPressedNode = nullptr;
    }
    PointerEvents::Send(data.draggedNode.Get(), PointerEventType::Drag, data);
}

void EventSystem::Release(PointerRecord& record, Node* hit) {
    PointerEventData& data = record.data;
    record.held = false;

    PointerEvents::Send(data.pressedNode.Get(), PointerEventType::Up, data);
    // Looked up again under the release point: pressing one button and letting go over another
    // clicks neither, while moving between children of the same button still clicks it.
    Node* clickHandler = PointerEvents::FindHandler(hit, PointerEventType::Click);
    if (data.eligibleForClick && clickHandler && clickHandler == record.clickHandler.Get()) {
        PointerEvents::Send(clickHandler, PointerEventType::Click, data);
    }
    data.eligibleForClick = false;
    data.pressedNode = nullptr;
    data.rawPressedNode = nullptr;
    record.clickHandler = nullptr;

    // EndDrag comes after Up and Click, and only if BeginDrag was sent; the dragged node is kept
    // until then.
    if (data.dragging) PointerEvents::Send(data.draggedNode.Get(), PointerEventType::EndDrag, data);
    data.dragging = false;
    data.draggedNode = nullptr;
}

void EventSystem::Hover(PointerEventData& data, Node* target) {
    std::vector<Node*> chain;
    // Runs from the target to the root, so an ancestor counts as hovered too. Moving between two
    // buttons of one panel sends Exit to the first and Enter to the second, while the panel hears
    // nothing. A null target gives an empty chain, and everything is exited.
    for (Node* node = target; node; node = node->Parent()) chain.push_back(node);
    auto inChain = [&](Node* node) { return std::find(chain.begin(), chain.end(), node) != chain.end(); };

    // Nodes no longer under the pointer hear the exit, deepest first; the rest stay entered.
    std::vector<Ref<Node>> previous = std::move(data.hovered);
    data.hovered.clear();
    for (const Ref<Node>& entered : previous) {
        Node* node = entered.Get();
        // Nodes destroyed since the last frame drop out without an event.
        if (!node) continue;
        if (inChain(node)) {
            data.hovered.push_back(entered);
        } else {
            PointerEvents::Send(node, PointerEventType::Exit, data);
        }
    }
    // Changes between the two loops: Exit handlers see the old entered node, Enter handlers the
    // new one.
    data.enteredNode = target;
    for (Node* node : chain) {
        bool already = std::any_of(previous.begin(), previous.end(),
                                   [node](const Ref<Node>& entered) { return entered.Get() == node; });
        if (already) continue;
        PointerEvents::Send(node, PointerEventType::Enter, data);
        data.hovered.emplace_back(node);
    }
}

void EventSystem::DeselectIfSelectionChanged(Node* hit) {
    // Compares select handlers rather than raw hits, so pressing a child of the selected node
    // keeps the selection.
    if (FindSelectHandler(hit) != _selected.Get()) SetSelectedNode(nullptr);
}

void EventSystem::SetSelectedNode(Node* node) {
    if (_selecting || node == _selected.Get()) return;
    _selecting = true;
    // Resets the flag on every way out; if a handler threw and it stayed set, no later selection
    // would be accepted.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_selecting};
    Node* old = _selected.Get();
    PointerEvents::ForEachHandler<IDeselectHandler>(
        old, [](IDeselectHandler& handler) { handler.OnDeselected(); });
    // Changed between the two notices: OnDeselected still finds the old node selected, OnSelected
    // the new one.
    _selected = node;
    PointerEvents::ForEachHandler<ISelectHandler>(node,
                                                  [](ISelectHandler& handler) { handler.OnSelected(); });
}

std::unique_ptr<EventSystem> InstallInput(Scene& scene, Display& display, EventSystem::Raycaster raycaster) {
    auto windowSize = [&display](int width, int height) {
        int windowWidth = width, windowHeight = height;
        // The window can be measured in other units than its pixels, as on high-density displays.
        // Without a window both sizes are the same.
        if (display.Window()) SDL_GetWindowSize(display.Window(), &windowWidth, &windowHeight);
        Input::SetScreenSize(width, height, windowWidth, windowHeight);
    };
    // Called once by hand, since Resized reports only later changes.
    windowSize(display.Width(), display.Height());
    display.Resized().Add(windowSize);

    auto handle = Delegate<void(const SDL_Event&)>::Bind<&Input::HandleEvent>();
    // Removing first keeps a repeated install from handling each event twice.
    display.Events().Remove(handle);
    display.Events().Add(handle);

    auto update = Delegate<void()>::Bind<&Input::Update>();
    scene.RemoveSystem(FramePhase::Input, update);
    // Added before the EventSystem constructor adds its own system, so pointers are processed on
    // input already advanced for this frame.
    scene.AddSystem(FramePhase::Input, update);
    return std::make_unique<EventSystem>(scene, std::move(raycaster));
}

}  // namespace Engine
