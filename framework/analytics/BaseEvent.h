#pragma once
// The common analytics event: a domain, a name (":" may separate sub-parts),
// ordered parameters and an optional key metric. Game code builds one and
// hands it to the analytics service:
//   BaseEvent event(Domain::POPUP, "open");
//   event.AddParam("popup", "settings").AddParam("page", 2);
//   Locator::Get<IAnalyticsService>()->LogEvent(event);
#include <string>
#include <string_view>

#include "framework/analytics/IAnalyticsEvent.h"

namespace Framework::Analytics {

class BaseEvent : public IAnalyticsEvent {
public:
    BaseEvent(Domain domain, std::string name);

    Domain GetDomain() const override { return _domain; }
    const std::string& GetName() const override { return _name; }
    AnalyticsParams& GetParams() override { return _params; }
    const AnalyticsParams& GetParams() const override { return _params; }
    const KeyMetric& GetKeyMetric() const override { return _keyMetric; }
    void SetKeyMetric(std::string key, float metric) override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const AnalyticsParams& Params() const { return _params; }
    void SetParams(AnalyticsParams params) { _params = std::move(params); }

    // Sets or replaces one parameter; a replaced key keeps its first position.
    BaseEvent& AddParam(std::string_view key, Engine::Variant value);
    // Any value a Variant holds: numbers, text, bools, enumerations.
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Engine::Variant> &&
             std::is_constructible_v<Engine::Variant, T>) BaseEvent& AddParam(std::string_view key,
                                                                              T&& value) {
        return AddParam(key, Engine::Variant(std::forward<T>(value)));
    }
    bool HasKeyMetric() const { return !_keyMetric.first.empty(); }

private:
    Domain _domain;
    std::string _name;
    AnalyticsParams _params;
    KeyMetric _keyMetric{std::string(), 0.0f};
};

}  // namespace Framework::Analytics
