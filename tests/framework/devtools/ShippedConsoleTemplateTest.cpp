// The console made from the shipped template, with its list binders, buttons
// and text fields at work: lines appear and follow the newest, the filter
// field filters, and the command panel holds one button per command with a
// parameter field only where the command takes one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/WidgetTypes.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/binders/ListBinder.h"
#include "framework/binders/VariableSizePoolingListBinder.h"
#include "framework/core/Settings.h"
#include "framework/devtools/ConsoleCommandVM.h"
#include "framework/devtools/ConsoleLogVM.h"
#include "framework/devtools/GameConsole.h"
#include "framework/devtools/GameConsoleTemplate.h"

namespace {

using namespace Framework::Devtools;
using Framework::Binders::ListBinder;
using Framework::Binders::VariableSizePoolingListBinder;

// An absolute path built from the source directory, so the test does not depend on the working
// directory.
const std::string CONTENT_SCENE = std::string(PLANETS_SOURCE_DIR) + "/content/scenes/samples.json";

// The parameter is the window size in pixels. Every test runs once per size, so expectations must
// hold for both a wide and a tall window.
class ShippedConsoleTemplateTest : public ::testing::TestWithParam<Engine::Vector2> {
protected:
    void SetUp() override {
        Framework::RegisterFrameworkTypes();
        Engine::RegisterUiTypes();
        Engine::RegisterWidgetTypes();
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(0.02f);
        Engine::Input::Reset();
        // The tests look for Info and Warning lines in the console, so the log must not be limited
        // to errors. Turning stderr off keeps the hundreds of sample lines out of the test output.
        Engine::Log::SetErrorsOnly(false);
        Engine::Log::SetStderrEnabled(false);
        Engine::Screen::Set(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));

        GameConsoleTemplate shipped =
            GameConsoleTemplate::FromFile("prefabs/GameConsole.json", CONTENT_SCENE);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which
        // therefore uses nothing but the scene and global state.
        ASSERT_TRUE(shipped);
        // The template object is local to SetUp, so the tests work on the copy instantiated into
        // the scene, not on the template's own nodes.
        Engine::Node* node = Engine::Instantiate(*shipped.Get()->GetNode(), nullptr, &scene);
        console = node->GetComponent<GameConsole>();
        ASSERT_NE(console, nullptr);
        console->Init(&settings);
        lines = Find<VariableSizePoolingListBinder>("Container/Lines/Content");
        commands = Find<ListBinder>("Container/Command Panel/Commands");
        filter = Find<Engine::InputField>("Container/Filter");
        ASSERT_TRUE(lines && commands && filter);
        Frames(2);
    }
    void TearDown() override {
        // The scene is shut down while stderr is still off and before input and time are reset, so
        // its components end under the same global state they ran with.
        scene.Shutdown();
        Engine::Log::SetStderrEnabled(true);
        Engine::Input::Reset();
        Engine::Time::Reset();
    }

    // The path is relative to the console's node. A missing node and a missing component both give
    // null, which SetUp's assertion turns into a failure when the template's layout changes.
    template <class T>
    T* Find(const std::string& path) {
        Engine::Node* node = console->GetNode()->Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // One step is a scene frame followed by a layout pass. Heights measured by a layout can reach
    // the components only in the next frame, which is why many tests run two or three frames
    // before they read positions.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Frame();
            // The layout pass the program runs after every frame.
            Engine::UiSystem::Layout(scene);
        }
    }
    // The texts of the line instances alive in the list now, top down.
    std::vector<std::string> VisibleLines() const {
        std::vector<std::string> texts;
        // Only rows that have a placeholder are visited, so the result covers what the list
        // currently draws and not the whole log. Rows of another type or without a model are left
        // out.
        for (const auto& placeholder : lines->Placeholders()) {
            auto* row = Engine::Cast<ConsoleLogVM>(placeholder->ViewModel.Get());
            if (row && row->Model()) texts.push_back(row->Model()->Log);
        }
        return texts;
    }
    std::vector<ConsoleCommandVM*> CommandButtons() const {
        std::vector<ConsoleCommandVM*> buttons;
        // The binder's list can hold instances that are switched off, so only active nodes count
        // as buttons on show.
        for (const auto& instance : commands->_allObjects) {
            auto* button = Engine::Cast<ConsoleCommandVM>(instance.Get());
            if (button && button->GetNode()->ActiveSelf()) buttons.push_back(button);
        }
        return buttons;
    }

    // Declared before the scene, so it is destroyed after it: the console receives a pointer to
    // these settings in Init.
    Framework::Settings settings;
    Engine::Scene scene;
    GameConsole* console = nullptr;
    VariableSizePoolingListBinder* lines = nullptr;
    ListBinder* commands = nullptr;
    Engine::InputField* filter = nullptr;
};

TEST_P(ShippedConsoleTemplateTest, OpeningShowsTheLinesCapturedWhileClosed) {
    Engine::Log::Info("[Sample] logged while closed");
    EXPECT_TRUE(VisibleLines().empty()) << "nothing is drawn while closed";
    GameConsole::Open();
    Frames(2);
    std::vector<std::string> shown = VisibleLines();
    EXPECT_NE(std::find(shown.begin(), shown.end(), GameConsole::HELP_HINT), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "[Sample] logged while closed"), shown.end());
    // The last placeholder is the newest line. Reading its text component checks that the row was
    // really filled, which the model texts from VisibleLines() cannot show.
    auto* row = Engine::Cast<ConsoleLogVM>(lines->Placeholders().back()->ViewModel.Get());
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->_textTMP->GetText().find("logged while closed"), std::string::npos)
        << "the row's own text shows the line";
}

TEST_P(ShippedConsoleTemplateTest, ALongSessionKeepsTheNewestLineInViewOnAFewInstances) {
    GameConsole::Open();
    Frames(1);
    // A frame runs after every line, so the list has to follow the end 300 times in a row instead
    // of jumping there once.
    for (int i = 0; i < 300; ++i) {
        Engine::Log::Info("[Sample] line " + std::to_string(i));
        Frames(1);
    }
    Frames(2);
    std::vector<std::string> shown = VisibleLines();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "[Sample] line 299") << "the newest line is in view";
    EXPECT_LT(shown.size(), 100u) << "only about a viewport of instances lives";
    // A normalized position near 0 is the bottom end of the scroll range, where the newest line
    // stands.
    EXPECT_LT(console->_scrollRect->VerticalNormalizedPosition(), 0.1f);

    // A newest line that wraps grows once laid out; its end stays in view.
    std::string words;
    while (words.size() < 280) words += "wrapping ";
    // "wrapping " has 9 characters, so the loop stops at 32 repeats, or 288 characters, which is
    // too long for one row in either window.
    Engine::Log::Info(words);
    Frames(3);
    auto* content = lines->GetComponent<Engine::RectTransform>();
    auto* viewport = console->_scrollRect->Viewport();
    EXPECT_GT(lines->Placeholders().back()->Rect.height, 40.0f) << "the line wraps";
    // Scrolled fully down, the content is shifted by the part that does not fit. With a content
    // height of 900 and a viewport of 600 the offset would be 300; one unit of rounding is
    // allowed.
    EXPECT_NEAR(content->AnchoredPosition().y, content->GetRect().height - viewport->GetRect().height, 1.0f);
}

TEST_P(ShippedConsoleTemplateTest, OpeningAfterALongSessionShowsTheNewestLine) {
    // No frame runs between these lines and opening, so the list meets all 300 at once and must
    // still start at the end.
    for (int i = 0; i < 300; ++i) Engine::Log::Info("[Sample] closed line " + std::to_string(i));
    GameConsole::Open();
    Frames(3);
    std::vector<std::string> shown = VisibleLines();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "[Sample] closed line 299");
    Engine::Log::Info("[Sample] after opening");
    Frames(2);
    EXPECT_EQ(VisibleLines().back(), "[Sample] after opening") << "and follows it from then on";
}

TEST_P(ShippedConsoleTemplateTest, TypingInTheFilterFieldLeavesOnlyTheLinesWithTheWord) {
    GameConsole::Open();
    Engine::Log::Info("[Sample] apple pie");
    Engine::Log::Info("[Sample] pear tart");
    Engine::Log::Info("[Sample] APPLE juice");
    Frames(2);
    // Matching ignores case: "apple" keeps both "apple pie" and "APPLE juice", and drops "pear
    // tart" as well as the help hint.
    filter->SetText("apple");
    Frames(2);
    EXPECT_EQ(console->_filter->Value(), "apple") << "the field writes the filter";
    EXPECT_EQ(VisibleLines(), (std::vector<std::string>{"[Sample] apple pie", "[Sample] APPLE juice"}));
    // Three spaces count as no filter. Comparing the visible rows with the full log works only
    // because the few lines here all fit into the viewport.
    filter->SetText("   ");
    Frames(2);
    EXPECT_EQ(VisibleLines().size(), console->ConsoleLogs()->Items.size()) << "blanks show every line";
}

TEST_P(ShippedConsoleTemplateTest, ClickingACutLineShowsItWholeAndClickingAgainCutsIt) {
    GameConsole::Open();
    // "word " has 5 characters, so this ends at exactly 500, well past the 300 characters a cut
    // row shows.
    std::string words;
    while (words.size() < 500) words += "word ";
    Engine::Log::Warning(words);
    Frames(2);
    auto* row = Engine::Cast<ConsoleLogVM>(lines->Placeholders().back()->ViewModel.Get());
    ASSERT_NE(row, nullptr);
    // Fetches the placeholder on each call, so the height is the one from the latest layout and
    // not a stored copy.
    auto rowHeight = [&] { return lines->Placeholders().back()->Rect.height; };
    float cutHeight = rowHeight();
    EXPECT_NE(row->ShownText().find(words.substr(0, 300) + "..."), std::string::npos);
    row->OnClick();
    Frames(2);
    EXPECT_NE(row->ShownText().find(words), std::string::npos);
    EXPECT_GT(rowHeight(), cutHeight + 1) << "the list takes the opened row's height";
    row->OnClick();
    Frames(2);
    // The prefix is one character longer than the cut. A search for 300 characters would also
    // succeed on a cut row, but 301 are found only in a whole one.
    EXPECT_EQ(row->ShownText().find(words.substr(0, 301)), std::string::npos);
    EXPECT_FLOAT_EQ(rowHeight(), cutHeight);
}

TEST_P(ShippedConsoleTemplateTest, TheCommandPanelHasAButtonPerCommandWithAFieldOnlyWhereOneIsTaken) {
    Engine::Node* panel = console->GetNode()->Find("Container/Command Panel");
    ASSERT_NE(panel, nullptr);
    GameConsole::Open();
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    // The panel starts folded; this action flips it, and the frames after it let the list create
    // and place its buttons.
    console->_toggleCommandButtons->Invoke();
    Frames(2);
    EXPECT_TRUE(panel->ActiveSelf());

    std::vector<ConsoleCommandVM*> buttons = CommandButtons();
    const auto& registered = console->_commands->Value()->Items;
    // The loop below pairs buttons with commands by index, so the counts must agree before any
    // access. It also relies on the buttons keeping the order of registration.
    ASSERT_EQ(buttons.size(), registered.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& command = registered[i];
        std::string name = command->Category + " - " + command->Name;
        auto* label = buttons[i]->GetNode()->Find("Button/Label")->GetComponent<Engine::Text>();
        EXPECT_EQ(label->GetText(), name);
        Engine::Node* parameter = buttons[i]->GetNode()->Find("Parameter");
        EXPECT_EQ(parameter->ActiveSelf(), command->CallbackHasParam) << name;
    }
    // The buttons stand apart from one another.
    Engine::Node* first = buttons[0]->GetNode();
    Engine::Node* second = buttons[1]->GetNode();
    EXPECT_NE(first->Position(), second->Position());

    // A typed parameter reaches the command.
    std::string received;
    // The frames after registration let the list add the new button. It comes last because the
    // command was added last, and the name check confirms that before it is used.
    GameConsole::AddCallback("Test", "Echo", [&received](const std::string& value) { received = value; });
    Frames(2);
    buttons = CommandButtons();
    ConsoleCommandVM* echo = buttons.back();
    ASSERT_EQ(echo->_name->Value(), "Test - Echo");
    // The text has to be in the field before the delegate is invoked, since the call passes on the
    // parameter held at that moment.
    echo->GetNode()->Find("Parameter")->GetComponent<Engine::InputField>()->SetText("hello");
    echo->_callDelegate->Invoke();
    EXPECT_EQ(received, "hello");
    EXPECT_FALSE(console->_showCommandButtons->Value()) << "a call folds the panel";
}

TEST_P(ShippedConsoleTemplateTest, TheCloseButtonsActionClosesThePanel) {
    GameConsole::Open();
    Frames(1);
    // The effect is immediate: no frame runs between the action and the check.
    console->_close->Invoke();
    EXPECT_FALSE(console->IsOpen());
}

// One landscape and one portrait window; row widths, wrapping and the number of visible lines
// differ between them.
INSTANTIATE_TEST_SUITE_P(Windows, ShippedConsoleTemplateTest,
                         ::testing::Values(Engine::Vector2{1280, 720}, Engine::Vector2{720, 1560}));

}  // namespace
