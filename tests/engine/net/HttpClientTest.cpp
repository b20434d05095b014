/*
 * Drives HttpClient from end to end, mostly against a real local server that runs on its own
 * thread, and checks the result, status, error text, body and progress of the requests. A typical
 * test sends a request and then polls the client until the request is done, since answers and
 * completion callbacks arrive through Poll. Two gates let the server hold back an answer, which
 * makes timeouts, stalls, aborts and partial downloads repeatable. The tests for certificates,
 * file URLs and form encoding do without that server.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/NetTestSupport.h"

namespace Engine {
namespace {

using NetTest::PollUntil;

// Lets a handler on the server thread wait until the test lets it go on.
class Gate {
public:
    // A gate stays open once opened, so a handler that arrives later passes straight through.
    void Open() {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so that a waiter between its check and its sleep cannot miss the
        // change.
        _open = true;
        _changed.notify_all();
    }
    void Wait() {
        std::unique_lock lock(_mutex);
        // The predicate covers both spurious wake-ups and an Open that came first. After 20
        // seconds the handler goes on even with the gate shut, so a forgotten gate cannot block
        // the server for good.
        _changed.wait_for(lock, std::chrono::seconds(20), [&] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

// Compresses in one call, which works because the output buffer is sized from zlib's own upper
// bound for this stream.
std::string Gzip(const std::string& text) {
    z_stream stream{};
    // 15 is the largest window; adding 16 tells zlib to write a gzip header and trailer in place
    // of its own format.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from its upper bound down to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// 82890 bytes of lines that differ only in their number, so the compressed form is far smaller and
// the two sizes cannot be confused.
const std::string LONG_TEXT = [] {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + " of a long and repetitive answer\n";
    return text;
}();

// The size of each half that /halves sends, so the whole body is 100000 bytes.
constexpr size_t HALF_SIZE = 50000;

// A local server on 127.0.0.1 and a free port, serving a few fixed behaviours.
class LocalHttpServer {
public:
    LocalHttpServer() {
        // Sends back what the server received: the body as the body, the method and some headers
        // as X-Echo- headers. A test can thus check the request by looking at its response.
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Echo-Method", request.method);
            for (const char* name : {"Content-Type", "Authorization", "X-Custom", "Accept-Encoding"})
                response.set_header(std::string("X-Echo-") + name, request.get_header_value(name));
            response.set_content(request.body, "application/octet-stream");
        };
        _server.Get("/echo", echo);
        _server.Post("/echo", echo);
        _server.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // The status comes from the path, so /status/404 answers 404 with the body "status
            // 404".
            response.status = std::stoi(request.matches[1]);
            response.set_content("status " + std::string(request.matches[1]), "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Only the server's destructor opens this gate, so during a test /slow gives no
            // answer, short of the gate's own limit.
            _slowGate.Wait();
            response.set_content("late", "text/plain");
        });
        _server.Get(R"(/redirect/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // Counts down by one per hop: /redirect/3 leads through 2 and 1 to 0, three redirects
            // before "arrived".
            int left = std::stoi(request.matches[1]);
            if (left == 0) {
                response.set_content("arrived", "text/plain");
            } else {
                response.set_redirect("/redirect/" + std::to_string(left - 1));
            }
        });
        _server.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/loop");
        });
        _server.Get("/gzip", [](const httplib::Request&, httplib::Response& response) {
            // The body is compressed by hand and labelled here. The binary content type keeps the
            // server from compressing it again.
            response.set_header("Content-Encoding", "gzip");
            response.set_content(Gzip(LONG_TEXT), "application/octet-stream");
        });
        _server.Get("/bytes", [](const httplib::Request&, httplib::Response& response) {
            std::string bytes;
            // Each byte value once, including zero and the line ends, to show up any treatment as
            // text.
            for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
            response.set_content(bytes, "application/octet-stream");
        });
        _server.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                request.get_param_value("greeting") + "|" + request.get_param_value("symbols"),
                "application/octet-stream");
        });
        _server.Get("/halves", [this](const httplib::Request&, httplib::Response& response) {
            // The full length is announced up front, which gives the client a total to measure its
            // progress against.
            response.set_content_provider(2 * HALF_SIZE, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              // The first call has offset 0 and sends the 'a' half
                                              // at once. The second has offset 50000 and waits
                                              // here before sending the 'b' half.
                                              if (offset >= HALF_SIZE) _secondHalfGate.Wait();
                                              std::string half(HALF_SIZE, offset == 0 ? 'a' : 'b');
                                              return sink.write(half.data(), half.size());
                                          });
        });
        _server.Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
            // No length announced: only counting the bytes as they come can cap it.
            response.set_chunked_content_provider("application/octet-stream",
                                                  [](size_t offset, httplib::DataSink& sink) {
                                                      // Ten chunks of 1000 bytes make 10000 in all, the
                                                      // size that the cap test counts on.
                                                      if (offset >= 10000) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      std::string chunk(1000, 'c');
                                                      return sink.write(chunk.data(), chunk.size());
                                                  });
        });
        _server.Get("/drip", [](const httplib::Request&, httplib::Response& response) {
            // Not text, which the server would compress and so hold back until the end.
            response.set_chunked_content_provider(
                "application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                    // Eight single bytes 60 ms apart take about 480 ms: longer in total than the
                    // 0.3 s stall limit used with it, though each gap is far shorter.
                    if (offset >= 8) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(60));
                    return sink.write("d", 1);
                });
        });
        // Binding comes before the thread starts, so the port is known by the time a test asks for
        // a URL.
        _port = _server.bind_to_any_port("127.0.0.1");
        // Listening blocks, hence the thread. The constructor then waits until the server runs, so
        // that no test sends too early.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalHttpServer() {
        // The gates open first, because a handler still waiting at one would hold up the shutdown.
        // Stopping then makes the listening call return, and only after that can the join finish.
        _slowGate.Open();
        _secondHalfGate.Open();
        _server.stop();
        _thread.join();
    }

    // The path must bring its own leading slash.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    void ReleaseSecondHalf() { _secondHalfGate.Open(); }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    Gate _slowGate;
    Gate _secondHalfGate;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Sends the request and polls until it is done. A request that does not finish in time is
    // reported as a failure but still returned, since GoogleTest's ASSERT macros cannot be used in
    // a function that returns a value.
    std::shared_ptr<HttpRequest> Run(std::shared_ptr<HttpRequest> request) {
        _client.Send(request);
        EXPECT_TRUE(PollUntil([&] { _client.Poll(); }, [&] { return request->IsDone(); }));
        return request;
    }

    // Declared before the client, so the client goes first and aborts what is still running while
    // the server is alive.
    LocalHttpServer _server;
    HttpClient _client;
};

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    // The ë takes two bytes in UTF-8, so the upload count below has to be in bytes, not
    // characters.
    const std::string body = R"({"name":"Zoë","level":3})";
    auto request = HttpRequest::Post(_server.Url("/echo"), body, "application/json");
    request->SetHeader("Authorization", "Signature abc=");
    request->SetHeader("X-Custom", "first");
    request->SetHeader("x-custom", "second");  // replaces, whatever the case
    Run(request);

    EXPECT_EQ(request->Result(), HttpResult::Success) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseText(), body);
    // Asked for in lower case although the server sends X-Echo-Method: response headers are found
    // whatever the case.
    EXPECT_EQ(request->ResponseHeader("x-echo-method"), "POST");
    EXPECT_EQ(request->ResponseHeader("X-Echo-Content-Type"), "application/json");
    EXPECT_EQ(request->ResponseHeader("X-Echo-Authorization"), "Signature abc=");
    EXPECT_EQ(request->ResponseHeader("X-Echo-X-Custom"), "second");
    EXPECT_EQ(request->UploadedBytes(), body.size());
    EXPECT_EQ(request->UploadProgress(), 1.0f);
}

TEST_F(HttpClientTest, GetSendsHeadersWithoutBody) {
    auto request = HttpRequest::Get(_server.Url("/echo"));
    request->SetHeader("X-Custom", "value");
    Run(request);

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->ResponseHeader("X-Echo-Method"), "GET");
    EXPECT_EQ(request->ResponseHeader("X-Echo-X-Custom"), "value");
    EXPECT_EQ(request->ResponseText(), "");
    // The test sets no Accept-Encoding, so the client itself must have offered gzip.
    EXPECT_NE(request->ResponseHeader("X-Echo-Accept-Encoding").find("gzip"), std::string::npos);
}

TEST_F(HttpClientTest, BinaryBodiesTravelUnchanged) {
    // Zeros at the start, in the middle and at the end would cut the body short if it were handled
    // as a C string. 10 and 13 would show a conversion of line ends.
    std::vector<uint8_t> bytes = {0, 1, 2, 0, 255, 128, 10, 13, 0};
    auto upload = std::make_shared<HttpRequest>(HttpMethod::Post, _server.Url("/echo"));
    upload->SetBody(bytes);
    Run(upload);
    EXPECT_EQ(upload->ResponseBytes(), bytes);

    auto download = Run(HttpRequest::Get(_server.Url("/bytes")));
    ASSERT_EQ(download->ResponseBytes().size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(download->ResponseBytes()[static_cast<size_t>(i)], i);
}

TEST_F(HttpClientTest, FormFieldsArriveDecoded) {
    // The symbols have a meaning of their own in a form body. An unescaped & would end the field
    // early, and a bare + would arrive as a space.
    auto request =
        HttpRequest::PostForm(_server.Url("/form"), {{"greeting", "hello world"}, {"symbols", "a&b=c/+%ä"}});
    Run(request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->ResponseText(), "hello world|a&b=c/+%ä");
}

TEST(HttpRequestTest, EncodeFormEscapesEverythingButUnreservedCharacters) {
    // A space becomes +, & and = become %26 and %3D, and ü becomes its two UTF-8 bytes, %C3%BC. An
    // empty value keeps its name and the equals sign. The fields stay in the order given.
    EXPECT_EQ(HttpRequest::EncodeForm({{"a b", "x&y=z"}, {"ü", "~-_.09AZaz"}, {"empty", ""}}),
              "a+b=x%26y%3Dz&%C3%BC=~-_.09AZaz&empty=");
    // Nothing is sent here; the body and content type are ready as soon as the request is built.
    auto request = HttpRequest::PostForm("http://127.0.0.1/", {{"k", "v"}});
    EXPECT_EQ(request->Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request->Body(), "k=v");
}

class HttpErrorStatusTest : public HttpClientTest, public ::testing::WithParamInterface<int> {};

TEST_P(HttpErrorStatusTest, IsAnErrorWithStatusTextAndBody) {
    const int status = GetParam();
    auto request = Run(HttpRequest::Get(_server.Url("/status/" + std::to_string(status))));
    // The server did answer, so this is kept apart from a ConnectionError, and the status and body
    // stay readable.
    EXPECT_EQ(request->Result(), HttpResult::HttpError);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), status);
    EXPECT_NE(request->Error().find(std::to_string(status)), std::string::npos) << request->Error();
    EXPECT_EQ(request->ResponseText(), "status " + std::to_string(status));
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpErrorStatusTest, ::testing::Values(404, 500));

TEST_F(HttpClientTest, SlowAnswerTripsTheTimeout) {
    auto request = HttpRequest::Get(_server.Url("/slow"));
    // Limits the request as a whole. The gate behind /slow stays shut, so the limit is sure to be
    // reached.
    request->SetTimeoutSeconds(0.2);
    Run(request);
    EXPECT_EQ(request->Result(), HttpResult::Timeout);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    EXPECT_EQ(request->ResponseText(), "");
}

TEST_F(HttpClientTest, ClosedPortIsAConnectionError) {
    auto request = Run(HttpRequest::Get("http://127.0.0.1:" + std::to_string(NetTest::FreePort()) + "/"));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_NE(request->Error(), "");
    // No answer came, so there is no status and it stays 0.
    EXPECT_EQ(request->StatusCode(), 0);
}

TEST_F(HttpClientTest, FollowsRedirectsButNotForever) {
    auto arrived = Run(HttpRequest::Get(_server.Url("/redirect/3")));
    EXPECT_TRUE(arrived->Succeeded()) << arrived->Error();
    EXPECT_EQ(arrived->ResponseText(), "arrived");

    // This redirect leads back to itself, so only a limit on the number of hops can end it.
    // Reaching that limit counts as a ConnectionError.
    auto looping = Run(HttpRequest::Get(_server.Url("/loop")));
    EXPECT_EQ(looping->Result(), HttpResult::ConnectionError);
    EXPECT_NE(looping->Error(), "");
}

TEST_F(HttpClientTest, HttpsOnlyRequestsRefuseARedirectOntoHttp) {
    auto request = HttpRequest::Get(_server.Url("/redirect/1"));
    // The rule applies to where a redirect leads, not to the first URL, which is plain http here
    // and is still fetched. The hop to /redirect/0 is what gets refused, so "arrived" must not
    // appear in the response.
    request->SetRedirectRule(RedirectRule::HttpsOnly);
    Run(request);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_NE(request->Error().find("Redirect refused, not https"), std::string::npos) << request->Error();
    EXPECT_EQ(request->ResponseText(), "");
}

TEST_F(HttpClientTest, ABodyOverTheCapFailsAndKeepsNothing) {
    struct Case {
        const char* path;
        uint64_t cap;
        bool succeeds;
    };
    // The cap is inclusive: 256 bytes pass a cap of 256 and fail one of 255. A cap of 0 means no
    // limit. /chunked tries the same edge with no length announced, and /gzip adds a compressed
    // answer.
    const std::vector<Case> cases = {
        {"/bytes", 255, false},    {"/bytes", 256, true},     {"/bytes", 0, true},
        {"/chunked", 9999, false}, {"/chunked", 10000, true}, {"/gzip", 1000, false},
    };
    for (const Case& test : cases) {
        auto request = HttpRequest::Get(_server.Url(test.path));
        request->SetMaxResponseBytes(test.cap);
        Run(request);
        EXPECT_EQ(request->Succeeded(), test.succeeds)
            << test.path << " " << test.cap << ": " << request->Error();
        if (!test.succeeds) {
            EXPECT_EQ(request->Result(), HttpResult::ConnectionError) << test.path;
            EXPECT_EQ(request->Error(), "Response larger than " + std::to_string(test.cap) + " bytes");
            // What arrived before the cap was hit is thrown away, so a caller cannot take a
            // cut-off body for a whole one.
            EXPECT_TRUE(request->ResponseBytes().empty()) << test.path;
        }
    }
}

TEST_F(HttpClientTest, AnAnswerThatStopsMovingStallsButASlowOneDoesNot) {
    // The first half arrives, then nothing more, because this test leaves the gate shut. The stall
    // limit must fire in the middle of the body, and the half already received is dropped.
    auto stalled = HttpRequest::Get(_server.Url("/halves"));
    stalled->SetStallTimeoutSeconds(0.3);
    Run(stalled);
    EXPECT_EQ(stalled->Result(), HttpResult::Timeout);
    EXPECT_EQ(stalled->Error(), "Request stalled: nothing moved for 0.3 s");
    EXPECT_TRUE(stalled->ResponseBytes().empty());

    // The whole answer takes longer than 0.3 s, yet it succeeds, because each byte that arrives
    // starts the wait anew.
    auto dripping = HttpRequest::Get(_server.Url("/drip"));
    dripping->SetStallTimeoutSeconds(0.3);
    Run(dripping);
    EXPECT_TRUE(dripping->Succeeded()) << dripping->Error();
    EXPECT_EQ(dripping->ResponseText(), "dddddddd");
}

TEST_F(HttpClientTest, AServerThatNeverAnswersStalls) {
    // Here not even a header arrives, so the stall limit must also cover the wait for the first
    // byte. A stall shares the Timeout result with the overall limit and differs from it in the
    // error text.
    auto request = HttpRequest::Get(_server.Url("/slow"));
    request->SetStallTimeoutSeconds(0.2);
    Run(request);
    EXPECT_EQ(request->Result(), HttpResult::Timeout);
    EXPECT_NE(request->Error().find("stalled"), std::string::npos) << request->Error();
}

TEST_F(HttpClientTest, GzipAnswerIsDecoded) {
    auto request = Run(HttpRequest::Get(_server.Url("/gzip")));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->ResponseText(), LONG_TEXT);
    EXPECT_LT(request->DownloadedBytes(), LONG_TEXT.size());  // counted as they travelled
}

TEST_F(HttpClientTest, ProgressReportsAPartialDownloadThenCompletes) {
    auto request = _client.Send(HttpRequest::Get(_server.Url("/halves")));
    EXPECT_EQ(request->DownloadProgress(), 0.0f);
    // The second half cannot come before the gate opens, so the state after this wait is stable
    // and the exact checks below hold: 50000 of 100000 bytes is 0.5.
    ASSERT_TRUE(PollUntil([&] { _client.Poll(); }, [&] { return request->DownloadedBytes() >= HALF_SIZE; }));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->DownloadedBytes(), HALF_SIZE);
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 0.5f);

    _server.ReleaseSecondHalf();
    ASSERT_TRUE(PollUntil([&] { _client.Poll(); }, [&] { return request->IsDone(); }));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->DownloadedBytes(), 2 * HALF_SIZE);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(request->ResponseText(), std::string(HALF_SIZE, 'a') + std::string(HALF_SIZE, 'b'));
}

TEST_F(HttpClientTest, CompletionCallbackRunsOnceFromPoll) {
    int calls = 0;
    bool doneInCallback = false;
    auto request = HttpRequest::Get(_server.Url("/echo"));
    request->SetOnComplete([&](HttpRequest& finished) {
        ++calls;
        doneInCallback = finished.IsDone();
    });
    _client.Send(request);
    // Sending alone must not run the callback, so a caller can finish its own setup after Send.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(PollUntil([&] { _client.Poll(); }, [&] { return request->IsDone(); }));
    // Further polls would show up a callback that runs again for a finished request.
    for (int i = 0; i < 5; ++i) _client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(doneInCallback);
    // The client has let go of the request by now, without being told to.
    EXPECT_EQ(_client.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, ThrowingCallbackDoesNotStopTheOthers) {
    // A scheme the client does not support fails without any server, so both requests finish in
    // the same Poll.
    auto first = HttpRequest::Get("nope://first");
    auto second = HttpRequest::Get("nope://second");
    bool secondCalled = false;
    first->SetOnComplete([](HttpRequest&) { throw std::runtime_error("callback fault"); });
    second->SetOnComplete([&](HttpRequest&) { secondCalled = true; });
    _client.Send(first);
    _client.Send(second);
    // The exception from the first callback must neither leave Poll nor keep the second callback
    // from running.
    EXPECT_NO_THROW(_client.Poll());
    EXPECT_TRUE(secondCalled);
}

TEST_F(HttpClientTest, UnsupportedSchemeFailsFromPoll) {
    bool called = false;
    auto request = HttpRequest::Get("gopher://127.0.0.1/");
    request->SetOnComplete([&](HttpRequest&) { called = true; });
    _client.Send(request);
    // Although the URL can be refused at once, the failure waits for Poll. Callers thus get every
    // outcome tested here in the same way and not from inside Send.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(called);
    _client.Poll();
    EXPECT_TRUE(called);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_NE(request->Error().find("gopher://"), std::string::npos);
}

TEST_F(HttpClientTest, AbortFinishesAtOnceWithoutCallback) {
    bool called = false;
    auto request = HttpRequest::Get(_server.Url("/slow"));
    request->SetOnComplete([&](HttpRequest&) { called = true; });
    _client.Send(request);
    // A few polls get the request under way, so that the abort meets a running transfer and not
    // one that is merely queued.
    for (int i = 0; i < 10; ++i) _client.Poll();
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
    EXPECT_NE(request->Error(), "");
    // The request leaves the client within Abort itself, with no Poll in between.
    EXPECT_EQ(_client.ActiveCount(), 0u);
    // These polls give a late callback the chance to show itself; aborting must not trigger one.
    for (int i = 0; i < 5; ++i) _client.Poll();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsRunning) {
    auto client = std::make_unique<HttpClient>();
    auto request = client->Send(HttpRequest::Get(_server.Url("/slow")));
    client->Poll();
    // The test still shares ownership of the request, so it can be examined after the client is
    // destroyed. It must be finished by then, or someone waiting on it would wait for ever.
    client.reset();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
    request->Abort();  // harmless once the client is gone
}

TEST(HttpsTest, UntrustedCertificateIsAConnectionError) {
    NetTest::TempFolder folder;
    // The certificate is made for the address that the client asks for, so the refusal comes from
    // its being self-signed and not from a wrong name.
    ASSERT_TRUE(NetTest::WriteSelfSignedCertificate(folder.Path(), "IP:127.0.0.1"));
    httplib::SSLServer server((folder.Path() / "cert.pem").c_str(), (folder.Path() / "key.pem").c_str());
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hi", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    HttpClient client;
    auto request = client.Send(HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/"));
    // Deliberately not an ASSERT: leaving the test early would skip the stop and join below, and
    // destroying a thread that is still joinable ends the whole program.
    EXPECT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    EXPECT_EQ(request->ResponseText(), "");
    server.stop();
    thread.join();
}

class HttpFileTest : public ::testing::Test {
protected:
    // Declared before the client, so the folder outlasts any transfer that still reads from it.
    NetTest::TempFolder _folder;
    HttpClient _client;
};

TEST_F(HttpFileTest, FileUrlReadsTheFileWithStatus200) {
    // The length is given because the text holds a zero byte, where a plain C string would end: 6
    // + 1 + 5 + 1 = 13.
    const std::string content("bundle\0bytes\n", 13);
    auto path = _folder.Path() / "data.bin";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the request is sent.
    std::ofstream(path, std::ios::binary) << content;
    auto request = _client.Send(HttpRequest::Get("file://" + path.string()));
    ASSERT_TRUE(PollUntil([&] { _client.Poll(); }, [&] { return request->IsDone(); }));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    // A file has no status of its own; a successful read reports 200, so callers can treat it like
    // a web answer.
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->ResponseText(), content);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(HttpFileTest, MissingFileIsAnError) {
    auto request = _client.Send(HttpRequest::Get("file://" + (_folder.Path() / "missing.bin").string()));
    ASSERT_TRUE(PollUntil([&] { _client.Poll(); }, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_NE(request->Error(), "");
    // Just the success status is ruled out, since the result above already tells the failure.
    EXPECT_NE(request->StatusCode(), 200);
}

TEST_F(HttpFileTest, PostToAFileUrlIsRefusedAndWritesNothing) {
    auto path = _folder.Path() / "target.txt";
    auto request = _client.Send(HttpRequest::Post("file://" + path.string(), "overwrite", "text/plain"));
    ASSERT_TRUE(PollUntil([&] { _client.Poll(); }, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    // The file did not exist before, so its absence shows that the refusal came before anything
    // was opened for writing.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace Engine
