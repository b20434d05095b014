#pragma once
// Something the ticker calls once a frame, before it advances the timeouts:
//   TickerController::AddUpdateable(this);  ...  TickerController::RemoveUpdateable(this);
// The owner removes it before it is destroyed.

namespace Framework {

class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void Update() = 0;
};

}  // namespace Framework
