/*
 * Records the latest requested kind over the one before it.
 */
#include "framework/touch/HapticFeedback.h"

namespace Framework::Touch {

void HapticFeedback::TriggerFeedback(FeedbackTypes feedbackType) {
    _lastRequested = feedbackType;
}

}  // namespace Framework::Touch
