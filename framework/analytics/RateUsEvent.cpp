/*
 * Builds the prompt's event, copying the action text so the caller's view may expire.
 */
#include "framework/analytics/RateUsEvent.h"

namespace Framework::Analytics {

RateUsEvent::RateUsEvent(std::string_view action) : BaseEvent(Domain::POPUP, "rate_us") {
    AddParam("action", std::string(action));
}

}  // namespace Framework::Analytics
