/*
 * Turns each custom event into one log line and appends it to a bounded in-memory queue that drops
 * its oldest entries first. The queue is shared by the process and has no lock, so recording,
 * reading and clearing must not overlap between threads.
 */
#include "engine/platform/EngineAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Engine {

namespace {

// Built on first use, so events can be recorded even while other globals are still being
// initialised.
std::deque<EngineAnalytics::Event>& EventList() {
    static std::deque<EngineAnalytics::Event> events;
    return events;
}

// dump() adds the quotes and escapes what JSON requires: a"b becomes "a\"b".
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

std::string ValueJson(const Variant& value) {
    const Variant::Storage& storage = value.Storage_();
    if (auto* text = std::get_if<std::string>(&storage)) return Quoted(*text);
    if (auto* flag = std::get_if<bool>(&storage)) return *flag ? "true" : "false";
    if (auto* integer = std::get_if<int32_t>(&storage)) return std::to_string(*integer);
    if (auto* wide = std::get_if<int64_t>(&storage)) return std::to_string(*wide);
    if (auto* number = std::get_if<float>(&storage)) return Text::GeneralNumber(*number);
    if (auto* precise = std::get_if<double>(&storage)) return Text::GeneralNumber(*precise);
    if (value.IsNull()) return "null";
    return Quoted(value.ToString());
}

}  // namespace

void EngineAnalytics::CustomEvent(std::string name, Values values) {
    // Must come before the moves below, which take the contents of both arguments.
    Log::Info("[EngineAnalytics] " + name + " " + ToJson(values));
    std::deque<Event>& events = EventList();
    events.push_back(Event{std::move(name), std::move(values)});
    while (events.size() > KEPT_EVENTS) events.pop_front();
}

const std::deque<EngineAnalytics::Event>& EngineAnalytics::Events() {
    return EventList();
}

void EngineAnalytics::ClearEvents() {
    EventList().clear();
}

// Joining by hand keeps the given order and any repeated keys; a default nlohmann::json object
// would sort and merge them.
std::string EngineAnalytics::ToJson(const Values& values) {
    std::string json = "{";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) json += ",";
        json += Quoted(values[i].first) + ":" + ValueJson(values[i].second);
    }
    return json + "}";
}

}  // namespace Engine
