// Rich text comes from content and from players' own names: any bytes give one
// styled character for each code point outside tags, each naming a real position.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/Utf8.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Decoding comes first because the later checks count in code points: sizes and sourceIndex
    // refer to this text, not to the input bytes.
    const std::u32string text =
        Engine::Utf8::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto plain = Engine::RichTextParser::Parse(text, Engine::RichText::Off);
    Fuzz::Require(plain.size() == text.size(), "without rich text every code point is shown");
    const auto styled = Engine::RichTextParser::Parse(text, Engine::RichText::On);
    Fuzz::Require(styled.size() <= text.size(), "tags only take characters away");
    uint32_t previous = 0;
    for (size_t i = 0; i < styled.size(); ++i) {
        // Checked before the index is used to read text below.
        Fuzz::Require(styled[i].sourceIndex < text.size(), "a character names a position of the input");
        // The first character is exempt since its index may be 0, the starting value of previous.
        // Later indexes must rise strictly: 0, 3, 4 passes, while 0, 3, 3 stops the run.
        Fuzz::Require(i == 0 || styled[i].sourceIndex > previous, "characters keep the input's order");
        Fuzz::Require(styled[i].code == text[styled[i].sourceIndex],
                      "a character is the one at its position");
        previous = styled[i].sourceIndex;
    }
    // The results are dropped; these calls only show that the value parsers cope with the text.
    Engine::RichTextParser::ParseColor(text);
    Engine::RichTextParser::ParseMonoSpacing(text);
    return 0;
}
