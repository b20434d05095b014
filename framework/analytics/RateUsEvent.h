#pragma once
// The player's answer to the rate-us prompt: domain POPUP, name "rate_us",
// one parameter "action" (ACCEPT or DECLINE).
#include <string>
#include <string_view>

#include "framework/analytics/BaseEvent.h"

namespace Framework::Analytics {

class RateUsEvent : public BaseEvent {
public:
    static constexpr std::string_view ACCEPT = "accept";
    static constexpr std::string_view DECLINE = "decline";

    explicit RateUsEvent(std::string_view action);
};

}  // namespace Framework::Analytics
