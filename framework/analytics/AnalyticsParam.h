#pragma once
// One parameter of an event logged from scene content: a key and either a
// fixed text or the current value of an observed observable, as text.
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/core/Variant.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Analytics {

struct AnalyticsParam {
    ENGINE_RECORD(AnalyticsParam, void)
    static void DescribeFields(Engine::Fields<AnalyticsParam>& fields) {
        fields.Add<&AnalyticsParam::Key>("Key");
        fields.Add<&AnalyticsParam::UseObserverValue>("UseObserverValue");
        fields.Add<&AnalyticsParam::Observer>("Observer");
        fields.Add<&AnalyticsParam::Value>("Value");
    }

    // `Value`, or the observed value as text when UseObserverValue is set.
    std::string GetStringValue();

    // Integers in decimal, floats in general number format, bools as
    // "true"/"false", enumerations as their lower-case names, text as it is.
    static std::string ValueText(const Engine::Variant& value);

    std::string Key;
    bool UseObserverValue = false;
    Mvvm::Observer Observer;
    std::string Value;
};

}  // namespace Framework::Analytics
