#pragma once
// The pointer events a component can take, each an interface it implements:
//   class Knob : public Component, public IPointerDownHandler, public IDragHandler {
//       ENGINE_TYPE(Knob, Component, IPointerDownHandler, IDragHandler)
//       void OnPointerDown(PointerEventData& data) override;
//       void OnDrag(PointerEventData& data) override;
//   };
// An event sent to a node reaches every active, enabled component on it that
// takes the event, in component order. PointerEvents also lets code send any
// of them to a node itself (a tool replaying a tap).
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Node.h"

namespace Engine {

class IPointerEnterHandler {
    ENGINE_INTERFACE(IPointerEnterHandler)
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
    ENGINE_INTERFACE(IPointerExitHandler)
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
    ENGINE_INTERFACE(IPointerDownHandler)
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
    ENGINE_INTERFACE(IPointerUpHandler)
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
    ENGINE_INTERFACE(IPointerClickHandler)
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Told when a press lands on something that could be dragged, before any drag
// begins (a scroll view stops gliding here).
class IInitializePotentialDragHandler {
    ENGINE_INTERFACE(IInitializePotentialDragHandler)
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
    ENGINE_INTERFACE(IBeginDragHandler)
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
    ENGINE_INTERFACE(IDragHandler)
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
    ENGINE_INTERFACE(IEndDragHandler)
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The node became (or stopped being) the one keyboard input goes to.
class ISelectHandler {
    ENGINE_INTERFACE(ISelectHandler)
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelected() = 0;
};

class IDeselectHandler {
    ENGINE_INTERFACE(IDeselectHandler)
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselected() = 0;
};

enum class PointerEventType {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag
};

class PointerEvents {
public:
    // Sends the event to the handlers on `node`; true when at least one took it.
    // An exception from a handler is logged and the others still run.
    static bool Send(Node* node, PointerEventType type, PointerEventData& data);
    // Sends it to the first of `node` and its ancestors that takes it; returns that node (null: none did).
    static Node* SendUpwards(Node* node, PointerEventType type, PointerEventData& data);
    // The first of `node` and its ancestors with a handler for the event, or null.
    static Node* FindHandler(Node* node, PointerEventType type);
    static bool Handles(const Node* node, PointerEventType type);

    // Calls `call(handler)` for every active, enabled component on `node` that is
    // a Handler. Components added or removed meanwhile do not change the round.
    template <class Handler, class F>
    static bool ForEachHandler(Node* node, F&& call);
    template <class Handler>
    static bool HasHandler(const Node* node);
};

template <class Handler, class F>
bool PointerEvents::ForEachHandler(Node* node, F&& call) {
    if (!node || !node->IsAlive()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& component : node->Components()) {
        if (component->IsActiveAndEnabled() && Cast<Handler>(component.get())) {
            targets.emplace_back(component.get());
        }
    }
    bool any = false;
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        any = true;
        try {
            call(*Cast<Handler>(component));
        } catch (const std::exception& error) {
            Log::Exception(error, node->Path() + " " + std::string(component->GetType().Name()) + " " +
                                      std::string(Handler::StaticType().Name()));
        }
    }
    return any;
}

template <class Handler>
bool PointerEvents::HasHandler(const Node* node) {
    if (!node || !node->IsAlive()) return false;
    for (const auto& component : node->Components()) {
        if (component->IsActiveAndEnabled() && Cast<Handler>(component.get())) return true;
    }
    return false;
}

}  // namespace Engine
