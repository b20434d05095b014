#pragma once
// The in-game developer console of development builds: it captures every line
// of the program's log (time, colour, kind), filters the lines by text, and
// offers command buttons that services register while they are constructed:
//   GameConsole::AddCallback("Device", "Resolution", [] { ... }, "Show resolution parameters");
// Start-up creates the one console from its template and calls Init; the
// static operations act on that console and do nothing while none exists.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/MethodTable.h"
#include "framework/devtools/ConsoleCommand.h"
#include "framework/devtools/ConsoleLog.h"
#include "framework/mvvm/List.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableList.h"
#include "framework/mvvm/ObservableTrigger.h"

namespace Engine {
class ScrollRect;
}

namespace Framework {
class Settings;
}

namespace Framework::Devtools {

class GameConsole : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(GameConsole, Mvvm::ObservableBehaviour)

public:
    using LogList = Mvvm::List<std::shared_ptr<ConsoleLog>>;
    using CommandList = Mvvm::List<std::shared_ptr<ConsoleCommand>>;

    static constexpr const char* HELP_HINT = "[Console] Write 'help' for a list of commands...";
    // Lines of the console's own diagnostics start with this and are never captured.
    static constexpr const char* DEBUG_PREFIX = "GameConsoleDebug";
    static constexpr const char* OWN_TAG = "[Console]";
    // The category of the preferences store's command.
    static constexpr const char* PREFERENCES_CATEGORY = "PlayerPrefs";
    static constexpr const char* MISSING_PARAMETER_WARNING =
        "Make sure to add a parameter before to invoke this Console Command!";
    static constexpr const char* NO_AUTOMATOR = "[Console] The UI automator is not part of this build";

    GameConsole();
    ~GameConsole() override;
    static void DescribeFields(Engine::Fields<GameConsole>& fields);
    static void DescribeMethods(Engine::Methods<GameConsole>& methods);

    // --- the one console
    static GameConsole* Instance() { return _instance.Get(); }
    static bool IsInitialized() { return _instance.Get() != nullptr; }

    // Registers a command, or replaces the callable of the command with the
    // same category and name (compared ignoring case), keeping its description
    // and parameter flag. Dropped while no console exists.
    static void AddCallback(std::string_view category, std::string_view name,
                            Engine::Delegate<void()> callback, std::string_view description = {});
    static void AddCallback(std::string_view category, std::string_view name,
                            Engine::Delegate<void(const std::string&)> callback,
                            std::string_view description = {});
    template <class F>
    requires std::is_constructible_v<ConsoleCallback, F>
    static void AddCallback(std::string_view category, std::string_view name, F&& callback,
                            std::string_view description = {}) {
        AddCommand(category, name, ConsoleCallback(std::forward<F>(callback)), description);
    }

    static void Open();
    static void Close();
    static void ToggleOpenClose();
    static void ToggleCommandButtons();
    static void CreateAutomator();

    // --- this console
    // Makes this the console (a second one is ignored), subscribes to the log
    // and registers the console's own commands.
    void Init(const Settings* settings);
    // Captures one line of the program's log.
    void HandleLog(std::string_view logString, std::string_view stackTrace, Engine::LogKind type);
    // Re-applies the filter to the shown lines and announces them.
    void OnChangeText();
    // Logs every command with its description.
    void ShowAllCallbacks();
    void ClearConsole();
    // Closes and destroys the console; no console exists for the rest of the run.
    void DeactivateConsole();
    void CheckForAutomatorIntent();
    void AutomatorRecord();
    void AutomatorList();
    void LoadAutomator(const std::string& body);

    bool IsOpen() const;
    // Every captured line, in capture order (what the filter chooses from).
    const std::shared_ptr<LogList>& ConsoleLogs() const { return _consoleLogs; }

    // Published, in this order.
    std::shared_ptr<Mvvm::Observable<std::string>> _filter;
    std::shared_ptr<Mvvm::Observable<bool>> _showCommandButtons;
    std::shared_ptr<Mvvm::ObservableAction<>> _toggleCommandButtons;
    std::shared_ptr<Mvvm::ObservableAction<>> _close;
    std::shared_ptr<Mvvm::ObservableAction<>> _onChangeText;
    std::shared_ptr<Mvvm::ObservableList<std::shared_ptr<ConsoleLog>>> _logs;
    std::shared_ptr<Mvvm::ObservableList<std::shared_ptr<ConsoleCommand>>> _commands;
    std::shared_ptr<Mvvm::Observable<std::string>> _version;
    std::shared_ptr<Mvvm::Observable<std::string>> _lastError;
    std::shared_ptr<Mvvm::ObservableTrigger> _errorTrigger;

    // Authored: the panel (open while active), the scroll view of the lines
    // and the automator's template.
    Engine::Ref<Engine::Node> _container;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Ref<Engine::Node> _automator;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void AddCommand(std::string_view category, std::string_view name, ConsoleCallback callback,
                           std::string_view description);

    void OpenPanel();
    void ClosePanel();
    void ToggleOpenClosePanel();
    void FlipCommandButtons();
    void Capture(Engine::LogEntry entry);
    // Refills the shown list from the captured lines without announcing it.
    void ApplyFilter();
    // Announces the shown lines; a view scrolled to (or near) the newest line
    // follows it to the new end.
    void AnnounceFollowingTheNewest();
    // Moves the line list so its end (the newest line) is in view.
    void ShowNewest();

    static inline Engine::Ref<GameConsole> _instance;

    std::shared_ptr<LogList> _consoleLogs;
    std::shared_ptr<LogList> _shownLogs;
    Engine::LogSubscription _logSubscription;
    bool _initialized = false;
    // Opening shows the newest line once the list has laid its lines out.
    bool _showNewestPending = false;
    // The content's height while the view shows its end; negative while the
    // developer has scrolled away. A line that grows when laid out again
    // (a wrapped one) keeps the end in view so.
    float _followedHeight = -1;
    // Lines logged while a line is being captured (by a listener of the
    // console's observables, say) wait here, so capturing never nests.
    bool _capturing = false;
    std::deque<Engine::LogEntry> _pendingLines;
};

}  // namespace Framework::Devtools
