#pragma once
// The hook where a platform with haptics plays a pulse of the given kind; this
// platform has none, so a request is accepted and nothing is felt:
//   HapticFeedback().TriggerFeedback(HapticFeedback::FeedbackTypes::ImpactLight);
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Framework::Touch {

class HapticFeedback {
public:
    enum class FeedbackTypes : int32_t {
        None = 0,
        SelectionChange = 1,
        ImpactLight = 2,
        ImpactMedium = 3,
        ImpactHeavy = 4,
        Success = 5,
        Warning = 6,
        Failure = 7,
    };

    void TriggerFeedback(FeedbackTypes feedbackType);
    // The last kind asked for (None before any), for whoever checks the wiring.
    FeedbackTypes LastRequested() const { return _lastRequested; }

private:
    FeedbackTypes _lastRequested = FeedbackTypes::None;
};

}  // namespace Framework::Touch

ENGINE_ENUM(Framework::Touch::HapticFeedback::FeedbackTypes, None, SelectionChange, ImpactLight, ImpactMedium,
            ImpactHeavy, Success, Warning, Failure)
