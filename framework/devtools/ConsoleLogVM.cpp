/*
 * Builds the display text of one log line and fits its row to it. Compose colours the tag,
 * shortens the text unless the line is extended, and puts the time in front. A click changes only
 * the model and announces it; OnModelChange then composes the text again, measures it and asks the
 * parent list for a new layout if the height differs.
 */
#include "framework/devtools/ConsoleLogVM.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/devtools/ConsoleColors.h"
#include "framework/devtools/GameConsole.h"

namespace Framework::Devtools {

namespace {
// The tag's closing bracket may stand at these positions: a tag of 1 to 38 characters.
constexpr size_t FIRST_TAG_END = 2;
constexpr size_t LAST_TAG_END = 39;
constexpr float ROW_PADDING = 4;

// Every occurrence of `from`, left to right, without looking at what was put in.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
        result.append(text, start, found - start);
        result += to;
        // Searching goes on in the source text because the replacement contains `from` itself, and
        // rescanning it would never end. `from` must not be empty, or `start` would stand still;
        // ColorTag ensures this by its minimum tag length.
        start = found + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

// True for bytes of the form 10xxxxxx, which follow the first byte of a UTF-8 sequence: in C3 A9
// (é), C3 counts as a character and A9 does not.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

void ConsoleLogVM::DescribeFields(Engine::Fields<ConsoleLogVM>& fields) {
    fields.Add<&ConsoleLogVM::_textTMP>("_textTMP");
}

void ConsoleLogVM::DescribeMethods(Engine::Methods<ConsoleLogVM>& methods) {
    methods.Add<&ConsoleLogVM::OnClick>("OnClick");
}

std::string ConsoleLogVM::ColorTag(const std::string& text) {
    if (!text.starts_with('[')) return text;
    size_t end = text.find(']');
    if (end == std::string::npos || end < FIRST_TAG_END || end > LAST_TAG_END) return text;
    // For "[UI] UI ready" the bracket is at 3 and the tag is "UI"; both occurrences are coloured,
    // while the brackets keep the line's own colour.
    std::string tag = text.substr(1, end - 1);
    std::string colored =
        "<color=#" + ConsoleColors::ToHexRgb(ConsoleColors::TagColor(tag)) + ">" + tag + "</color>";
    return ReplaceAll(text, tag, colored);
}

std::string ConsoleLogVM::Shorten(const std::string& text) {
    // Counting code points keeps a cut from splitting a UTF-8 sequence.
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        // Cuts only when character 301 begins, so a text of exactly 300 comes back whole, even if
        // it takes 600 bytes.
        if (characters == MAX_LENGTH) return text.substr(0, i) + "...";
        ++characters;
    }
    return text;
}

std::string ConsoleLogVM::FormatLine(float logTime, const std::string& text) {
    return fmt::format(" - [{:.2f}] {}", logTime, text);
}

std::string ConsoleLogVM::Compose(const ConsoleLog& line) {
    std::string text = ColorTag(line.Log);
    // Colouring has already run, so each coloured occurrence spends 23 of the allowed characters
    // on markup.
    if (!line.Extended) text = Shorten(text);
    return FormatLine(line.LogTime, text);
}

void ConsoleLogVM::OnClick() {
    const auto& line = Model();
    if (!line) return;
    line->Extended = line->Extended ? line->Log.starts_with(GameConsole::OWN_TAG) : true;
    // Extended is a plain field whose assignment announces nothing; it is set first so that
    // listeners see the new state.
    line->RaiseChange();
}

void ConsoleLogVM::OnPointerClick(Engine::PointerEventData&) {
    OnClick();
}

void ConsoleLogVM::OnModelChange() {
    const auto& line = Model();
    // Stored before the component check, so ShownText is right even without a text component.
    _shownText = Compose(*line);
    Engine::Text* text = _textTMP.Get();
    if (!text) return;
    text->SetText(_shownText);
    text->SetColor(line->Color);
    if (auto* row = GetComponent<Engine::RectTransform>()) {
        // Measured after SetText, so that the height belongs to the new text.
        float height = text->PreferredHeight() + ROW_PADDING;
        // An unchanged height needs no new layout, which spares the list a rebuild.
        if (row->GetRect().height == height) return;
        row->SetSize(Engine::RectAxis::Vertical, height);
        // The list holding the row lays its rows out again in the layout pass.
        if (Engine::Node* list = GetNode()->Parent()) {
            if (auto* listRect = list->GetComponent<Engine::RectTransform>()) listRect->RequestRebuild();
        }
    }
}

}  // namespace Framework::Devtools
