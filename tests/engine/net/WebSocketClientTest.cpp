#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/net/NetTestSupport.h"
#include "engine/net/WebSocketClient.h"

namespace Engine {
namespace {

using NetTest::PollUntil;

// Echoes text messages and acts on a few commands; prints its port once listening, then
// one line per text message received and one for the close frame the client sent.
constexpr const char* SERVER_SCRIPT = R"PY(
import asyncio
import ssl
import sys
import websockets

tls = None
if len(sys.argv) == 3:
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(sys.argv[1], sys.argv[2])

async def handler(ws, path=None):
    try:
        async for message in ws:
            if isinstance(message, bytes):
                continue
            print("got " + message[:40], flush=True)
            if message.startswith("close:"):
                await ws.close(code=int(message[6:]), reason="server says bye")
                return
            if message == "binary":
                await ws.send(b"\x00\x01binary")
                await ws.send("after binary")
            elif message.startswith("fragments:"):
                count = int(message[10:])
                await ws.send([chr(ord("a") + i) * 3000 for i in range(count)])
            else:
                await ws.send(message)
    except websockets.ConnectionClosed:
        pass
    finally:
        if ws.close_rcvd is not None:
            print("peer close %d '%s'" % (ws.close_rcvd.code, ws.close_rcvd.reason), flush=True)

async def main():
    async with websockets.serve(handler, "127.0.0.1", 0, max_size=None, ssl=tls) as server:
        print(server.sockets[0].getsockname()[1], flush=True)
        await asyncio.Future()

asyncio.run(main())
)PY";

// With `subjectAltName` (e.g. "IP:127.0.0.1") the server speaks TLS with a self-signed
// certificate for those names.
class WebSocketServer {
public:
    // Blocks until the script prints its port. If the child ends without printing a line, or says
    // nothing for 20 seconds, the port is 0, and the tests check for that before they connect.
    explicit WebSocketServer(const std::string& subjectAltName = {})
        : _secure(!subjectAltName.empty()), _process(Start(_folder, subjectAltName)) {
        auto line = _process.ReadLine();
        _port = line ? std::stoi(*line) : 0;
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const {
        return (_secure ? "wss://127.0.0.1:" : "ws://127.0.0.1:") + std::to_string(_port) + path;
    }
    std::string CertificatePath() const { return (_folder.Path() / "cert.pem").string(); }

    // The next line that starts with `prefix`, skipping the others.
    std::string NextLine(const std::string& prefix) {
        // Skipped lines are consumed, so a test has to ask for lines in the order the server
        // prints them: "got" before "peer close". The 20 second limit applies to each line, not to
        // the whole search.
        while (auto line = _process.ReadLine()) {
            if (line->rfind(prefix, 0) == 0) return *line;
        }
        // This text can't equal an expected line, so the caller's comparison fails and shows which
        // prefix was missing.
        return "<no line starting with '" + prefix + "'>";
    }

private:
    static std::vector<std::string> Start(const NetTest::TempFolder& folder,
                                          const std::string& subjectAltName) {
        auto script = folder.Path() / "echo_server.py";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the interpreter opens it.
        std::ofstream(script) << SERVER_SCRIPT;
        if (subjectAltName.empty()) return {"/usr/bin/python3", script.string()};
        // /bin/false exits without output, so a failed certificate shows up as port 0, like a
        // script that did not start.
        if (!NetTest::WriteSelfSignedCertificate(folder.Path(), subjectAltName)) return {"/bin/false"};
        return {"/usr/bin/python3", script.string(), (folder.Path() / "cert.pem").string(),
                (folder.Path() / "key.pem").string()};
    }

    // Declared before _process because Start() writes into the folder while _process is being
    // initialised. Members are destroyed in reverse order, so the child is stopped before its
    // script and certificate are removed.
    NetTest::TempFolder _folder;
    bool _secure;
    NetTest::ChildProcess _process;
    int _port = 0;
};

// Records every callback of a client, in order.
struct Recorder {
    // The callbacks capture `this`, so the recorder has to stay at the same address for as long as
    // the client can call them.
    explicit Recorder(WebSocketClient& client) {
        client.SetOnOpen([this] { events.push_back("open"); });
        client.SetOnMessage([this](const std::string& text) {
            events.push_back("message");
            messages.push_back(text);
        });
        client.SetOnClose([this] { events.push_back("close"); });
        client.SetOnError([this](const std::string& text) {
            events.push_back("error");
            errors.push_back(text);
        });
    }
    size_t Count(const std::string& kind) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), kind));
    }

    std::vector<std::string> events;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
};

class WebSocketClientTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test of this fixture
    // runs against port 0.
    void SetUp() override { ASSERT_GT(_server.Port(), 0) << "the python websockets server did not start"; }

    bool PollUntil(const std::function<bool()>& done) {
        return NetTest::PollUntil([&] { _client.Poll(); }, done);
    }
    void ConnectAndWaitOpen() {
        ASSERT_TRUE(_client.ConnectAsync(_server.Url()));
        // Waits for any state but Connecting, so a failed connection ends the loop at once and the
        // next check prints its errors, instead of polling until the 20 second limit.
        ASSERT_TRUE(PollUntil([&] { return _client.State() != WebSocketState::Connecting; }));
        ASSERT_EQ(_client.State(), WebSocketState::Open) << ::testing::PrintToString(_recorder.errors);
    }

    WebSocketServer _server;
    WebSocketClient _client;
    Recorder _recorder{_client};
};

TEST_F(WebSocketClientTest, ConnectOpensAfterTheHandshake) {
    EXPECT_EQ(_client.State(), WebSocketState::None);
    ASSERT_TRUE(_client.ConnectAsync(_server.Url("/room?id=7")));
    EXPECT_STREQ(_client.StateName(), "Connecting");
    EXPECT_TRUE(_recorder.events.empty());  // callbacks wait for Poll()
    ASSERT_TRUE(PollUntil([&] { return _client.State() == WebSocketState::Open; }));
    EXPECT_STREQ(_client.StateName(), "Open");
    EXPECT_EQ(_recorder.events, std::vector<std::string>{"open"});
}

TEST_F(WebSocketClientTest, EchoesSeveralMessagesInOrder) {
    ConnectAndWaitOpen();
    const std::vector<std::string> sent = {"one", "two", "", "four with ünïcode", "five"};
    for (const auto& message : sent) EXPECT_TRUE(_client.SendText(message));
    ASSERT_TRUE(PollUntil([&] { return _recorder.messages.size() >= sent.size(); }));
    EXPECT_EQ(_recorder.messages, sent);
    EXPECT_EQ(_recorder.Count("error"), 0u);
}

TEST_F(WebSocketClientTest, MessagesLargerThanTheReceiveBufferArriveWhole) {
    ConnectAndWaitOpen();
    std::string large;
    // Running numbers make the stretches of text differ, so a lost, repeated or swapped chunk
    // changes the result. A run of one letter would hide a swap.
    for (int i = 0; large.size() < 3 * WebSocketClient::RECEIVE_BUFFER_SIZE + 17; ++i)
        large += std::to_string(i) + ",";
    _client.SendText(large);
    _client.SendText("fragments:4");  // one message sent as four frames of 3000 bytes
    ASSERT_TRUE(PollUntil([&] { return _recorder.messages.size() >= 2; }));
    ASSERT_EQ(_recorder.messages.size(), 2u);
    EXPECT_EQ(_recorder.messages[0], large);
    EXPECT_EQ(_recorder.messages[1], std::string(3000, 'a') + std::string(3000, 'b') +
                                         std::string(3000, 'c') + std::string(3000, 'd'));
}

TEST_F(WebSocketClientTest, BinaryMessagesAreIgnored) {
    ConnectAndWaitOpen();
    _client.SendText("binary");
    // The text sent after the binary message is the marker: WebSocket messages arrive in order, so
    // once it is here the binary one has been handled, and a list with one entry shows that it was
    // dropped.
    ASSERT_TRUE(PollUntil([&] { return !_recorder.messages.empty(); }));
    EXPECT_EQ(_recorder.messages, std::vector<std::string>{"after binary"});
    EXPECT_EQ(_client.State(), WebSocketState::Open);
}

class ServerCloseTest : public WebSocketClientTest, public ::testing::WithParamInterface<int> {};

// For 4000 the client sends "close:4000", the script closes with int("4000"), and CloseCode() must
// give 4000 while the server must get back 1000 with an empty reason. The event list is compared
// whole, so an unusual code must not add an error.
TEST_P(ServerCloseTest, IsAnsweredWithNormalClosureAndEmptyReason) {
    ConnectAndWaitOpen();
    _client.SendText("close:" + std::to_string(GetParam()));
    ASSERT_TRUE(PollUntil([&] { return _client.State() == WebSocketState::Closed; }));
    EXPECT_EQ(_client.CloseCode(), GetParam());
    EXPECT_EQ(_recorder.events, (std::vector<std::string>{"open", "close"}))
        << ::testing::PrintToString(_recorder.errors);
    EXPECT_EQ(_server.NextLine("peer close"), "peer close 1000 ''");
}

// 1000 is also the code of the expected answer, so it can't tell a fixed answer from an echoed
// one; 1001 and 4000 can.
INSTANTIATE_TEST_SUITE_P(Codes, ServerCloseTest, ::testing::Values(1000, 1001, 4000));

TEST_F(WebSocketClientTest, ClientCloseSendsQueuedMessagesThenNormalClosure) {
    ConnectAndWaitOpen();
    _client.SendText("first");
    _client.SendText("second");
    // No Poll() runs between the sends and this call, so closing must not discard messages that
    // are still waiting. The server's "got" lines below prove that both went out ahead of the
    // close frame.
    _client.CloseAsync();
    EXPECT_EQ(_client.State(), WebSocketState::Closing);
    EXPECT_FALSE(_client.SendText("too late"));
    ASSERT_TRUE(PollUntil([&] { return _client.State() == WebSocketState::Closed; }));
    EXPECT_EQ(_recorder.Count("close"), 1u);
    EXPECT_EQ(_server.NextLine("got"), "got first");
    EXPECT_EQ(_server.NextLine("got"), "got second");
    EXPECT_EQ(_server.NextLine("peer close"), "peer close 1000 ''");
    // The client is already Closed, so further frames must not report the close a second time.
    for (int i = 0; i < 5; ++i) _client.Poll();
    EXPECT_EQ(_recorder.Count("close"), 1u);
}

TEST_F(WebSocketClientTest, ConnectRefusedReportsAnErrorAndEndsClosed) {
    // FreePort() closes its socket before returning, so nothing accepts the connection.
    // ConnectAsync() still returns true, because the refusal only comes to light while polling. No
    // "close" event is expected for a connection that never opened.
    ASSERT_TRUE(_client.ConnectAsync("ws://127.0.0.1:" + std::to_string(NetTest::FreePort()) + "/"));
    ASSERT_TRUE(PollUntil([&] { return _client.State() == WebSocketState::Closed; }));
    EXPECT_EQ(_recorder.events, std::vector<std::string>{"error"});
    EXPECT_NE(_recorder.errors[0].find("refused"), std::string::npos) << _recorder.errors[0];
}

TEST_F(WebSocketClientTest, InvalidCallsAreRefusedThroughTheErrorCallback) {
    EXPECT_FALSE(_client.SendText("not connected"));
    EXPECT_FALSE(_client.ConnectAsync("http://127.0.0.1/"));
    EXPECT_EQ(_client.State(), WebSocketState::Closed);
    ConnectAndWaitOpen();
    EXPECT_FALSE(_client.ConnectAsync(_server.Url()));
    _client.Poll();
    // The three errors are the send before connecting, the http URL and the second connect on an
    // open connection. None of them may spoil the client: it connects after the first two and
    // stays open after the third.
    EXPECT_EQ(_recorder.Count("error"), 3u);
    EXPECT_EQ(_client.State(), WebSocketState::Open);
}

TEST_F(WebSocketClientTest, ReconnectsAfterAClose) {
    ConnectAndWaitOpen();
    _client.CloseAsync();
    ASSERT_TRUE(PollUntil([&] { return _client.State() == WebSocketState::Closed; }));
    ConnectAndWaitOpen();
    _client.SendText("again");
    ASSERT_TRUE(PollUntil([&] { return !_recorder.messages.empty(); }));
    EXPECT_EQ(_recorder.messages, std::vector<std::string>{"again"});
    // The recorder is not cleared between the connections, so this list spans both and ends with
    // the echo on the second one.
    EXPECT_EQ(_recorder.events, (std::vector<std::string>{"open", "close", "open", "message"}));
}

TEST_F(WebSocketClientTest, CloseWhileConnectingGivesUpQuietly) {
    ASSERT_TRUE(_client.ConnectAsync(_server.Url()));
    // With no Poll() since ConnectAsync(), the state must go straight to Closed, not through
    // Closing. The 20 frames that follow give the abandoned attempt a chance to report something,
    // which it must not do.
    _client.CloseAsync();
    EXPECT_EQ(_client.State(), WebSocketState::Closed);
    for (int i = 0; i < 20; ++i) _client.Poll();
    EXPECT_TRUE(_recorder.events.empty()) << ::testing::PrintToString(_recorder.events);
}

TEST_F(WebSocketClientTest, CallbackExceptionsDoNotEscapePoll) {
    _client.SetOnOpen([] { throw std::runtime_error("open handler fault"); });
    ASSERT_TRUE(_client.ConnectAsync(_server.Url()));
    // Uses the shared helper directly so that each Poll() can be checked for exceptions. The state
    // must reach Open although the open handler throws, and the echo afterwards shows that later
    // callbacks still run.
    EXPECT_TRUE(NetTest::PollUntil([&] { EXPECT_NO_THROW(_client.Poll()); },
                                   [&] { return _client.State() == WebSocketState::Open; }));
    _client.SendText("still works");
    ASSERT_TRUE(PollUntil([&] { return !_recorder.messages.empty(); }));
    EXPECT_EQ(_recorder.messages, std::vector<std::string>{"still works"});
}

TEST(WebSocketClientLifetimeTest, ACallbackMayDestroyTheClient) {
    WebSocketServer server;
    ASSERT_GT(server.Port(), 0);
    auto client = std::make_unique<WebSocketClient>();
    int messages = 0;
    client->SetOnOpen([&] {
        client->SendText("a");
        client->SendText("b");
    });
    client->SetOnMessage([&](const std::string&) {
        ++messages;
        // reset() empties the pointer before it deletes the client, here from inside that client's
        // own Poll(). This lambda may be destroyed along with it, so the count is raised first and
        // no capture is touched afterwards.
        client.reset();
    });
    client->ConnectAsync(server.Url());
    EXPECT_TRUE(NetTest::PollUntil(
        [&] {
            if (client) client->Poll();
        },
        [&] { return client == nullptr; }));
    // The server echoes both "a" and "b", so a count of 1 means that no message is delivered once
    // the client is gone.
    EXPECT_EQ(messages, 1);
}

// Sets an environment variable for the scope of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { ::unsetenv(_name); }

private:
    // Kept as a bare pointer, so the name must outlive the object; the tests pass string literals.
    const char* _name;
};

// The TLS context reads SSL_CERT_FILE when a client makes its first wss:// connection, which
// lets a test trust its own certificate without touching the system's.
TEST(WebSocketTlsTest, WssEchoesThroughATrustedServer) {
    WebSocketServer server("IP:127.0.0.1");
    ASSERT_GT(server.Port(), 0);
    ScopedEnvironment trust("SSL_CERT_FILE", server.CertificatePath());
    WebSocketClient client;
    Recorder recorder(client);
    ASSERT_TRUE(client.ConnectAsync(server.Url()));
    auto poll = [&] { client.Poll(); };
    ASSERT_TRUE(NetTest::PollUntil(poll, [&] { return client.State() != WebSocketState::Connecting; }));
    ASSERT_EQ(client.State(), WebSocketState::Open) << ::testing::PrintToString(recorder.errors);
    client.SendText("secret");
    ASSERT_TRUE(NetTest::PollUntil(poll, [&] { return !recorder.messages.empty(); }));
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"secret"});
    client.CloseAsync();
    ASSERT_TRUE(NetTest::PollUntil(poll, [&] { return client.State() == WebSocketState::Closed; }));
    EXPECT_EQ(server.NextLine("peer close"), "peer close 1000 ''");
}

// A certificate the client must turn down. `name` becomes the last part of the test's name, so
// GoogleTest needs it unique and free of spaces and punctuation; `trusted` decides whether
// SSL_CERT_FILE points to the certificate.
struct CertificateCase {
    const char* name;
    const char* subjectAltName;
    bool trusted;
};

class WebSocketCertificateTest : public ::testing::TestWithParam<CertificateCase> {};

TEST_P(WebSocketCertificateTest, IsRefused) {
    WebSocketServer server(GetParam().subjectAltName);
    ASSERT_GT(server.Port(), 0);
    // The optional sets the variable only for a trusted case, yet keeps it set until the test
    // ends. Declared before the client, it also outlives it.
    std::optional<ScopedEnvironment> trust;
    if (GetParam().trusted) trust.emplace("SSL_CERT_FILE", server.CertificatePath());
    WebSocketClient client;
    Recorder recorder(client);
    ASSERT_TRUE(client.ConnectAsync(server.Url()));
    ASSERT_TRUE(
        NetTest::PollUntil([&] { client.Poll(); }, [&] { return client.State() == WebSocketState::Closed; }));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"error"});
    EXPECT_NE(recorder.errors.at(0).find("certificate verify failed"), std::string::npos)
        << recorder.errors.at(0);
}

// Each case breaks one check only: the first certificate names the right address but has no trust,
// the second is trusted but names another host. A client that left out either check would pass one
// case and fail the other.
INSTANTIATE_TEST_SUITE_P(Certificates, WebSocketCertificateTest,
                         ::testing::Values(CertificateCase{"Untrusted", "IP:127.0.0.1", false},
                                           CertificateCase{"ForAnotherHost", "DNS:elsewhere.test", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
