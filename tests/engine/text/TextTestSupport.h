#pragma once
// Shared pieces of the text tests: the default fonts at one size, a generator
// over a fresh atlas, and a recorder of warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/Utf8.h"

namespace TextTests {

class WarningRecorder {
public:
    WarningRecorder()
        : _subscription(Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
              if (entry.kind == Engine::LogKind::Warning) _warnings.push_back(entry.text);
          })) {}
    const std::vector<std::string>& Warnings() const { return _warnings; }
    size_t CountContaining(const std::string& part) const {
        return static_cast<size_t>(
            std::count_if(_warnings.begin(), _warnings.end(),
                          [&](const std::string& text) { return text.find(part) != std::string::npos; }));
    }

private:
    std::vector<std::string> _warnings;
    Engine::LogSubscription _subscription;
};

inline constexpr int PIXEL_SIZE = 32;

// Lays out with Andika at 32 px drawn at 32 units, so one unit is one pixel.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        font = fonts.GetDefault(PIXEL_SIZE);
        ASSERT_NE(font, nullptr) << "the default font must be installed";
        fallback = font->Fallback();
        ASSERT_NE(fallback, nullptr) << "the default font must have its fallback";
        settings.font = font;
        settings.fontSize = PIXEL_SIZE;
        settings.rect = Engine::Rect(0, 0, 1000, 500);
    }

    Engine::TextLayout Generate(const std::string& text) { return generator.Generate(text, settings); }

    // Width of `text` on one line, unwrapped.
    float NaturalWidth(const std::string& text) {
        Engine::TextSettings unwrapped = settings;
        unwrapped.wrapping = Engine::TextWrapping::NoWrap;
        return generator.Generate(text, unwrapped).preferredWidth;
    }

    // The characters of each line as UTF-8.
    static std::vector<std::string> LineTexts(const Engine::TextLayout& layout) {
        std::vector<std::string> texts;
        for (const Engine::TextLine& line : layout.lines) {
            std::string text;
            for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
                Engine::Utf8::Append(text, layout.characters[i].code);
            }
            texts.push_back(text);
        }
        return texts;
    }

    Engine::FontLibrary fonts;
    Engine::GlyphAtlas atlas;
    Engine::TextGenerator generator{atlas};
    Engine::TextSettings settings;
    const Engine::Font* font = nullptr;
    const Engine::Font* fallback = nullptr;
};

}  // namespace TextTests
