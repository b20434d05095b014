/*
 * Runs a ContentServer over a temporary folder holding one real bundle and fetches from it with
 * the engine's own HttpClient. The tests cover plain serving with request counts, faults set on
 * one path, and a redirect that the request does not allow. SetUp writes the bundle before it
 * starts the server, and Fetch drives a request to its end by polling. The bytes kept in _archive
 * are what the first test compares the body with and what the fault test describes its manifest
 * entry from.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileSystem.h"
#include "tools/server/ContentServer.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Engine::HttpRequest;
using Engine::HttpResult;

class ContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's tree.
        _root = fs::temp_directory_path() / ("content-server-" + std::to_string(::getpid()));
        fs::create_directories(_root / "AssetBundles/Linux/samples");
        Engine::BundleWriter writer;
        writer.AddText("greeting.txt", std::string(3000, 'h'));
        _archive = *writer.Finish();
        ASSERT_TRUE(
            Engine::FileSystem::WriteAllBytes(_root / "AssetBundles/Linux/samples/greeting.en", _archive));
        _server = std::make_unique<ContentServer>(_root);
        ASSERT_GT(_server->Port(), 0);
    }
    // The client goes before the server it talks to, and the tree goes last, once nothing serves
    // from it.
    void TearDown() override {
        _client.reset();
        _server.reset();
        fs::remove_all(_root);
    }
    // Polls in a loop because the request advances through Poll on this thread. After 20 seconds
    // the request comes back unfinished, and the caller's expectations have to catch that. A
    // stallSeconds of 0 leaves the request's own stall timeout as it is.
    std::shared_ptr<HttpRequest> Fetch(const std::string& path, double stallSeconds = 0) {
        auto request = HttpRequest::Get(_server->Url(path));
        if (stallSeconds > 0) request->SetStallTimeoutSeconds(stallSeconds);
        _client->Send(request);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            _client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request;
    }

    static constexpr const char* GREETING = "/AssetBundles/Linux/samples/greeting.en";
    fs::path _root;
    std::vector<uint8_t> _archive;
    std::unique_ptr<ContentServer> _server;
    std::unique_ptr<Engine::HttpClient> _client = std::make_unique<Engine::HttpClient>();
};

TEST_F(ContentServerTest, ServesTheTreeWhateverTheQueryAndCountsEachPath) {
    auto first = Fetch(std::string(GREETING) + "?v=1");
    ASSERT_TRUE(first->Succeeded()) << first->Error();
    EXPECT_EQ(first->ResponseBytes(), _archive);
    Fetch(GREETING);
    auto missing = Fetch("/AssetBundles/Linux/samples/nothing");
    EXPECT_EQ(missing->StatusCode(), 404);
    // A path that climbs out of the root must not succeed; which error comes back is left open.
    auto escape = Fetch("/../../etc/passwd");
    EXPECT_FALSE(escape->Succeeded());

    // The fetches with and without ?v=1 fall under the same path, hence 2. A 404 is counted too,
    // under the path that was asked for.
    EXPECT_EQ(_server->RequestCount(GREETING), 2);
    EXPECT_EQ(_server->RequestCount("/AssetBundles/Linux/samples/nothing"), 1);
    _server->ResetCounts();
    EXPECT_EQ(_server->TotalRequests(), 0);
}

// Each fault as a client sees it: the result, and whether the bytes that came
// could pass for the bundle.
TEST_F(ContentServerTest, FaultsPerPathBreakOnlyThatPath) {
    struct Case {
        ContentFault fault;
        HttpResult result;
        long status;
        const char* check;  // what checking the body against the manifest says; "" = intact
    };
    // A stalled or cut-off body still has status 200, and only the result shows the break. Empty,
    // Html, FlipByte and Oversize even end in Success, so it takes the check against the manifest
    // to tell them from the bundle.
    const std::vector<Case> cases = {
        {ContentFault::NotFound, HttpResult::HttpError, 404, nullptr},
        {ContentFault::ServerError, HttpResult::HttpError, 500, nullptr},
        {ContentFault::Stall, HttpResult::Timeout, 200, nullptr},
        {ContentFault::Truncate, HttpResult::ConnectionError, 200, nullptr},
        {ContentFault::Empty, HttpResult::Success, 200, "size 0 instead of"},
        {ContentFault::Html, HttpResult::Success, 200, "size"},
        {ContentFault::FlipByte, HttpResult::Success, 200, "CRC-32 mismatch"},
        {ContentFault::Oversize, HttpResult::Success, 200, "size"},
        {ContentFault::None, HttpResult::Success, 200, ""},
    };
    Engine::BundleManifestEntry entry =
        Engine::BundleManifestEntry::Describe("samples/greeting.en", _archive);
    for (const Case& test : cases) {
        _server->SetFault(GREETING, test.fault);
        // The short stall timeout ends the Stall case long before Fetch's own 20 second limit.
        auto request = Fetch(GREETING, 0.3);
        EXPECT_EQ(request->Result(), test.result) << static_cast<int>(test.fault) << ": " << request->Error();
        EXPECT_EQ(request->StatusCode(), test.status) << static_cast<int>(test.fault);
        if (test.check) {
            std::string why = Engine::BundleManifest::Check(entry, request->ResponseBytes());
            // Searching backwards from position 0 can match only at the start, so the message has
            // to begin with the expected words.
            EXPECT_EQ(why.rfind(test.check, 0), 0u) << static_cast<int>(test.fault) << ": " << why;
        }
    }
    // The fault is set again because the loop ended on None. A copy beside the faulty file is
    // still served, though it was made after the server started.
    _server->SetFault(GREETING, ContentFault::NotFound);
    fs::copy_file(_root / "AssetBundles/Linux/samples/greeting.en",
                  _root / "AssetBundles/Linux/samples/greeting.es");
    EXPECT_TRUE(Fetch("/AssetBundles/Linux/samples/greeting.es")->Succeeded());
    _server->ClearFaults();
    EXPECT_TRUE(Fetch(GREETING)->Succeeded());
}

// The request is built by hand because Fetch offers no way to set the redirect rule before
// sending. The error text is checked as well, since a cut-off body also ends in ConnectionError.
TEST_F(ContentServerTest, AnHttpRedirectIsRefusedByHttpsOnlyRequests) {
    _server->SetFault(GREETING, ContentFault::RedirectHttp);
    auto request = HttpRequest::Get(_server->Url(GREETING));
    request->SetRedirectRule(Engine::RedirectRule::HttpsOnly);
    _client->Send(request);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) _client->Poll();
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_NE(request->Error().find("Redirect refused"), std::string::npos) << request->Error();
}

}  // namespace
}  // namespace Tools
