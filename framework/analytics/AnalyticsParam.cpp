/*
 * Turns an event parameter into text, either from its fixed string or by reading the observer at
 * the moment of the call and converting the variant it yields. The conversion tests one stored
 * type after another and leaves whatever matches none of them to the variant's own ToString.
 */
#include "framework/analytics/AnalyticsParam.h"

#include "engine/core/Text.h"

namespace Framework::Analytics {

std::string AnalyticsParam::GetStringValue() {
    if (!UseObserverValue) return Value;
    return ValueText(Observer.GetValue<Engine::Variant>());
}

std::string AnalyticsParam::ValueText(const Engine::Variant& value) {
    const Engine::Variant::Storage& storage = value.Storage_();
    if (auto* text = std::get_if<std::string>(&storage)) return *text;
    if (auto* flag = std::get_if<bool>(&storage)) return *flag ? "true" : "false";
    if (auto* integer = std::get_if<int32_t>(&storage)) return std::to_string(*integer);
    if (auto* wide = std::get_if<int64_t>(&storage)) return std::to_string(*wide);
    if (auto* number = std::get_if<float>(&storage)) return Engine::Text::GeneralNumber(*number);
    if (auto* precise = std::get_if<double>(&storage)) return Engine::Text::GeneralNumber(*precise);
    if (auto* enumeration = std::get_if<Engine::EnumValue>(&storage)) {
        if (enumeration->type) {
            for (const Engine::TypeInfo::EnumEntry& entry : enumeration->type->EnumEntries()) {
                if (entry.value == enumeration->value) return Engine::Text::ToLowerAscii(entry.name);
            }
        }
        // Reached when the value carries no type or matches no entry: a Domain of 3, which has no
        // name, becomes "3".
        return std::to_string(enumeration->value);
    }
    return value.ToString();
}

}  // namespace Framework::Analytics
