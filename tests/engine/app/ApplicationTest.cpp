/*
 * Runs a whole headless application for a few frames and watches its HTTP client from outside. The
 * client exists only while Run is going, so each test sends its request from the onSetUp hook and
 * keeps a shared pointer to read the outcome afterwards. One request finishes within the frames;
 * the other is held open by a local server until the application has shut down.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/app/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        _folder = std::filesystem::temp_directory_path() / ("application-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder / "data");
        _scenePath = _folder / "start.json";
        ASSERT_TRUE(FileSystem::WriteAllText(_scenePath, R"({"format": 1, "root": {"name": "Start"}})"));
        _options.headless = true;
        _options.frames = 5;
        _options.sceneFile = _scenePath.string();
        _options.dataFolder = (_folder / "data").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(_folder);
        DataPaths::Reset();
    }
    std::filesystem::path _folder;
    std::filesystem::path _scenePath;
    CommandLineOptions _options;
};

TEST_F(ApplicationTest, TheHttpClientIsPolledEveryFrame) {
    Application application(_options);
    EXPECT_EQ(application.GetHttpClient(), nullptr);
    std::shared_ptr<HttpRequest> request;
    int64_t completedAtFrame = -1;
    application.onSetUp = [&](Application& app) {
        // A failed assertion here only leaves the hook, not the test, so the request is checked
        // again after Run.
        ASSERT_NE(app.GetHttpClient(), nullptr);
        request = HttpRequest::Get("file://" + _scenePath.string());
        request->SetOnComplete([&](HttpRequest&) { completedAtFrame = app.GetScene().FrameNumber(); });
        app.GetHttpClient()->Send(request);
    };
    EXPECT_EQ(application.Run(), 0);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->ResponseText(), R"({"format": 1, "root": {"name": "Start"}})");
    EXPECT_GE(completedAtFrame, 0);
    // Frames are numbered from 0, so with five frames the callback must come in frames 0 to 4.
    EXPECT_LT(completedAtFrame, _options.frames);
}

TEST_F(ApplicationTest, WhatIsStillRunningAtShutdownIsAborted) {
    httplib::Server server;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    server.Get("/never", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex);
        // Holds the reply back so the request is still open when the frames run out; the 20 second
        // limit keeps a failed test from hanging here.
        released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        response.set_content("late", "text/plain");
    });
    // Binding before the thread starts makes the port known by the time the request address is
    // built.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    std::shared_ptr<HttpRequest> request;
    bool called = false;
    {
        Application application(_options);
        application.onSetUp = [&](Application& app) {
            request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/never");
            request->SetOnComplete([&](HttpRequest&) { called = true; });
            app.GetHttpClient()->Send(request);
        };
        EXPECT_EQ(application.Run(), 0);
        EXPECT_EQ(application.GetHttpClient(), nullptr);
    }
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
    EXPECT_FALSE(called);

    {
        // The flag changes under the mutex, so the handler cannot miss the wake-up between testing
        // it and going to sleep.
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    // The handler is released first; otherwise stopping and joining could wait out its 20 seconds.
    server.stop();
    thread.join();
}

}  // namespace
}  // namespace Engine
