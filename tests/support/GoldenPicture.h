#pragma once
// Compares a rendered frame with a stored picture, channel by channel within a
// tolerance, for every golden test:
//   Golden::ExpectMatches(*frame, "tests/engine/ui/golden", "text");
// With PLANETS_UPDATE_GOLDEN=1 it writes the picture instead (look at it
// before committing it). On a mismatch the frame is written next to the build
// as <name>.actual.png for inspection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace Golden {

inline testing::AssertionResult SameWithin(const Engine::Texture& actual, const Engine::Texture& expected,
                                           int tolerance) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        return testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                           << ", expected " << expected.Width() << "x" << expected.Height();
    }
    int differing = 0;
    size_t first = 0;
    auto a = actual.PixelView();
    auto e = expected.PixelView();
    for (size_t i = 0; i < a.size(); ++i) {
        int worst = std::max({std::abs(a[i].r - e[i].r), std::abs(a[i].g - e[i].g), std::abs(a[i].b - e[i].b),
                              std::abs(a[i].a - e[i].a)});
        if (worst > tolerance && differing++ == 0) first = i;
    }
    if (differing == 0) return testing::AssertionSuccess();
    const auto width = static_cast<size_t>(actual.Width());
    return testing::AssertionFailure()
           << differing << " pixels differ by more than " << tolerance << ", the first at (" << first % width
           << ", " << first / width << ") from the bottom-left";
}

// `folder` is relative to the source tree.
inline void ExpectMatches(const Engine::Texture& frame, const std::string& folder, const std::string& name,
                          int tolerance = 4) {
    const std::filesystem::path directory = std::filesystem::path(PLANETS_SOURCE_DIR) / folder;
    const std::filesystem::path golden = directory / (name + ".png");
    const char* update = std::getenv("PLANETS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(directory);
        ASSERT_TRUE(Engine::ImageCodec::EncodePngFile(frame, golden.string()));
        GTEST_SKIP() << "wrote " << golden.string();
    }
    auto expected = Engine::ImageCodec::DecodeFile(golden.string());
    ASSERT_TRUE(expected.Ok()) << golden.string() << ": " << expected.Error()
                               << " (run with PLANETS_UPDATE_GOLDEN=1 to write it)";
    testing::AssertionResult same = SameWithin(frame, *expected.Value(), tolerance);
    if (!same) {
        const std::filesystem::path actual =
            std::filesystem::path(PLANETS_BINARY_DIR) / (name + ".actual.png");
        static_cast<void>(Engine::ImageCodec::EncodePngFile(frame, actual.string()));  // for inspection only
        ADD_FAILURE() << same.message() << "; see " << actual.string();
    }
}

}  // namespace Golden
