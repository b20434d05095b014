/*
 * Exercises the console from end to end: what Init sets up, how log lines are captured, coloured
 * and filtered, how commands are registered and run, and how the console ends. Lines enter through
 * the global log and go into the captured list; a filtered copy is published for the view only
 * while the console is open. Commands are added by static calls and found again in the published
 * command list. The last tests attach a scroll view to check that it follows new lines only when
 * it is already at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DataPaths.h"
#include "engine/platform/LogRecorder.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/devtools/ConsoleColors.h"
#include "framework/devtools/ConsoleTestSupport.h"

namespace {

using namespace Framework::Devtools;
using DevtoolsTest::ConsoleFixture;
using Engine::LogKind;

using GameConsoleTest = ConsoleFixture;

// Counts the notifications of an observable list.
struct ListWatch {
    // The count is reset after the listener is added, so it holds only what happens from then on.
    // The listener member is initialised before this body runs, whatever its place after the
    // count.
    explicit ListWatch(Framework::Mvvm::Observable<std::shared_ptr<Framework::Mvvm::IList>>& list)
        : list(list) {
        list.AddListener(listener);
        count = 0;  // adding called it once with the current value
    }
    // The listener captures this object, so it must be removed before the watch goes out of scope;
    // otherwise the list would call into a dead object.
    ~ListWatch() { list.RemoveListener(listener); }
    Framework::Mvvm::Observable<std::shared_ptr<Framework::Mvvm::IList>>& list;
    int count = 0;
    Framework::Mvvm::Observable<std::shared_ptr<Framework::Mvvm::IList>>::Listener listener =
        [this](const std::shared_ptr<Framework::Mvvm::IList>&) { ++count; };
};

// Compares with exact case, unlike registration, which ignores it. Returns null when nothing
// matches. The pointer belongs to the console's list and is valid only while the command stays
// there.
const ConsoleCommand* FindCommand(GameConsole& console, const std::string& category,
                                  const std::string& name) {
    for (const auto& command : console._commands->Value()->Items) {
        if (command->Category == category && command->Name == name) return command.get();
    }
    return nullptr;
}

TEST_F(GameConsoleTest, InitRegistersItsOwnSevenCommandsInOrderAndSetsTheVersion) {
    EXPECT_TRUE(GameConsole::IsInitialized());
    EXPECT_EQ(GameConsole::Instance(), console);
    EXPECT_EQ(CommandNames(), (std::vector<std::string>{"Console/Help", "Console/Clear", "Console/Deactivate",
                                                        "Automator/Start", "Automator/Record",
                                                        "Automator/List", "PlayerPrefs/Delete All"}));
    for (const auto& command : console->_commands->Value()->Items) {
        // Start is the only built-in command that takes a parameter.
        EXPECT_EQ(command->CallbackHasParam, command->Name == "Start") << command->Name;
        EXPECT_FALSE(command->Description.empty());
    }
    EXPECT_EQ(FindCommand(*console, "Console", "Deactivate")->Description,
              "Deactivates the console for this session");
    EXPECT_EQ(FindCommand(*console, "PlayerPrefs", "Delete All")->Description, "Delete all player Prefs");
    EXPECT_EQ(console->_version->Value(), "2.1.7 - 42");
    // Init logs the help hint itself, so tests that count captured lines start from one and not
    // zero.
    ASSERT_EQ(Captured().size(), 1u);
    EXPECT_EQ(Captured()[0], GameConsole::HELP_HINT);
    EXPECT_TRUE(console->ConsoleLogs()->Items[0]->Extended) << "the console's own lines start at full length";
}

TEST_F(GameConsoleTest, PublishesEveryName) {
    for (const char* name :
         {"_filter", "_showCommandButtons", "_toggleCommandButtons", "_close", "_onChangeText", "_logs",
          "_commands", "_version", "_lastError", "_errorTrigger"}) {
        EXPECT_TRUE(console->Observables()->contains(name)) << name;
    }
}

// Errors and exceptions get their stack appended after a line break. An assertion keeps its own
// log type but is treated like an info line: its stack is dropped and it has the info colour. Only
// the line starting with "[Console]" is extended from the start.
TEST_F(GameConsoleTest, CapturesEachKindWithItsColourAndText) {
    struct Case {
        LogKind kind;
        const char* text;
        const char* stack;
        const char* captured;
        Engine::Color color;
        bool extended;
    } cases[] = {
        {LogKind::Log, "plain info", "", "plain info", ConsoleColors::INFO_COLOR, false},
        {LogKind::Log, "[Console] own line", "", "[Console] own line", ConsoleColors::INFO_COLOR, true},
        {LogKind::Warning, "careful", "", "careful", ConsoleColors::WARNING_COLOR, false},
        {LogKind::Error, "broken", "at Load()", "broken\nat Load()", ConsoleColors::ERROR_COLOR, false},
        {LogKind::Exception, "thrown", "at Start()", "thrown\nat Start()", ConsoleColors::ERROR_COLOR, false},
        {LogKind::Assert, "asserted", "at Check()", "asserted", ConsoleColors::INFO_COLOR, false},
    };
    for (const Case& c : cases) {
        Engine::Log::Write(c.kind, c.text, c.stack);
        // Fetched again on each pass, because the next write appends to Items and may move its
        // elements.
        const auto& line = console->ConsoleLogs()->Items.back();
        EXPECT_EQ(line->Log, c.captured) << c.text;
        EXPECT_EQ(line->Color, c.color) << c.text;
        EXPECT_EQ(line->LogType, c.kind) << c.text;
        EXPECT_EQ(line->Extended, c.extended) << c.text;
    }
    // Six cases plus the help hint make seven: each write adds exactly one line.
    EXPECT_EQ(console->ConsoleLogs()->Items.size(), 1u + std::size(cases));
}

// The prefix is matched only at the very start of the text, and the skip comes before any error
// handling, so a skipped error leaves the last error empty as well.
TEST_F(GameConsoleTest, LinesOfTheConsolesOwnDiagnosticsAreNotCaptured) {
    Engine::Log::Info("GameConsoleDebug list rebuilt");
    Engine::Log::Error("GameConsoleDebug failed to scroll");
    Engine::Log::Info("x GameConsoleDebug is only skipped at the start");
    EXPECT_EQ(Captured(), (std::vector<std::string>{GameConsole::HELP_HINT,
                                                    "x GameConsoleDebug is only skipped at the start"}));
    EXPECT_EQ(console->_lastError->Value(), "") << "a skipped error is no last error";
}

TEST_F(GameConsoleTest, ErrorsAndExceptionsBecomeTheLastErrorAndFireTheTrigger) {
    int fired = 0;
    // Adding a listener to the trigger does not call it, unlike the observable lists; the count is
    // still 0 after the warning and the assertion.
    console->_errorTrigger->AddListener(Engine::Delegate<void(const bool&)>([&](const bool& value) {
        EXPECT_TRUE(value);
        ++fired;
    }));
    Engine::Log::Warning("only a warning");
    Engine::Log::Assert("only an assertion");
    EXPECT_EQ(fired, 0);
    Engine::Log::Write(LogKind::Error, "first", "trace 1");
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(console->_lastError->Value(), "first\ntrace 1");
    Engine::Log::Write(LogKind::Exception, "second", "trace 2");
    // Repeats the same error on purpose. The last error does not change, but the trigger must
    // still fire, giving 3 for one error and two exceptions.
    Engine::Log::Write(LogKind::Exception, "second", "trace 2");
    EXPECT_EQ(fired, 3) << "every error fires, the same text too";
    EXPECT_EQ(console->_lastError->Value(), "second\ntrace 2");
}

// The listener logs while the console is still handling the error. The error must already be in
// the list by then, or the reaction would come before its cause. The reaction is a warning, so it
// does not fire the trigger again and the chain ends there.
TEST_F(GameConsoleTest, ALineLoggedFromAListenerOfTheConsoleIsCapturedAfterTheLineThatCausedIt) {
    console->_errorTrigger->AddListener(Engine::Delegate<void(const bool&)>(
        [](const bool&) { Engine::Log::Warning("reacting to the error"); }));
    Engine::Log::Error("the error");
    // The trailing line break is there because an error's stack is appended even when it is empty.
    EXPECT_EQ(Captured(),
              (std::vector<std::string>{GameConsole::HELP_HINT, "the error\n", "reacting to the error"}));
}

// Blank means empty or whitespace only. Any other filter is used as typed: " x" finds "an asset a
// x" but not "ax", where no space comes before the x.
TEST_F(GameConsoleTest, FilterMatchesIgnoringCaseWithoutTrimmingAndBlankShowsEverything) {
    GameConsole::Open();
    Engine::Log::Info("[Assets] Loaded world");
    Engine::Log::Info("an asset a x");
    Engine::Log::Info("ax");
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {"", {GameConsole::HELP_HINT, "[Assets] Loaded world", "an asset a x", "ax"}},
        {"   \t ", {GameConsole::HELP_HINT, "[Assets] Loaded world", "an asset a x", "ax"}},
        {"ASSET", {"[Assets] Loaded world", "an asset a x"}},
        {" x", {"an asset a x"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        console->_filter->Set(c.filter);
        // The filter is set first because this action applies its current value to the captured
        // lines.
        console->_onChangeText->Invoke();
        EXPECT_EQ(Shown(), c.shown) << "filter \"" << c.filter << "\"";
    }
    EXPECT_EQ(Captured().size(), 4u) << "filtering never drops captured lines";
}

// Upper and lower case of these letters differ in their second UTF-8 byte, for example C3 91 and
// C3 B1, so folding only ASCII letters would miss them. Accents still count: "EXITO" finds "exito"
// but not the accented word.
TEST_F(GameConsoleTest, FilterIgnoresCaseBeyondAscii) {
    GameConsole::Open();
    Engine::Log::Info("[Idioma] Espa\xC3\x91ol elegido");  // Español
    Engine::Log::Info("\xC3\x89XITO al cargar");           // ÉXITO
    Engine::Log::Info("exito sin acento");
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {"espa\xC3\xB1ol", {"[Idioma] Espa\xC3\x91ol elegido"}},  // español
        {"ESPA\xC3\x91OL", {"[Idioma] Espa\xC3\x91ol elegido"}},  // ESPAÑOL
        {"\xC3\xA9xito", {"\xC3\x89XITO al cargar"}},             // éxito
        {"EXITO", {"exito sin acento"}},
    };
    for (const Case& c : cases) {
        console->_filter->Set(c.filter);
        console->_onChangeText->Invoke();
        EXPECT_EQ(Shown(), c.shown) << "filter \"" << c.filter << "\"";
    }
}

// The watch starts after Open, so the redraw on opening is not counted. Both lines announce the
// list, even the one the filter drops, but only the matching one is shown.
TEST_F(GameConsoleTest, AnOpenConsoleFiltersAndAnnouncesEachNewLine) {
    console->_filter->Set("keep");
    GameConsole::Open();
    ListWatch watch(*console->_logs);
    Engine::Log::Info("keep this");
    Engine::Log::Info("drop this");
    EXPECT_EQ(watch.count, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"keep this"}));
}

TEST_F(GameConsoleTest, LinesLoggedWhileClosedAreShownWhenOpened) {
    for (const char* filter : {"", "late"}) {
        // Clearing removes the help hint and the line of the previous pass, so exactly one line is
        // expected below. The filter is set before the watch starts, to keep that change out of
        // the count.
        console->ClearConsole();
        console->_filter->Set(filter);
        GameConsole::Close();
        ListWatch watch(*console->_logs);
        Engine::Log::Info("late line");
        EXPECT_EQ(watch.count, 0) << "a closed console does not redraw";
        GameConsole::Open();
        // Opening rebuilds the shown list once for everything logged meanwhile, not once per line.
        EXPECT_EQ(watch.count, 1);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"late line"})) << "filter \"" << filter << "\"";
    }
}

// Opening an open console leaves it open; only the toggle depends on the current state. The
// container's active flag is what open and closed mean here.
TEST_F(GameConsoleTest, OpenCloseAndToggleDriveThePanel) {
    Engine::Node* container = console->_container.Get();
    EXPECT_FALSE(console->IsOpen());
    GameConsole::ToggleOpenClose();
    EXPECT_TRUE(container->ActiveSelf());
    GameConsole::Open();
    EXPECT_TRUE(container->ActiveSelf());
    GameConsole::ToggleOpenClose();
    EXPECT_FALSE(container->ActiveSelf());
    GameConsole::Open();
    console->_close->Invoke();
    EXPECT_FALSE(container->ActiveSelf());
}

// The static call and the bound action change the same observable, so one undoes the other.
TEST_F(GameConsoleTest, TheCommandPanelFlipsByStaticCallAndByAction) {
    EXPECT_FALSE(console->_showCommandButtons->Value());
    GameConsole::ToggleCommandButtons();
    EXPECT_TRUE(console->_showCommandButtons->Value());
    console->_toggleCommandButtons->Invoke();
    EXPECT_FALSE(console->_showCommandButtons->Value());
}

// Category and name are compared without case. A match swaps only the callable: the original
// spelling, description, parameter flag and position stay, and the list is not announced, so
// existing buttons remain.
TEST_F(GameConsoleTest, RegisteringTheSameCategoryAndNameInAnotherCaseOnlyReplacesTheCallable) {
    ListWatch watch(*console->_commands);
    int calls = 0;
    GameConsole::AddCallback(
        "cONSOLE", "hElP", [&](const std::string&) { ++calls; }, "another description");
    EXPECT_EQ(watch.count, 0) << "no button is added";
    EXPECT_EQ(console->_commands->Value()->Count(), 7u);
    const ConsoleCommand* help = FindCommand(*console, "Console", "Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Description, "Show all recorded commands");
    EXPECT_FALSE(help->CallbackHasParam) << "the flag stays as first registered";
    // The new callable takes a text although the flag says there is no parameter; invoking it
    // without an argument must still reach it.
    help->Callback.Invoke();
    EXPECT_EQ(calls, 1) << "the new callable runs";
}

// The parameter flag comes from the callable's signature, both for plain lambdas and for
// ready-made delegates. Each new command is appended after the seven built-in ones and announced
// once, so four registrations give a count of four.
TEST_F(GameConsoleTest, ANewCommandIsAppendedAndAnnouncedWithItsParameterFlag) {
    ListWatch watch(*console->_commands);
    std::string received;
    int plainCalls = 0;
    GameConsole::AddCallback(
        "Localization", "Set Language", [&](const std::string& code) { received = code; },
        "Set the localization string locale, for example: en. Requires restart!");
    GameConsole::AddCallback(
        "Device", "Resolution", [&] { ++plainCalls; }, "Show resolution parameters");
    GameConsole::AddCallback("Device", "Delegate", Engine::Delegate<void()>([&] { ++plainCalls; }));
    GameConsole::AddCallback(
        "Device", "Delegate with text",
        Engine::Delegate<void(const std::string&)>([&](const std::string& text) { received = text; }));
    EXPECT_EQ(watch.count, 4);
    auto names = CommandNames();
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string>{"Localization/Set Language", "Device/Resolution", "Device/Delegate",
                                        "Device/Delegate with text"}));
    EXPECT_TRUE(FindCommand(*console, "Localization", "Set Language")->CallbackHasParam);
    EXPECT_FALSE(FindCommand(*console, "Device", "Resolution")->CallbackHasParam);
    EXPECT_FALSE(FindCommand(*console, "Device", "Delegate")->CallbackHasParam);
    EXPECT_TRUE(FindCommand(*console, "Device", "Delegate with text")->CallbackHasParam);
    FindCommand(*console, "Localization", "Set Language")->Callback.Invoke("es");
    EXPECT_EQ(received, "es");
    FindCommand(*console, "Device", "Delegate")->Callback.Invoke();
    EXPECT_EQ(plainCalls, 1);
}

// Help writes a single log entry with line breaks inside, in the order of registration, so a
// command added later comes last. It starts with "[Console]", which makes it extended and keeps
// the long list from being cut.
TEST_F(GameConsoleTest, HelpLogsEveryCommandWithItsDescription) {
    GameConsole::AddCallback(
        "Device", "Resolution", [] {}, "Show resolution parameters");
    FindCommand(*console, "Console", "Help")->Callback.Invoke();
    const std::string expected =
        "[Console] Commands descriptions:"
        "\nConsole - Help, <color=green>Show all recorded commands</color>"
        "\nConsole - Clear, <color=green>Clears the console</color>"
        "\nConsole - Deactivate, <color=green>Deactivates the console for this session</color>"
        "\nAutomator - Start, <color=green>Plays the Automator of a file or base64, usage (automator "
        "1)</color>"
        "\nAutomator - Record, <color=green>Set Automator in Record mode</color>"
        "\nAutomator - List, <color=green>Lists all automation files, you can then use it: automator_start "
        "FILENAME</color>"
        "\nPlayerPrefs - Delete All, <color=green>Delete all player Prefs</color>"
        "\nDevice - Resolution, <color=green>Show resolution parameters</color>";
    ASSERT_EQ(Captured().size(), 2u);
    EXPECT_EQ(Captured()[1], expected);
    EXPECT_TRUE(console->ConsoleLogs()->Items[1]->Extended);
}

// The console is closed here, yet clearing announces the list at once, unlike a new line logged
// while closed. The help hint goes too, so nothing is left.
TEST_F(GameConsoleTest, ClearEmptiesTheCapturedLinesAndAnnounces) {
    Engine::Log::Info("one");
    ListWatch watch(*console->_logs);
    FindCommand(*console, "Console", "Clear")->Callback.Invoke();
    EXPECT_TRUE(Captured().empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(watch.count, 1);
}

// Deactivation takes effect in two steps. Capture, registration and opening stop at once, but the
// node lives until the end of the frame, which is why the console pointer can still be read before
// scene.Frame().
TEST_F(GameConsoleTest, DeactivateEndsTheConsoleForTheRun) {
    GameConsole::Open();
    FindCommand(*console, "Console", "Deactivate")->Callback.Invoke();
    EXPECT_FALSE(GameConsole::IsInitialized());
    EXPECT_FALSE(console->IsOpen());
    size_t captured = Captured().size();
    Engine::Log::Info("after deactivation");
    EXPECT_EQ(Captured().size(), captured) << "no more capture";
    GameConsole::AddCallback("Late", "Command", [] {});  // dropped silently
    GameConsole::Open();
    EXPECT_FALSE(console->IsOpen());
    Engine::Ref<Engine::Node> node = console->GetNode();
    // Cleared before the frame destroys the node, so that TearDown does not touch it.
    console = nullptr;
    scene.Frame();
    EXPECT_EQ(node.Get(), nullptr) << "the console's node is destroyed at the end of the frame";
}

// The first console keeps its role while it lives. Init on the second returns without creating a
// log list, so ConsoleLogs() stays null there.
TEST_F(GameConsoleTest, ASecondConsoleIsIgnored) {
    auto* second = scene.CreateNode("Second")->AddComponent<GameConsole>();
    second->Init(&settings);
    EXPECT_EQ(GameConsole::Instance(), console);
    Engine::Log::Info("to the first only");
    EXPECT_EQ(Captured().back(), "to the first only");
    EXPECT_EQ(second->ConsoleLogs(), nullptr);
}

// Destroying the node must also clear the static instance and end the capture. The last two calls
// have no expectation of their own; they must simply do nothing without a console.
TEST_F(GameConsoleTest, DestroyingTheConsoleLeavesNoConsole) {
    Engine::DestroyImmediate(console->GetNode());
    console = nullptr;
    EXPECT_FALSE(GameConsole::IsInitialized());
    Engine::Log::Info("nobody listens");
    GameConsole::ToggleOpenClose();
}

TEST_F(GameConsoleTest, DeleteAllEmptiesThePreferencesStore) {
    PlatformTests::TempFolder folder;
    Engine::DataPaths::SetPersistentDataPath(folder.Path());
    Engine::PreferencesStore::Configure(folder.Path());
    // Drops values cached by earlier tests, so that the proxy works on the store just configured
    // in the temporary folder.
    Framework::Data::PlayerPrefsProxy::ClearCaches();
    Framework::Data::PlayerPrefsProxy::SetInt("Sounds", 0);
    FindCommand(*console, GameConsole::PREFERENCES_CATEGORY, "Delete All")->Callback.Invoke();
    EXPECT_FALSE(Engine::PreferencesStore::Instance().HasKey("Sounds"));
    // The stored value was 0, so getting the default 1 shows that the proxy's cached copy is gone
    // as well, not only the store's key.
    EXPECT_EQ(Framework::Data::PlayerPrefsProxy::GetInt("Sounds", 1), 1);
    Framework::Data::PlayerPrefsProxy::ClearCaches();
    Engine::DataPaths::Reset();
}

// All three entries log the same warning and do nothing else; the argument to Start makes no
// difference. The console is opened first so that the final check can show that they leave it
// open.
TEST_F(GameConsoleTest, AutomatorEntriesOnlySayThatThereIsNoAutomator) {
    PlatformTests::LogRecorder recorder;
    GameConsole::Open();
    FindCommand(*console, "Automator", "Start")->Callback.Invoke("script");
    FindCommand(*console, "Automator", "Record")->Callback.Invoke();
    FindCommand(*console, "Automator", "List")->Callback.Invoke();
    EXPECT_EQ(recorder.Warnings(), std::vector<std::string>(3, GameConsole::NO_AUTOMATOR));
    EXPECT_TRUE(console->IsOpen());
}

}  // namespace

namespace {

// A scroll view of 100 units over a list 500 units tall that grows by 50 with
// every announcement, as a list binder's rows would.
class GameConsoleScrollTest : public DevtoolsTest::ConsoleFixture {
protected:
    // The content hangs from the top edge of the view, so its anchored y is the distance scrolled
    // down: 0 at the oldest line and 500 - 100 = 400 at the newest. The console gets the scroll
    // view and the growing listener before it is opened.
    void SetUp() override {
        ConsoleFixture::SetUp();
        Engine::Node* view = scene.CreateNode("Scroll View");
        auto* viewRect = view->AddComponent<Engine::RectTransform>();
        viewRect->SetSizeDelta({100, 100});
        scroll = view->AddComponent<Engine::ScrollRect>();
        Engine::Node* list = view->CreateChild("Content");
        content = list->AddComponent<Engine::RectTransform>();
        // Both anchors lie on the top edge, so the vertical size delta is the height itself, while
        // the width stretches with the view.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 500});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        console->_scrollRect = scroll;
        console->_logs->AddListener(grow);
        Framework::Devtools::GameConsole::Open();
        content->SetSizeDelta({0, 500});  // adding the listener and opening grew it
    }
    // The listener has to go before the base TearDown destroys the console that owns the list, so
    // tests of this fixture must leave the console alive.
    void TearDown() override {
        console->_logs->RemoveListener(grow);
        ConsoleFixture::TearDown();
    }
    Framework::Mvvm::Observable<std::shared_ptr<Framework::Mvvm::IList>>::Listener grow =
        [this](const std::shared_ptr<Framework::Mvvm::IList>&) {
            content->SetSizeDelta({0, content->SizeDelta().y + 50});
        };
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

// Normalised position 0 is the bottom. The list grows during the announcement, and afterwards the
// old offset of 400 is no longer the end of a 450 range. The console therefore has to note that it
// was at the end before announcing, and scroll after it.
TEST_F(GameConsoleScrollTest, AViewAtTheNewestLineFollowsItToTheNewEnd) {
    scroll->SetVerticalNormalizedPosition(0);
    ASSERT_FLOAT_EQ(content->AnchoredPosition().y, 400);
    Engine::Log::Info("new line");
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 550 - 100);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5);
}

// Halfway is an offset of 200. The offset must stay the same, not the normalised position, which
// shifts as the list grows, so the lines being read do not move.
TEST_F(GameConsoleScrollTest, AViewScrolledBackStaysWhereItIs) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    float before = content->AnchoredPosition().y;
    Engine::Log::Info("new line");
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, before);
}

}  // namespace
