/*
 * Checks how a font library turns a name and a pixel size into a shared font with its fallback
 * attached. Each test builds its own FontLibrary, so registrations and opened fonts do not carry
 * over from one test to the next. Where warnings are counted, a WarningRecorder is created before
 * the call that should warn. The faces are real files, so Andika and DejaVu must be installed at
 * the two paths below.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/core/Error.h"
#include "engine/text/FontLibrary.h"

namespace {

using namespace Engine;
using TextTests::WarningRecorder;

constexpr const char* ANDIKA = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontLibraryTest, TheDefaultIsAndikaFallingBackToDejaVuAtTheSameSize) {
    FontLibrary fonts;
    const Font* font = fonts.GetDefault(24);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FamilyName(), "Andika");
    EXPECT_EQ(font->PixelSize(), 24);
    ASSERT_NE(font->Fallback(), nullptr);
    EXPECT_EQ(font->Fallback()->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(font->Fallback()->PixelSize(), 24);
    // Pointer equality: the fallback is the same object that a lookup by name and size returns,
    // not a second copy of the face.
    EXPECT_EQ(font->Fallback(), fonts.Get("DejaVu Sans", 24));
}

TEST(FontLibraryTest, EachNameAndSizeIsOpenedOnceAndNamesIgnoreCase) {
    FontLibrary fonts;
    const Font* first = fonts.Get("Andika", 30);
    EXPECT_EQ(fonts.Get("andika", 30), first);
    EXPECT_EQ(fonts.Get("ANDIKA", 30), first);
    EXPECT_NE(fonts.Get("Andika", 31), first);
    EXPECT_EQ(fonts.OpenCount(), 4u);  // two sizes of Andika and of its fallback
}

TEST(FontLibraryTest, AnUnknownNameIsNullWithAWarning) {
    FontLibrary fonts;
    WarningRecorder recorder;
    EXPECT_EQ(fonts.Get("Comic", 20), nullptr);
    EXPECT_EQ(recorder.CountContaining("Comic"), 1u);
    EXPECT_FALSE(fonts.Has("Comic"));
    // A size of zero is a caller's error and throws, even for a known name; an unknown name only
    // gives null.
    EXPECT_THROW(fonts.Get("Andika", 0), ArgumentError);
}

TEST(FontLibraryTest, AFontWhoseFileIsMissingIsNullAndAMissingFallbackIsLeftOut) {
    FontLibrary fonts;
    fonts.Register("Broken", "/nonexistent/Broken.ttf");
    fonts.Register("Plain", ANDIKA, "Broken");
    WarningRecorder recorder;
    EXPECT_EQ(fonts.Get("Broken", 20), nullptr);
    const Font* plain = fonts.Get("Plain", 20);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Fallback(), nullptr);
    // At least one, not exactly one: the missing file is asked for by name and again as the
    // fallback of "Plain", and the test leaves open whether the second attempt warns too.
    EXPECT_GE(recorder.CountContaining("Broken.ttf"), 1u);
}

TEST(FontLibraryTest, CircularFallbacksEndWhereTheyWouldLoop) {
    FontLibrary fonts;
    fonts.Register("First", ANDIKA, "Second");
    fonts.Register("Second", DEJAVU, "First");
    WarningRecorder recorder;
    const Font* first = fonts.Get("First", 20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->Fallback(), nullptr);
    EXPECT_EQ(first->Fallback()->FamilyName(), "DejaVu Sans");
    // The chain is First, then Second, and stops there: Second's own fallback would be First
    // again, so that link is dropped with one warning instead of failing the lookup.
    EXPECT_EQ(first->Fallback()->Fallback(), nullptr);
    EXPECT_EQ(recorder.CountContaining("lead back"), 1u);
}

TEST(FontLibraryTest, RegisteringANameAgainPointsItAtTheNewFile) {
    FontLibrary fonts;
    // Opens the old face first, so that the later lookup would return it if registering did not
    // discard what was already open under this name and size.
    ASSERT_EQ(fonts.Get("Andika", 20)->FamilyName(), "Andika");
    fonts.Register("Andika", DEJAVU);
    const Font* replaced = fonts.Get("Andika", 20);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->FamilyName(), "DejaVu Sans");
    // The new registration names no fallback, and the one that the name had before is not
    // inherited.
    EXPECT_EQ(replaced->Fallback(), nullptr);
}

TEST(FontLibraryTest, AMissingCharacterIsReportedOnceAcrossSizes) {
    FontLibrary fonts;
    WarningRecorder recorder;
    fonts.GetDefault(20)->Resolve(U'\u4E2D');
    // Sizes 20 and 40 are separate fonts, so a single warning shows that they share the record of
    // what was reported.
    fonts.GetDefault(40)->Resolve(U'\u4E2D');
    EXPECT_EQ(recorder.CountContaining("U+4E2D"), 1u);
}

}  // namespace
