/*
 * Checks the two view models that put console data on screen: one shows a captured line in a text,
 * the other shows a command as a button with a parameter field. The line's text rules are first
 * tested as static functions, without a scene, and then through a model, a click and the resulting
 * text. The command tests add a button to the scene of the console fixture, because running a
 * command also changes the console's command panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LogRecorder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/devtools/ConsoleColors.h"
#include "framework/devtools/ConsoleCommandVM.h"
#include "framework/devtools/ConsoleLogVM.h"
#include "framework/devtools/ConsoleTestSupport.h"

namespace {

using namespace Framework::Devtools;
using DevtoolsTest::ConsoleFixture;

// --- ConsoleLogVM: tags, the cut and the line

TEST(ConsoleLogVMTest, ALeadingTagIsColouredByItsNameEverywhereInTheText) {
    // The expected markup is built from TagColor, so this test covers where the colour goes and
    // not which colour it is.
    std::string hex = ConsoleColors::ToHexRgb(ConsoleColors::TagColor("Assets"));
    std::string tag = "<color=#" + hex + ">Assets</color>";
    EXPECT_EQ(ConsoleLogVM::ColorTag("[Assets] Loading Assets now"), "[" + tag + "] Loading " + tag + " now");
    EXPECT_EQ(ConsoleLogVM::ColorTag("[Assets] x"), ConsoleLogVM::ColorTag("[Assets] x")) << "stable";
    EXPECT_NE(ConsoleColors::TagColor("Assets"), ConsoleColors::TagColor("Analytics"));
}

// The limits count the characters between the brackets: 38 is the last length that is coloured, 39
// leaves the text untouched. A tag must open the text and be closed.
TEST(ConsoleLogVMTest, OnlyATagOfOneTo38CharactersAtTheStartIsColoured) {
    const std::string tag38(38, 'T');
    const std::string tag39(39, 'T');
    struct Case {
        std::string text;
        bool colored;
    } cases[] = {
        {"[] empty brackets", false},          {"[A] one character", true},
        {"[" + tag38 + "] longest tag", true}, {"[" + tag39 + "] too long", false},
        {"no [Tag] at the start", false},      {"[never closed", false},
    };
    // Both checks are needed: the first shows that the text changed at all, the second that the
    // change was colour markup.
    for (const Case& c : cases) {
        std::string result = ConsoleLogVM::ColorTag(c.text);
        EXPECT_EQ(result != c.text, c.colored) << c.text;
        EXPECT_EQ(result.find("<color=#") != std::string::npos, c.colored) << c.text;
    }
}

TEST(ConsoleLogVMTest, LongLinesAreCutTo300CharactersUnlessExtended) {
    const std::string exactly(300, 'w');
    EXPECT_EQ(ConsoleLogVM::Shorten(exactly), exactly);
    EXPECT_EQ(ConsoleLogVM::Shorten(std::string(500, 'w')), exactly + "...");
    // Characters, not bytes: a two-byte letter counts once and is never split.
    std::string wide;
    // 301 letters are one over the limit. The cut keeps 300 of them at two bytes each, so the
    // result is 600 bytes plus three for the dots.
    for (int i = 0; i < 301; ++i) wide += "ñ";
    std::string cut = ConsoleLogVM::Shorten(wide);
    EXPECT_EQ(cut.size(), 600u + 3u);
    EXPECT_TRUE(cut.ends_with("ñ..."));
}

TEST(ConsoleLogVMTest, TheLineShowsTimeWithTwoDecimalsAndText) {
    EXPECT_EQ(ConsoleLogVM::FormatLine(3.14159f, "hello"), " - [3.14] hello");
    EXPECT_EQ(ConsoleLogVM::FormatLine(0, ""), " - [0.00] ");
    EXPECT_EQ(ConsoleLogVM::FormatLine(12.5f, "[Console] x"), " - [12.50] [Console] x");
}

class ConsoleLogVMSceneTest : public ::testing::Test {
protected:
    // The node stays inactive until _textTMP is set, so the view model finds its text already
    // wired when it is activated and started.
    void SetUp() override {
        Engine::Node* node = scene.CreateNode("Line");
        node->SetActive(false);
        row = node->AddComponent<Engine::RectTransform>();
        text = node->AddComponent<Engine::Text>();
        vm = node->AddComponent<ConsoleLogVM>();
        vm->_textTMP = text;
        node->SetActive(true);
        scene.Frame();  // the view model starts
    }
    // The time is fixed at 1.5, which is where the " - [1.50] " prefix in the expected texts comes
    // from.
    std::shared_ptr<ConsoleLog> Line(const std::string& log, bool extended) {
        auto line = std::make_shared<ConsoleLog>();
        line->LogTime = 1.5f;
        line->Log = log;
        line->Color = ConsoleColors::WARNING_COLOR;
        line->Extended = extended;
        return line;
    }
    Engine::Scene scene;
    Engine::RectTransform* row = nullptr;
    Engine::Text* text = nullptr;
    ConsoleLogVM* vm = nullptr;
};

// The click changes Extended on the model, not just the text on screen, and the text is then
// formatted again from the full log. Nothing is lost by shortening: the 500 letters come back
// after 300 of them were shown.
TEST_F(ConsoleLogVMSceneTest, AClickOpensAShortenedWarningAndTheNextShortensItAgain) {
    const std::string warning(500, 'w');
    vm->SetModel(Line(warning, false));
    const std::string shortened = " - [1.50] " + std::string(300, 'w') + "...";
    EXPECT_EQ(text->GetText(), shortened);
    EXPECT_EQ(text->GetColor(), ConsoleColors::WARNING_COLOR);
    vm->OnClick();
    EXPECT_EQ(text->GetText(), " - [1.50] " + warning);
    EXPECT_TRUE(vm->Model()->Extended);
    vm->OnClick();
    EXPECT_EQ(text->GetText(), shortened);
}

// The text is 410 characters, well over the limit, yet it is shown whole because the line starts
// out extended. Unlike the plain warning above, which folds up again when clicked while open, this
// line keeps Extended set.
TEST_F(ConsoleLogVMSceneTest, TheConsolesOwnLinesStayOpenWhenClicked) {
    const std::string own = "[Console] " + std::string(400, 'c');
    vm->SetModel(Line(own, true));
    EXPECT_EQ(vm->ShownText().size(), std::string(" - [1.50] ").size() + ConsoleLogVM::ColorTag(own).size());
    vm->OnClick();
    EXPECT_TRUE(vm->Model()->Extended);
    EXPECT_EQ(text->GetText(), " - [1.50] " + ConsoleLogVM::ColorTag(own));
}

// The height follows the text's preferred height, so the row has to be resized whenever a new
// model is set.
TEST_F(ConsoleLogVMSceneTest, TheRowIsAsTallAsTheTextPlusFour) {
    vm->SetModel(Line("short", false));
    EXPECT_FLOAT_EQ(row->GetRect().height, text->PreferredHeight() + 4);
}

// --- ConsoleCommandVM

class ConsoleCommandVMTest : public ConsoleFixture {
protected:
    // The base SetUp has to run first: it creates the console that CallDelegate acts on. The frame
    // afterwards starts the button's view model before a test hands it a command.
    void SetUp() override {
        ConsoleFixture::SetUp();
        Engine::Node* node = scene.CreateNode("Button");
        vm = node->AddComponent<ConsoleCommandVM>();
        scene.Frame();
    }
    // Gives the callback the signature that matches the flag. Each call leaves one entry in
    // received, either the parameter or "(none)", so a test can tell a call without argument from
    // one with an empty text.
    std::shared_ptr<ConsoleCommand> Command(const std::string& category, const std::string& name,
                                            bool hasParam) {
        auto command = std::make_shared<ConsoleCommand>();
        command->Category = category;
        command->Name = name;
        command->CallbackHasParam = hasParam;
        if (hasParam) {
            command->Callback = [this](const std::string& parameter) { received.push_back(parameter); };
        } else {
            command->Callback = [this] { received.push_back("(none)"); };
        }
        return command;
    }
    ConsoleCommandVM* vm = nullptr;
    std::vector<std::string> received;
};

TEST_F(ConsoleCommandVMTest, PublishesTheShownNameTheFlagAndTheCategoryColour) {
    EXPECT_EQ(vm->_color->Value(), Engine::Color::Clear()) << "transparent black before any command";
    vm->SetModel(Command("Localization", "Set Language", true));
    EXPECT_EQ(vm->_name->Value(), "Localization - Set Language");
    EXPECT_TRUE(vm->_callbackHasParam->Value());
    EXPECT_EQ(vm->_param->Value(), "");
    EXPECT_EQ(vm->_color->Value(), ConsoleColors::CategoryColor("Localization"));
    // A second command of the same category keeps the colour because only the category is hashed,
    // while the parameter flag follows the new command.
    vm->SetModel(Command("Localization", "Other", false));
    EXPECT_EQ(vm->_color->Value(), ConsoleColors::CategoryColor("Localization")) << "one colour per category";
    EXPECT_FALSE(vm->_callbackHasParam->Value());
}

// Any change raised by the command makes the view model read it again. Clearing the field each
// time would wipe what the user is typing, so the comparison with the name already shown decides.
TEST_F(ConsoleCommandVMTest, TheTypedParameterIsClearedOnlyWhenTheShownNameChanges) {
    auto command = Command("Device", "Resolution", true);
    vm->SetModel(command);
    vm->_param->Set("typed");
    command->RaiseChange();
    EXPECT_EQ(vm->_param->Value(), "typed") << "same name: nothing is rewritten";
    command->Name = "Resolution 2";
    command->RaiseChange();
    EXPECT_EQ(vm->_name->Value(), "Device - Resolution 2");
    EXPECT_EQ(vm->_param->Value(), "");
}

// Empty and whitespace-only parameters are both refused, with one warning per attempt, hence two
// in total. Trimming serves only this blank check: " es " reaches the callback with its spaces.
TEST_F(ConsoleCommandVMTest, ACommandThatNeedsAParameterIsRefusedWhileItIsBlank) {
    PlatformTests::LogRecorder recorder;
    vm->SetModel(Command("Localization", "Set Language", true));
    for (const char* blank : {"", "  \t"}) {
        vm->_param->Set(blank);
        vm->_callDelegate->Invoke();
    }
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(recorder.Warnings(), std::vector<std::string>(2, GameConsole::MISSING_PARAMETER_WARNING));
    vm->_param->Set(" es ");
    vm->_callDelegate->Invoke();
    EXPECT_EQ(received, (std::vector<std::string>{" es "})) << "passed as typed";
}

// The panel is flipped, not closed: from hidden it becomes visible. The typed text is dropped
// because this command takes no parameter.
TEST_F(ConsoleCommandVMTest, CallingFlipsTheCommandPanelAndCallsWithoutArgument) {
    vm->SetModel(Command("Device", "Resolution", false));
    vm->_param->Set("ignored");
    EXPECT_FALSE(console->_showCommandButtons->Value());
    vm->CallDelegate();
    EXPECT_TRUE(console->_showCommandButtons->Value());
    EXPECT_EQ(received, (std::vector<std::string>{"(none)"}));
}

// Help is the first command Init registers, so it is item 0. Its output goes through the log and
// is captured as the newest line, which covers the whole path from button to console.
TEST_F(ConsoleCommandVMTest, TheConsolesHelpCommandRunsFromItsButton) {
    vm->SetModel(console->_commands->Value()->Items[0]);
    EXPECT_EQ(vm->_name->Value(), "Console - Help");
    vm->_callDelegate->Invoke();
    EXPECT_TRUE(console->ConsoleLogs()->Items.back()->Log.starts_with("[Console] Commands descriptions:"));
}

}  // namespace
