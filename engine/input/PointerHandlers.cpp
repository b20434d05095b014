/*
 * Maps each pointer event type to its handler interface and delivers events to nodes. Send() calls
 * the handlers on one node, and Handles() asks whether there are any without calling them.
 * FindHandler() uses that test to climb from a node through its parents, and SendUpwards() joins
 * the search with the delivery.
 */
#include "engine/input/PointerHandlers.h"

namespace Engine {

bool PointerEvents::Send(Node* node, PointerEventType type, PointerEventData& data) {
    switch (type) {
        case PointerEventType::Enter:
            // The lambdas capture the data by reference, so a change made by one handler is seen
            // by the next one and by the caller.
            return ForEachHandler<IPointerEnterHandler>(node, [&](auto& h) { h.OnPointerEnter(data); });
        case PointerEventType::Exit:
            return ForEachHandler<IPointerExitHandler>(node, [&](auto& h) { h.OnPointerExit(data); });
        case PointerEventType::Down:
            return ForEachHandler<IPointerDownHandler>(node, [&](auto& h) { h.OnPointerDown(data); });
        case PointerEventType::Up:
            return ForEachHandler<IPointerUpHandler>(node, [&](auto& h) { h.OnPointerUp(data); });
        case PointerEventType::Click:
            return ForEachHandler<IPointerClickHandler>(node, [&](auto& h) { h.OnPointerClick(data); });
        case PointerEventType::InitializePotentialDrag:
            return ForEachHandler<IInitializePotentialDragHandler>(
                node, [&](auto& h) { h.OnInitializePotentialDrag(data); });
        case PointerEventType::BeginDrag:
            return ForEachHandler<IBeginDragHandler>(node, [&](auto& h) { h.OnBeginDrag(data); });
        case PointerEventType::Drag:
            return ForEachHandler<IDragHandler>(node, [&](auto& h) { h.OnDrag(data); });
        case PointerEventType::EndDrag:
            return ForEachHandler<IEndDragHandler>(node, [&](auto& h) { h.OnEndDrag(data); });
    }
    // Reached when the value matches no case; nothing is sent.
    return false;
}

// Keep these cases in step with Send(): a type paired with a different interface here would make
// FindHandler() pick a node that Send() then finds no handler on.
bool PointerEvents::Handles(const Node* node, PointerEventType type) {
    switch (type) {
        case PointerEventType::Enter:
            return HasHandler<IPointerEnterHandler>(node);
        case PointerEventType::Exit:
            return HasHandler<IPointerExitHandler>(node);
        case PointerEventType::Down:
            return HasHandler<IPointerDownHandler>(node);
        case PointerEventType::Up:
            return HasHandler<IPointerUpHandler>(node);
        case PointerEventType::Click:
            return HasHandler<IPointerClickHandler>(node);
        case PointerEventType::InitializePotentialDrag:
            return HasHandler<IInitializePotentialDragHandler>(node);
        case PointerEventType::BeginDrag:
            return HasHandler<IBeginDragHandler>(node);
        case PointerEventType::Drag:
            return HasHandler<IDragHandler>(node);
        case PointerEventType::EndDrag:
            return HasHandler<IEndDragHandler>(node);
    }
    return false;
}

Node* PointerEvents::FindHandler(Node* node, PointerEventType type) {
    // The node itself is tried first, and a null start gives null.
    for (Node* current = node; current; current = current->Parent()) {
        if (Handles(current, type)) return current;
    }
    return nullptr;
}

Node* PointerEvents::SendUpwards(Node* node, PointerEventType type, PointerEventData& data) {
    Node* handler = FindHandler(node, type);
    // Delivery stops at the first node that handles the event. If a label has no click handler but
    // its parent does, the parent gets the click and nodes above it hear nothing.
    if (handler) Send(handler, type, data);
    return handler;
}

}  // namespace Engine
