#pragma once
// A reported error: domain ERROR, name "error", with its severity and message.
//   analytics->LogError(ErrorEvent(ErrorSeverity::Warning, "bundle missing"));
#include <string>

#include "framework/analytics/BaseEvent.h"

namespace Framework::Analytics {

class ErrorEvent : public BaseEvent {
public:
    ErrorEvent(ErrorSeverity severity, std::string message);

    ErrorSeverity Severity() const { return _severity; }
    const std::string& Message() const { return _message; }

private:
    ErrorSeverity _severity;
    std::string _message;
};

}  // namespace Framework::Analytics
