#pragma once
// A states binder whose cases name a haptic pulse (`FeedbackType`). The platform
// has no haptics, so applying a case asks for nothing.
#include "engine/serialize/FieldTable.h"
#include "framework/binders/StatesBinder.h"
#include "framework/touch/HapticFeedback.h"

namespace Framework::Touch {

struct HapticFeedbackStatesBinderProperties : Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(HapticFeedbackStatesBinderProperties, Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<HapticFeedbackStatesBinderProperties>& fields) {
        fields.Add<&HapticFeedbackStatesBinderProperties::FeedbackType>("FeedbackType");
    }

    HapticFeedback::FeedbackTypes FeedbackType = HapticFeedback::FeedbackTypes::None;
};

class HapticFeedbackStatesBinder : public Binders::StatesBinder<HapticFeedbackStatesBinderProperties> {
    ENGINE_TYPE(HapticFeedbackStatesBinder, Binders::StatesBinder<HapticFeedbackStatesBinderProperties>)

public:
    using Properties = HapticFeedbackStatesBinderProperties;

    HapticFeedbackStatesBinder() { ExposedProperties = {"FeedbackType"}; }

protected:
    void OnProperties(Properties& properties) override;

private:
    HapticFeedback _hapticFeedback;
};

}  // namespace Framework::Touch
