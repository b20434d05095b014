/*
 * Keeps logging out of the Observable template, whose header includes no logger.
 */
#include "framework/mvvm/Observable.h"

#include "engine/core/Log.h"

namespace Framework::Mvvm::detail {

void LogRefusedListener() {
    Engine::Log::Error("Something went wrong when add a listener!");
}

}  // namespace Framework::Mvvm::detail
