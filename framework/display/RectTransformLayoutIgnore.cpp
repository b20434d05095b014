/*
 * On waking, looks one level up for a layout and enters this node in its ignore list; without one,
 * nothing happens.
 */
#include "framework/display/RectTransformLayoutIgnore.h"

#include "engine/scene/Node.h"
#include "framework/display/RectTransformLayout.h"

namespace Framework::Display {

void RectTransformLayoutIgnore::Awake() {
    Engine::Node* parent = GetNode()->Parent();
    if (auto* layout = parent ? parent->GetComponent<RectTransformLayout>() : nullptr) {
        layout->AddToIgnoreList(GetNode());
    }
}

}  // namespace Framework::Display
