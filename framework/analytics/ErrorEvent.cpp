/*
 * Builds errors on BaseEvent with a fixed domain and name; severity and message stay out of the
 * parameters.
 */
#include "framework/analytics/ErrorEvent.h"

namespace Framework::Analytics {

ErrorEvent::ErrorEvent(ErrorSeverity severity, std::string message)
    : BaseEvent(Domain::ERROR, "error"), _severity(severity), _message(std::move(message)) {}

}  // namespace Framework::Analytics
