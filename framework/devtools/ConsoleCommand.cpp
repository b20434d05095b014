/*
 * Runs whichever callable the command was built from; an empty ConsoleCallback does nothing.
 */
#include "framework/devtools/ConsoleCommand.h"

namespace Framework::Devtools {

void ConsoleCallback::Invoke(const std::string& parameter) const {
    if (_withParameter) {
        _withParameter(parameter);
    } else if (_withoutParameter) {
        _withoutParameter();
    }
}

}  // namespace Framework::Devtools
