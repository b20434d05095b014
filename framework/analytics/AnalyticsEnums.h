#pragma once
// The enumerations of analytics events: the domain that opens every event
// identifier, the progression statuses and the error severities, with their
// names as events carry them ("Start" in log lines, "start" in event data).
#include <cstdint>
#include <string>

#include "engine/core/Text.h"
#include "engine/core/TypeInfo.h"

namespace Framework::Analytics {

// The value 3 is left out on purpose: stored and sent values keep their numbers.
enum class Domain : int32_t { GAME = 0, LEVEL = 1, DEVICE = 2, POPUP = 4, BUTTON = 5, ERROR = 6 };

enum class ProgressionStatus : int32_t { Start = 0, Complete = 1, Fail = 2 };

enum class ErrorSeverity : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Critical = 4 };

}  // namespace Framework::Analytics

ENGINE_ENUM(Framework::Analytics::Domain, GAME, LEVEL, DEVICE, POPUP, BUTTON, ERROR)
ENGINE_ENUM(Framework::Analytics::ProgressionStatus, Start, Complete, Fail)
ENGINE_ENUM(Framework::Analytics::ErrorSeverity, Debug, Info, Warning, Error, Critical)

namespace Framework::Analytics {

// Analytics names are lower case.
template <class E>
std::string LowerName(E value) {
    return Engine::Text::ToLowerAscii(Engine::EnumName(value));
}

}  // namespace Framework::Analytics
