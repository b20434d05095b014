#pragma once
// Publishes the device size class for binders ("_deviceSize", taken once when
// created; it does not follow later changes) and lets content ask for a fresh
// measurement ("_checkIfScreenResized").
#include <memory>

#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/display/DeviceSizeEnum.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Display {

class ScreenSizeHelperVM : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(ScreenSizeHelperVM, Mvvm::ObservableBehaviour)
public:
    ScreenSizeHelperVM();
    static void DescribeFields(Engine::Fields<ScreenSizeHelperVM>& fields);

    const std::shared_ptr<Mvvm::Observable<DeviceSizeEnum>>& DeviceSize() const { return _deviceSize; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Mvvm::Observable<DeviceSizeEnum>> _deviceSize;
    std::shared_ptr<Mvvm::ObservableAction<>> _checkIfScreenResized;
};

}  // namespace Framework::Display
