#pragma once
// Something that holds listeners, timeouts or other resources and lets them go
// when its owner is done with it. Owners call Dispose() through
// ActionExtensions::SafeDispose when they are destroyed.

namespace Framework {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Framework
