#pragma once
// Feeds the device's back key to the back-button chain: hands the content's
// priority ids to BackButtonService when it starts, and raises the chain in
// every frame the back key (Escape, or the system's back key) is released.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Touch {

class BackButtonInputModule : public Engine::Component {
    ENGINE_TYPE(BackButtonInputModule, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<BackButtonInputModule>& fields);

    std::vector<std::string> _priorityIds;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Framework::Touch
