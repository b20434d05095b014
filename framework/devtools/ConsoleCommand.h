#pragma once
// One developer command of the console: a button in its category, with a
// description for "Help" and a callable that takes nothing or one text
// parameter typed in the console. Services register commands through
// GameConsole::AddCallback; the console owns them for the run.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/mvvm/ObservableModel.h"

namespace Framework::Devtools {

// A command's callable, either without argument or with one text argument.
class ConsoleCallback {
public:
    ConsoleCallback() = default;
    // From any callable taking () or (const std::string&); one that accepts
    // both counts as taking the parameter.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ConsoleCallback> &&
             (std::is_invocable_v<F&> || std::is_invocable_v<F&, const std::string&>))
        ConsoleCallback(F&& callable) {  // NOLINT: callables convert like function pointers do
        if constexpr (std::is_invocable_v<F&, const std::string&>) {
            _withParameter = std::forward<F>(callable);
        } else {
            _withoutParameter = std::forward<F>(callable);
        }
    }

    bool TakesParameter() const { return static_cast<bool>(_withParameter); }
    explicit operator bool() const { return _withParameter || _withoutParameter; }

    // A callable without argument ignores `parameter`.
    void Invoke(const std::string& parameter) const;
    // A callable that takes a parameter receives the empty text.
    void Invoke() const { Invoke(std::string()); }

private:
    std::function<void()> _withoutParameter;
    std::function<void(const std::string&)> _withParameter;
};

class ConsoleCommand : public Mvvm::ObservableModel {
    ENGINE_TYPE(ConsoleCommand, Mvvm::ObservableModel)

public:
    std::string Category;
    std::string Name;
    std::string Description;
    bool CallbackHasParam = false;
    ConsoleCallback Callback;
};

}  // namespace Framework::Devtools
