#pragma once
// The view model of one line of the console: shows the line's time and text in
// its colour, with a bracketed tag at the front coloured by the tag's name, and
// long lines cut until the line is clicked open:
//    - [12.34] [<color=#80FF9C>Assets</color>] Loaded bundle worlds/0/world
#include <string>

#include "engine/input/PointerHandlers.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/MethodTable.h"
#include "engine/ui/Text.h"
#include "framework/devtools/ConsoleLog.h"
#include "framework/mvvm/ViewModel.h"

namespace Framework::Devtools {

class ConsoleLogVM : public Mvvm::ViewModel<ConsoleLog>, public Engine::IPointerClickHandler {
    ENGINE_TYPE(ConsoleLogVM, Mvvm::ViewModel<ConsoleLog>, Engine::IPointerClickHandler)

public:
    static constexpr size_t MAX_LENGTH = 300;

    static void DescribeFields(Engine::Fields<ConsoleLogVM>& fields);
    static void DescribeMethods(Engine::Methods<ConsoleLogVM>& methods);

    // The text with every occurrence of its leading tag coloured; unchanged
    // when it has no tag of 1 to 38 characters.
    static std::string ColorTag(const std::string& text);
    // Past MAX_LENGTH characters (code points), the first MAX_LENGTH and "...".
    static std::string Shorten(const std::string& text);
    // " - [time with two decimals] text".
    static std::string FormatLine(float logTime, const std::string& text);
    // The whole row of `line` as shown.
    static std::string Compose(const ConsoleLog& line);

    // A click on the line: a shortened line opens; an open one goes back to
    // its initial state (lines of the console itself stay open).
    void OnClick();
    void OnPointerClick(Engine::PointerEventData& data) override;

    // What the row shows now.
    const std::string& ShownText() const { return _shownText; }

    Engine::Ref<Engine::Text> _textTMP;

protected:
    void OnModelChange() override;

private:
    std::string _shownText;
};

}  // namespace Framework::Devtools
