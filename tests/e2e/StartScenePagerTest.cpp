// The start scene's pager turns a page every two seconds: its reporter logs
// each new page, and a fixed frame step makes the run repeatable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace {

using E2E::RunProcess;

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
const std::string PAGE_LINE = "[Sample] Start/Interface/Panel/Pager reads _page = ";

TEST(StartScenePagerTest, HeadlessAtAFixedStepThePagerLogsPagesOneTwoAndThreeInOrder) {
    std::string data = E2E::MakeTempFolder();
    auto result = RunProcess(
        {PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.0166667", "--frames", "400", "--data", data},
        NO_DISPLAY);
    std::filesystem::remove_all(data);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    std::vector<int> pages;
    for (size_t at = result.output.find(PAGE_LINE); at != std::string::npos;
         at = result.output.find(PAGE_LINE, at + 1)) {
        pages.push_back(std::stoi(result.output.substr(at + PAGE_LINE.size())));
    }
    // Page 0 when the pager starts, then one page per beat of its metronome.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3})) << result.output;
}

}  // namespace
