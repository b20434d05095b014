#pragma once
// One captured line of the program's log as the console shows it: when it was
// logged (real seconds since start-up), its text, colour and kind, and whether
// it is shown at full length. ConsoleLogVM draws it; clicking the line flips
// `Extended` and announces the change.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/mvvm/ObservableModel.h"

namespace Framework::Devtools {

class ConsoleLog : public Mvvm::ObservableModel {
    ENGINE_TYPE(ConsoleLog, Mvvm::ObservableModel)

public:
    float LogTime = 0;
    std::string Log;
    Engine::Color Color = Engine::Color::White();
    Engine::LogKind LogType = Engine::LogKind::Log;
    bool Extended = false;
};

}  // namespace Framework::Devtools
