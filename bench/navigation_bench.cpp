// Speed goal of the game's start: from a cold headless start of the
// application (screen, sound, services, the bundle manifest, the lobby's
// bundle and its pictures) to the end of the first frame that draws the
// lobby's planets, ≤ 250 ms. Each run starts on a fresh data folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/assets/IAssetService.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "framework/core/TickerController.h"
#include "game/navigation/NavigationService.h"
#include "game/services/GameTypes.h"
#include "game/worlds/PlanetsService.h"
#include "game/worlds/PlanetsVM.h"

namespace {

// A page is drawn with its planet once its picture has arrived; the pages are
// below the lobby's catalogue view.
bool PlanetsShown(const Engine::Scene& scene) {
    for (const Game::Worlds::PlanetsVM* lobby : scene.FindAll<Game::Worlds::PlanetsVM>()) {
        Engine::Node* pages = lobby->GetNode()->Find("Screen/Worlds/Content");
        if (!pages || !pages->ActiveInHierarchy()) continue;
        for (const auto& page : pages->Children()) {
            if (!page->ActiveSelf()) continue;
            Engine::Node* planet = page->Find("Planet Button/Planet");
            auto* image = planet ? planet->GetComponent<Engine::Image>() : nullptr;
            if (image && image->Enabled() && image->GetSprite()) return true;
        }
    }
    return false;
}

// Runs the application until the end of the first frame with the planets;
// returns that frame's number (the run fails after `limit` frames without).
int64_t RunToLobby(const std::filesystem::path& data, int64_t limit) {
    Engine::CommandLineOptions options;
    options.headless = true;
    options.fixedDeltaTime = 1.0 / 60.0;
    options.frames = limit;
    options.dataFolder = data.string();
    Engine::Application application(options);
    int64_t frames = 0;
    int64_t shownAt = -1;
    application.onSetUp = [&](Engine::Application& app) {
        Framework::RegisterFrameworkTypes();
        Game::RegisterGameTypes();
        app.GetScene().AddSystem(Engine::FramePhase::FrameEnd, [&] {
            ++frames;
            if (shownAt < 0 && PlanetsShown(app.GetScene())) {
                shownAt = frames;
                app.Quit();
            }
        });
    };
    if (application.Run() != 0) throw std::runtime_error("the start failed");
    if (shownAt < 0) throw std::runtime_error("no planets after " + std::to_string(limit) + " frames");
    return shownAt;
}

void BM_ColdStartToLobby(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::Log::SetStderrEnabled(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "planets-navigation-bench";
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        // What one run left with the process-wide ticker and locator goes, as
        // it would with the process: every run starts cold.
        Framework::TickerController::Clear();
        Framework::Locator::Reset<Framework::Assets::IAssetService>();
        Framework::Locator::Reset<Framework::Audio::IAudioService>();
        Framework::Locator::Reset<Game::Navigation::NavigationService>();
        Framework::Locator::Reset<Game::Worlds::PlanetsService>();
        state.ResumeTiming();
        frames = RunToLobby(data, 600);
    }
    std::filesystem::remove_all(data);
    Engine::Log::SetStderrEnabled(true);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_ColdStartToLobby)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
