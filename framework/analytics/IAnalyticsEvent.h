#pragma once
// What every analytics event offers its providers: a domain, a name, the
// ordered parameters and at most one numeric key metric (present when its key
// is not empty). Providers may add to the parameters of the event they get.
#include <string>
#include <utility>

#include "framework/analytics/AnalyticsEnums.h"
#include "framework/analytics/AnalyticsParams.h"

namespace Framework::Analytics {

class IAnalyticsEvent {
public:
    using KeyMetric = std::pair<std::string, float>;

    virtual ~IAnalyticsEvent() = default;
    virtual Domain GetDomain() const = 0;
    virtual const std::string& GetName() const = 0;
    virtual AnalyticsParams& GetParams() = 0;
    virtual const AnalyticsParams& GetParams() const = 0;
    virtual const KeyMetric& GetKeyMetric() const = 0;
    virtual void SetKeyMetric(std::string key, float metric) = 0;
};

}  // namespace Framework::Analytics
