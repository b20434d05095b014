/*
 * Binds the measuring command in the constructor, so it works before Awake, whereas the published
 * size class stays NotSet until Awake copies the value ScreenSizeHelper holds at that moment.
 */
#include "framework/display/ScreenSizeHelperVM.h"

#include "framework/display/ScreenSizeHelper.h"

namespace Framework::Display {

ScreenSizeHelperVM::ScreenSizeHelperVM() {
    AddObservable("_deviceSize", _deviceSize, DeviceSizeEnum::NotSet);
    AddObservable("_checkIfScreenResized", _checkIfScreenResized);
    _checkIfScreenResized->Set(Engine::Delegate<void()>::Bind<&ScreenSizeHelper::CheckIfScreenResized>());
}

void ScreenSizeHelperVM::DescribeFields(Engine::Fields<ScreenSizeHelperVM>&) {}

void ScreenSizeHelperVM::Awake() {
    _deviceSize->Set(ScreenSizeHelper::DeviceSize());
}

}  // namespace Framework::Display
