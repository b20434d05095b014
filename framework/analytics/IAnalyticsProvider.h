#pragma once
// One outside analytics service as the analytics service sees it: it turns the
// common event record into what that service expects. A provider may add to a
// progression event's parameters; the providers after it see the additions.
namespace Framework::Analytics {

class IAnalyticsEvent;
class ProgressionEvent;
class ErrorEvent;

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual void Initialize() = 0;
    virtual void LogEvent(IAnalyticsEvent& event) = 0;
    virtual void LogProgression(ProgressionEvent& event) = 0;
    virtual void LogError(ErrorEvent& event) = 0;
};

}  // namespace Framework::Analytics
