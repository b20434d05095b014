/*
 * Sets up a real service, client and server in one process and lets a test move them forward frame
 * by frame. The fixture writes the content, starts the server over it and points the settings
 * there; the test then makes a service and asks it for bundles. A load that is not answered at
 * once moves on only while frames run, which is what RunUntil and LoadBundle do. Log entries are
 * gathered as they appear, and a test searches or clears them. Changes to the settings or the
 * content belong before the service is made.
 */
#pragma once
// What the asset service tests share: a small built content tree in a temporary
// folder (a manifest and five bundles, one loose picture), the test content
// server over it, an HTTP client polled each frame, a scene whose host component
// runs the loading routines, and the warnings the service logged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/BundleTestSupport.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "framework/assets/AssetService.h"
#include "framework/core/Settings.h"
#include "framework/core/TickerController.h"
#include "tools/server/ContentServer.h"

namespace AssetServiceTests {

namespace fs = std::filesystem;
using namespace Framework::Assets;
using BundleTest::Archive;
using BundleTest::Bytes;
using BundleTest::Png;

class Host : public Engine::Component {
    ENGINE_TYPE(Host, Engine::Component)
};

constexpr const char* GALLERY = "samples/gallery";
// Written out, but equal to BundlePath(GALLERY) and to the place where ContentTree puts the file;
// the three have to change together.
constexpr const char* GALLERY_PATH = "/AssetBundles/Linux/samples/gallery";
// The manifest's file has the same name as the folder it lies in.
constexpr const char* MANIFEST_PATH = "/AssetBundles/Linux/Linux";

inline std::string BundlePath(const std::string& name) {
    return std::string("/AssetBundles/Linux/") + name;
}

// The content tree: bundles as the builder writes them, and their manifest.
struct ContentTree {
    explicit ContentTree(const fs::path& root) : root(root) {
        Add("shared/pictures", {{"pictures/star.png", Png(4, 4)}}, {});
        // The image refers to a sprite in shared/pictures, and the list at the end has to name
        // that bundle too, since the service learns from it what to load first.
        Add(GALLERY,
            {{"Gallery.prefab",
              Bytes(R"({"format": 1, "root": {"name": "Gallery", "components": [{"type": "Image",
                  "fields": {"_sprite": {"asset": "shared/pictures:pictures/star.png"}}}]}})")},
             {"thumb.png", Png(2, 2)}},
            {"shared/pictures"});
        // The greeting exists in two variants and the farewell in one, which gives the variant
        // tests a hit and a fallback.
        Add("samples/greeting.en", {{"greeting.txt", Bytes("Hello")}}, {});
        Add("samples/greeting.es", {{"greeting.txt", Bytes("Hola")}}, {});
        Add("samples/farewell.en", {{"farewell.txt", Bytes("Bye")}}, {});
        WriteManifest();
        // Loose pictures lie beside the AssetBundles folder and have no manifest entry.
        fs::create_directories(root / "pictures");
        EXPECT_TRUE(Engine::FileSystem::WriteAllBytes(root / "pictures/photo.png", Png(8, 4)));
    }
    // The entry is computed from the same bytes that are written, so file and manifest agree.
    // Calling it again with a known name overwrites the file; the served manifest follows only
    // after WriteManifest.
    void Add(const std::string& name, const BundleTest::Entries& entries,
             std::vector<std::string> dependencies) {
        std::vector<uint8_t> archive = Archive(entries);
        Engine::BundleManifestEntry entry = Engine::BundleManifestEntry::Describe(name, archive);
        entry.dependencies = std::move(dependencies);
        manifest.Add(entry);
        fs::path file = root / "AssetBundles/Linux" / name;
        fs::create_directories(file.parent_path());
        EXPECT_TRUE(Engine::FileSystem::WriteAllBytes(file, archive));
    }
    // The manifest is itself shipped as a bundle: an archive with a single JSON entry under the
    // name the engine looks for.
    void WriteManifest() {
        fs::path file = root / "AssetBundles/Linux/Linux";
        fs::create_directories(file.parent_path());
        EXPECT_TRUE(Engine::FileSystem::WriteAllBytes(
            file, Archive({{Engine::BundleManifest::ASSET_NAME, Bytes(manifest.ToJson())}})));
    }
    fs::path root;
    Engine::BundleManifest manifest;
};

class AssetServiceTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        // Templates name their components by type, so "Image" has to be known before a prefab is
        // read.
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
    }

    // Process id and test name keep the folders of parallel runs and of different tests apart.
    AssetServiceTest()
        : folder(fs::temp_directory_path() /
                 ("asset-service-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          tree(folder / "share"),
          server(folder / "share"),
          subscription(Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
              if (entry.kind == Engine::LogKind::Warning || entry.kind == Engine::LogKind::Error)
                  warnings.push_back(entry.text);
          })) {
        // The ticker is static, so entries left by an earlier test would otherwise run in this
        // one.
        Framework::TickerController::Clear();
        host = scene.CreateNode("Main")->AddComponent<Host>();
        settings._remoteAssetsUrl = server.Url("/");
        settings._allInStreamingAssets = false;
        settings._versionCode = 7;
    }
    ~AssetServiceTest() override {
        // The service goes first, while the client, the scene and the server it uses still exist;
        // the folder goes last, once nothing serves from it.
        service.reset();
        server.Stop();
        Framework::TickerController::Clear();
        std::error_code ignored;
        // The overload with an error code does not throw, as a destructor must not.
        fs::remove_all(folder, ignored);
    }

    // A service as start-up makes it, reading the settings now.
    AssetService& NewService() {
        // Replaces any earlier service but keeps the cache folder, so calling this twice in a test
        // acts as a restart on the same device.
        service = std::make_shared<AssetService>(settings, host);
        service->SetHttpClient(&client);
        // Package and server share one folder, so the content is the same from either and only the
        // request counts tell them apart.
        service->SetPackageFolder((folder / "share").string());
        service->SetDeviceCacheFolder(folder / "cache");
        service->SetStallSeconds(1.0);
        return *service;
    }
    AssetService& ServiceWithManifest() {
        AssetService& assets = NewService();
        bool loaded = false;
        assets.LoadManifest([&](bool ok) { loaded = ok; });
        RunUntil([&] { return assets.IsManifestLoaded(); });
        EXPECT_TRUE(loaded);
        return assets;
    }

    // Frames (client polled first, as the application does) until `done`, for at most 5 s.
    void RunUntil(const std::function<bool()>& done) {
        // The condition is tested before the first frame, so one that already holds costs none.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) Frame();
        EXPECT_TRUE(done()) << "timed out";
    }
    void Frame() {
        client.Poll();
        // The ticker is told 0.02 s while the frame really sleeps about 1 ms, so its time runs
        // ahead of the clock.
        Framework::TickerController::Tick(0.02f);
        scene.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loader once it finished (kept alive here: a failed one is in no cache).
    std::shared_ptr<IAssetLoader> LoadBundle(const std::string& name) {
        bool called = false;
        std::shared_ptr<IAssetLoader> loader =
            service->LoadAssetBundle(name, [&](IAssetLoader*) { called = true; });
        // If the callback already ran inside the call above, no frame is run here.
        RunUntil([&] { return called; });
        return loader;
    }
    bool Warned(const std::string& part) const {
        for (const std::string& text : warnings)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Warnings() const {
        std::string all;
        for (const std::string& text : warnings) all += text + "\n";
        return all;
    }

    fs::path folder;
    ContentTree tree;
    Tools::ContentServer server;
    Engine::HttpClient client;
    Engine::Scene scene;
    Host* host = nullptr;
    Framework::Settings settings;
    std::shared_ptr<AssetService> service;
    std::vector<std::string> warnings;
    // Declared after the warnings so that it is destroyed before them: the callback must not
    // append to a list that is gone.
    Engine::LogSubscription subscription;
};

}  // namespace AssetServiceTests
