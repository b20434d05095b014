/*
 * Turns log entries into a filtered, scrollable list and keeps the table of commands. An entry
 * travels from the log subscription through HandleLog and Capture into _consoleLogs, ApplyFilter
 * copies the matching lines into _shownLogs, and _logs publishes that same list object. Because
 * lists are edited in place, observers learn of a change only when Invoke is called afterwards.
 * Init has to come first: it creates the lists, claims the static instance that command
 * registration goes through, and subscribes to the log. While the panel is open, LateUpdate keeps
 * the newest line in view unless the developer has scrolled away.
 */
#include "framework/devtools/GameConsole.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/platform/LaunchExtras.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/core/Settings.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/devtools/ConsoleColors.h"

namespace Framework::Devtools {

namespace {
using VoidHandler = Mvvm::ObservableAction<>::Handler;
// A scroll bar below this is at or near the newest line.
constexpr float FOLLOW_THRESHOLD = 0.1f;
}  // namespace

// These strings are what content writes as "_observableName", for example "_filter" and
// "_onChangeText" in an InputFieldBinder, so renaming one breaks the bindings that use it.
GameConsole::GameConsole() {
    AddObservable("_filter", _filter);
    AddObservable("_showCommandButtons", _showCommandButtons);
    AddObservable("_toggleCommandButtons", _toggleCommandButtons);
    AddObservable("_close", _close);
    AddObservable("_onChangeText", _onChangeText);
    AddObservable("_logs", _logs);
    AddObservable("_commands", _commands);
    AddObservable("_version", _version);
    AddObservable("_lastError", _lastError);
    AddObservable("_errorTrigger", _errorTrigger);
}

GameConsole::~GameConsole() = default;

void GameConsole::DescribeFields(Engine::Fields<GameConsole>& fields) {
    fields.Add<&GameConsole::_container>("_container")
        .Add<&GameConsole::_scrollRect>("_scrollRect")
        .Add<&GameConsole::_automator>("_automator");
}

void GameConsole::DescribeMethods(Engine::Methods<GameConsole>& methods) {
    methods.Add<&GameConsole::OnChangeText>("OnChangeText")
        .Add<&GameConsole::ShowAllCallbacks>("ShowAllCallbacks")
        .Add<&GameConsole::ClearConsole>("ClearConsole")
        .Add<&GameConsole::DeactivateConsole>("DeactivateConsole");
}

// --- the one console

void GameConsole::AddCallback(std::string_view category, std::string_view name,
                              Engine::Delegate<void()> callback, std::string_view description) {
    AddCommand(category, name, ConsoleCallback(std::move(callback)), description);
}

void GameConsole::AddCallback(std::string_view category, std::string_view name,
                              Engine::Delegate<void(const std::string&)> callback,
                              std::string_view description) {
    AddCommand(category, name, ConsoleCallback(std::move(callback)), description);
}

void GameConsole::AddCommand(std::string_view category, std::string_view name, ConsoleCallback callback,
                             std::string_view description) {
    GameConsole* console = Instance();
    // The command list is empty of a value until Init sets it, hence the second test.
    if (!console || !console->_commands->Value()) return;
    auto& commands = console->_commands->Value()->Items;
    for (const auto& command : commands) {
        if (Engine::Text::EqualsIgnoreCase(command->Category, category) &&
            Engine::Text::EqualsIgnoreCase(command->Name, name)) {
            // The command object itself stays in the list, so observers need no announcement: the
            // set of commands has not changed.
            command->Callback = std::move(callback);
            return;
        }
    }
    auto command = std::make_shared<ConsoleCommand>();
    command->Category = category;
    command->Name = name;
    command->Description = description;
    // The flag must be read before the next line moves the callback away.
    command->CallbackHasParam = callback.TakesParameter();
    command->Callback = std::move(callback);
    commands.push_back(std::move(command));
    // The push went straight into Items, which observers do not notice by themselves.
    console->_commands->Invoke();
}

void GameConsole::Open() {
    if (GameConsole* console = Instance()) console->OpenPanel();
}

void GameConsole::Close() {
    if (GameConsole* console = Instance()) console->ClosePanel();
}

void GameConsole::ToggleOpenClose() {
    if (GameConsole* console = Instance()) console->ToggleOpenClosePanel();
}

void GameConsole::ToggleCommandButtons() {
    if (GameConsole* console = Instance()) console->FlipCommandButtons();
}

void GameConsole::CreateAutomator() {
    if (IsInitialized()) Engine::Log::Info(NO_AUTOMATOR);
}

// --- this console

void GameConsole::Init(const Settings* settings) {
    // A repeated call would replace the lists, losing the captured lines, and register everything
    // again. A console refused by the next check stays uninitialized, so HandleLog, OnChangeText
    // and ClearConsole do nothing on it.
    if (_initialized) return;
    if (GameConsole* existing = Instance(); existing && existing != this) return;
    _initialized = true;
    // Both this and the command list below must be set before the AddCallback calls, since
    // AddCommand finds its console through Instance() and drops the command if either is lacking.
    _instance = this;

    _commands->Set(std::make_shared<CommandList>());
    _close->Set(VoidHandler::Bind<&GameConsole::ClosePanel>(this));
    _onChangeText->Set(VoidHandler::Bind<&GameConsole::OnChangeText>(this));
    _toggleCommandButtons->Set(VoidHandler::Bind<&GameConsole::FlipCommandButtons>(this));
    _consoleLogs = std::make_shared<LogList>();
    _shownLogs = std::make_shared<LogList>();
    // The observable holds the same list object as _shownLogs, so ApplyFilter can refill it
    // without another Set.
    _logs->Set(_shownLogs);
    // The handler keeps a bare pointer to this console, so the subscription must end before the
    // console does; OnDestroy and DeactivateConsole reset it. It starts only now because Capture
    // needs the lists made above.
    _logSubscription = Engine::Log::Subscribe(
        [this](const Engine::LogEntry& entry) { HandleLog(entry.text, entry.stackTrace, entry.kind); });

    AddCallback(
        "Console", "Help", [this] { ShowAllCallbacks(); }, "Show all recorded commands");
    AddCallback(
        "Console", "Clear", [this] { ClearConsole(); }, "Clears the console");
    AddCallback(
        "Console", "Deactivate", [this] { DeactivateConsole(); }, "Deactivates the console for this session");
    AddCallback(
        "Automator", "Start", [this](const std::string& body) { LoadAutomator(body); },
        "Plays the Automator of a file or base64, usage (automator 1)");
    AddCallback(
        "Automator", "Record", [this] { AutomatorRecord(); }, "Set Automator in Record mode");
    AddCallback(
        "Automator", "List", [this] { AutomatorList(); },
        "Lists all automation files, you can then use it: automator_start FILENAME");
    AddCallback(
        PREFERENCES_CATEGORY, "Delete All", [] { Data::PlayerPrefsProxy::DeleteAll(); },
        "Delete all player Prefs");

    // Logged after subscribing so that the hint can appear in the console itself.
    Engine::Log::Info(HELP_HINT);
    if (settings) {
        // Version "1.2.0" with code 34 is shown as "1.2.0 - 34".
        _version->Set(Engine::Text::FormatComposite(
            "{0} - {1}", {settings->VersionString(), std::to_string(settings->VersionCode())}));
    }
}

// Queues the entry and drains the queue unless a drain is already running. If a listener of
// _lastError logs B while A is being captured, the inner call only queues B, and the outer loop
// captures it once A is finished, which keeps the order A, B.
void GameConsole::HandleLog(std::string_view logString, std::string_view stackTrace, Engine::LogKind type) {
    if (!_initialized) return;
    // The views are copied into strings because a queued entry may be handled after the nested
    // call that brought it has returned.
    _pendingLines.push_back({type, std::string(logString), std::string(stackTrace)});
    if (_capturing) return;
    _capturing = true;
    while (!_pendingLines.empty()) {
        Engine::LogEntry entry = std::move(_pendingLines.front());
        _pendingLines.pop_front();
        try {
            Capture(std::move(entry));
        } catch (...) {
            // Left set, the flag would make later calls queue their lines without capturing them.
            // Entries still waiting are taken up by the next call.
            _capturing = false;
            throw;
        }
    }
    _capturing = false;
}

void GameConsole::Capture(Engine::LogEntry entry) {
    if (entry.text.starts_with(DEBUG_PREFIX)) return;
    auto line = std::make_shared<ConsoleLog>();
    line->LogTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    line->Color = ConsoleColors::ForLogKind(entry.kind);
    line->LogType = entry.kind;
    bool isError = entry.kind == Engine::LogKind::Error || entry.kind == Engine::LogKind::Exception;
    // An error "Bad" with the trace "at X" becomes "Bad", a line break and "at X", so the filter
    // also searches stack traces. For other kinds the text is moved out, so entry.text must not be
    // read after this.
    line->Log = isError ? entry.text + "\n" + entry.stackTrace : std::move(entry.text);
    line->Extended = line->Log.starts_with(OWN_TAG);
    _consoleLogs->Items.push_back(line);
    if (isError) {
        // The text is set before the trigger fires, so a listener of the trigger already reads the
        // new error.
        _lastError->Set(line->Log);
        _errorTrigger->Invoke();
    }
    // A closed panel skips the work of refiltering; OpenPanel catches up.
    if (IsOpen()) {
        ApplyFilter();
        AnnounceFollowingTheNewest();
    }
}

void GameConsole::AnnounceFollowingTheNewest() {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    // The bar is read before announcing, because new lines can change the content's height and
    // with it the bar. A value of 0.05 follows the newest line, 0.4 leaves the view where it is,
    // and a missing scroll view counts as not following.
    float bar = scroll ? scroll->VerticalNormalizedPosition() : 1.0f;
    _logs->Invoke();
    if (scroll && bar < FOLLOW_THRESHOLD) ShowNewest();
}

// Shifts the content by the height that does not fit: content of 900 in a viewport of 400 gives an
// offset of 500, while content of 300 gives 0. The horizontal position is kept.
void GameConsole::ShowNewest() {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    Engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!content || !viewport) return;
    // Content shorter than the view stays at the top rather than being pushed below it.
    float offset = std::max(0.0f, content->GetRect().height - viewport->GetRect().height);
    content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
}

// Watches the content's height from frame to frame. With 900 followed, a line that wraps and makes
// it 920 scrolls to the end again. Once the developer scrolls up to 0.4, the followed height
// becomes -1 and later growth moves nothing.
void GameConsole::LateUpdate() {
    if (!IsOpen()) return;
    Engine::ScrollRect* scroll = _scrollRect.Get();
    Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    float height = content->GetRect().height;
    // The list binder of a panel opened for the first time sizes its content
    // when it starts, a frame after the opening.
    if (_showNewestPending) {
        // Nothing is laid out yet, so the request stays pending for a later frame.
        if (height <= 0) return;
        _showNewestPending = false;
        ShowNewest();
    } else if (_followedHeight >= 0 && height != _followedHeight) {
        ShowNewest();
    }
    _followedHeight = scroll->VerticalNormalizedPosition() < FOLLOW_THRESHOLD ? height : -1;
}

void GameConsole::ApplyFilter() {
    if (!_consoleLogs) return;
    const std::string& filter = _filter->Value();
    auto& shown = _shownLogs->Items;
    // Trimming only decides whether there is a filter at all. A filter of blanks shows every line,
    // but the search below uses the text as typed, spaces included.
    if (Engine::Text::Trim(filter).empty()) {
        shown = _consoleLogs->Items;
        return;
    }
    // Both sides are case-folded, so "ERR" finds "Error".
    std::string needle = Engine::Text::CaseFold(filter);
    shown.clear();
    for (const auto& line : _consoleLogs->Items) {
        if (Engine::Text::CaseFold(line->Log).find(needle) != std::string::npos) shown.push_back(line);
    }
}

// InputFieldBinder reaches this through the _onChangeText action after writing _filter; setting
// _filter alone does not refilter here.
void GameConsole::OnChangeText() {
    if (!_initialized) return;
    ApplyFilter();
    _logs->Invoke();
}

// Builds one multi-line entry and sends it through the log, so it comes back by way of HandleLog
// like other lines. A row reads "Console - Help, " followed by the description in green.
void GameConsole::ShowAllCallbacks() {
    std::string text = "[Console] Commands descriptions:";
    if (const auto& commands = _commands->Value()) {
        for (const auto& command : commands->Items) {
            text += "\n" + command->Category + " - " + command->Name + ", <color=green>" +
                    command->Description + "</color>";
        }
    }
    Engine::Log::Info(text);
}

void GameConsole::ClearConsole() {
    if (!_initialized) return;
    _consoleLogs->Items.clear();
    // Refilling from the emptied list clears the shown lines too, whatever the filter is.
    ApplyFilter();
    _logs->Invoke();
}

void GameConsole::DeactivateConsole() {
    ClosePanel();
    // Gives up the instance and the subscription here rather than leaving that to OnDestroy, so
    // registrations and log lines stop at once, whenever the destruction takes effect.
    if (_instance.Get() == this) _instance = nullptr;
    _logSubscription.Reset();
    Engine::Destroy(GetNode());
}

bool GameConsole::IsOpen() const {
    Engine::Node* container = _container.Get();
    return container && container->ActiveSelf();
}

void GameConsole::OpenPanel() {
    Engine::Node* container = _container.Get();
    // Opening an open panel is ignored, which preserves the developer's scroll position.
    if (!container || container->ActiveSelf()) return;
    container->SetActive(true);
    // Lines captured while closed were not filtered yet.
    ApplyFilter();
    _logs->Invoke();
    // Scrolls by the height known now; the pending flag makes LateUpdate repeat it once the
    // content has a height.
    ShowNewest();
    _showNewestPending = true;
}

void GameConsole::ClosePanel() {
    if (Engine::Node* container = _container.Get()) container->SetActive(false);
}

void GameConsole::ToggleOpenClosePanel() {
    if (IsOpen()) {
        ClosePanel();
    } else {
        OpenPanel();
    }
}

void GameConsole::FlipCommandButtons() {
    _showCommandButtons->Set(!_showCommandButtons->Value());
}

// The automator replays recorded taps; until it is part of the program these
// entry points only say so.
void GameConsole::CheckForAutomatorIntent() {
    if (Engine::LaunchExtras::Has("automator")) Engine::Log::Warning(NO_AUTOMATOR);
}

void GameConsole::AutomatorRecord() {
    Engine::Log::Warning(NO_AUTOMATOR);
}

void GameConsole::AutomatorList() {
    Engine::Log::Warning(NO_AUTOMATOR);
}

void GameConsole::LoadAutomator(const std::string&) {
    Engine::Log::Warning(NO_AUTOMATOR);
}

void GameConsole::OnDestroy() {
    _logSubscription.Reset();
    // A second console whose Init was refused must not clear the reference to the active one,
    // hence the comparison.
    if (_instance.Get() == this) _instance = nullptr;
}

}  // namespace Framework::Devtools
