#include "framework/touch/HapticFeedbackStatesBinder.h"

namespace Framework::Touch {

void HapticFeedbackStatesBinder::OnProperties(Properties& properties) {
    // The hook plays nothing on this platform; the call keeps content shared with
    // platforms that have haptics working the same way.
    _hapticFeedback.TriggerFeedback(IsExposed("FeedbackType") ? properties.FeedbackType
                                                              : HapticFeedback::FeedbackTypes::None);
}

}  // namespace Framework::Touch
