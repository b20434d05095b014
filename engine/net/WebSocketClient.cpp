/*
 * Drives a WebSocket connection, plain or over TLS, on the thread that calls Poll().
 * ConnectAsync() parses the URL and starts a Connection, whose completions lead from resolving
 * through connecting and the handshakes to a loop of reads. They run inside Poll() and record
 * state and events in the shared ClientCore, and Poll() then passes the events to the callbacks. A
 * connection that is dropped may live on in pending completions, so it is detached from the core
 * first and reports nothing more.
 */
#include "engine/net/WebSocketClient.h"

// All of the WebSocket protocol lives in this file: the library behind it is heavy to
// compile, so nothing else includes it.
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <exception>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

const char* WebSocketStateName(WebSocketState state) {
    switch (state) {
        case WebSocketState::None:
            return "None";
        case WebSocketState::Connecting:
            return "Connecting";
        case WebSocketState::Open:
            return "Open";
        case WebSocketState::Closing:
            return "Closing";
        case WebSocketState::Closed:
            return "Closed";
    }
    return "Unknown";
}

namespace {

// Applies to the TCP connect and again to the TLS handshake, so a secure connection may spend up
// to 30 s on each of the two. Resolving the name is not covered.
constexpr auto CONNECT_TIMEOUT = std::chrono::seconds(30);

struct WebSocketUrl {
    bool secure = false;
    std::string host;  // without brackets for an IPv6 literal
    std::string port;
    std::string hostHeader;
    std::string target;
};

std::optional<WebSocketUrl> ParseWebSocketUrl(const std::string& url) {
    WebSocketUrl parsed;
    std::string lower;
    for (char c : url.substr(0, 6)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view rest(url);
    if (lower.rfind("wss://", 0) == 0) {
        parsed.secure = true;
        rest.remove_prefix(6);
    } else if (lower.rfind("ws://", 0) == 0) {
        rest.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    if (auto fragment = rest.find('#'); fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    std::string_view host;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // "[a::b]:9000" gives "a::b" here. The brackets are needed to tell the colons of the
        // address from the one before the port.
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else {
        size_t colon = authority.rfind(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    if (port.empty()) port = parsed.secure ? "443" : "80";
    // Five digits at most keep std::stoi() from overflowing; a value such as 99999 passes here and
    // fails the range test below.
    if (port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int portNumber = std::stoi(std::string(port));
    if (portNumber < 1 || portNumber > 65535) return std::nullopt;

    parsed.host = std::string(host);
    parsed.port = std::string(port);
    bool ipv6 = parsed.host.find(':') != std::string::npos;
    parsed.hostHeader = (ipv6 ? "[" + parsed.host + "]" : parsed.host) + ":" + parsed.port;
    parsed.target = target.empty() ? "/" : std::string(target);
    if (parsed.target.front() == '?') parsed.target.insert(0, "/");
    return parsed;
}

class ConnectionBase;

enum class EventKind { Opened, Message, Closed, Error };

struct Event {
    EventKind kind;
    std::string text;
};

// Everything the client shares with its connections. Completions only record what
// happened; Poll() hands it to the callbacks once the I/O work of the frame is done.
struct ClientCore {
    // The TLS context must outlive the io_context: pending operations still hold streams
    // made from it until the io_context is destroyed.
    std::unique_ptr<net::ssl::context> tls;
    // Completions run nowhere but in the poll() call of WebSocketClient::Poll(), so the fields
    // here need no lock.
    net::io_context io;
    std::shared_ptr<ConnectionBase> connection;
    WebSocketState state = WebSocketState::None;
    std::string url;
    // 0 until a close frame has brought a code; ConnectAsync() resets it.
    uint16_t closeCode = 0;
    std::vector<Event> events;
    std::function<void()> onOpen;
    std::function<void(const std::string&)> onMessage;
    std::function<void()> onClose;
    std::function<void(const std::string&)> onError;
    // Nothing reads the number. Poll() holds a weak_ptr to it and sees that expire when the client
    // is destroyed.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    void Push(EventKind kind, std::string text = {}) { events.push_back({kind, std::move(text)}); }
};

// Lets the client treat plain and TLS connections alike, although their stream types differ at
// compile time. Pending completions hold a shared_ptr to the connection, so it can outlive the
// client's own pointer.
class ConnectionBase : public std::enable_shared_from_this<ConnectionBase> {
public:
    explicit ConnectionBase(ClientCore& core) : _core(&core) {}
    virtual ~ConnectionBase() = default;

    virtual void Start(const WebSocketUrl& url) = 0;
    virtual void Send(std::string message) = 0;
    virtual void Close() = 0;
    // Drops the connection at once, quietly.
    virtual void Abort() = 0;

    // A replaced or abandoned connection reports nothing more.
    void Detach() { _core = nullptr; }

protected:
    ClientCore* _core;
};

template <bool Secure>
class Connection final : public ConnectionBase {
public:
    using Transport = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

    Connection(ClientCore& core) requires(!Secure) : ConnectionBase(core), _ws(core.io), _resolver(core.io) {}
    Connection(ClientCore& core) requires(Secure)
        : ConnectionBase(core), _ws(core.io, *core.tls), _resolver(core.io) {}

    void Start(const WebSocketUrl& url) override {
        // Copied, because the caller's URL is gone by the time the later steps run.
        _url = url;
        beast::error_code error;
        // A numeric address parses without error and skips the resolver.
        auto address = net::ip::make_address(_url.host, error);
        if (!error) {
            _endpoints.emplace_back(address, static_cast<unsigned short>(std::stoi(_url.port)));
            Connect();
            return;
        }
        _resolver.async_resolve(
            _url.host, _url.port,
            [self = Self()](beast::error_code ec, const tcp::resolver::results_type& results) {
                if (self->Stopped()) return;
                if (ec) return self->Fail("WebSocket could not resolve the host: ", ec);
                for (const auto& entry : results) self->_endpoints.push_back(entry.endpoint());
                self->Connect();
            });
    }

    // Starts a write if none is running; otherwise OnWritten() picks the message up. Of three
    // messages sent in one frame the first is written at once, and the others follow in order as
    // writes complete.
    void Send(std::string message) override {
        _outbox.push_back(std::move(message));
        if (!_writing) WriteNext();
    }

    // Messages queued before the call are still sent: with a write running, the closure waits
    // until OnWritten() finds the queue empty. The state changes at once, so SendText() accepts
    // nothing more in the meantime.
    void Close() override {
        if (_closeRequested || _closeStarted) return;
        _core->state = WebSocketState::Closing;
        if (_writing) {
            _closeRequested = true;
        } else {
            StartClose();
        }
    }

    void Abort() override {
        _finished = true;
        _resolver.cancel();
        beast::get_lowest_layer(_ws).close();
    }

private:
    std::shared_ptr<Connection> Self() { return std::static_pointer_cast<Connection>(shared_from_this()); }

    // Completions arrive even after the connection has ended or been detached, so they test this
    // before they touch _core, which may be null.
    bool Stopped() const { return _core == nullptr || _finished; }

    void Connect() {
        beast::get_lowest_layer(_ws).expires_after(CONNECT_TIMEOUT);
        beast::get_lowest_layer(_ws).async_connect(
            _endpoints, [self = Self()](beast::error_code ec, const tcp::endpoint&) {
                if (self->Stopped()) return;
                if (ec) return self->Fail("WebSocket could not connect: ", ec);
                if constexpr (Secure) {
                    self->HandshakeTls();
                } else {
                    self->HandshakeWebSocket();
                }
            });
    }

    void HandshakeTls() requires(Secure) {
        auto& tls = _ws.next_layer();
        // Servers that host several names need to know which certificate to present.
        if (!SSL_set_tlsext_host_name(tls.native_handle(), _url.host.c_str())) {
            return Fail("WebSocket TLS setup failed: ", beast::error_code(static_cast<int>(::ERR_get_error()),
                                                                          net::error::get_ssl_category()));
        }
        // Verifying the certificate chain alone would accept a valid certificate issued for
        // another host; this compares it with the name we asked for.
        tls.set_verify_callback(net::ssl::host_name_verification(_url.host));
        beast::get_lowest_layer(_ws).expires_after(CONNECT_TIMEOUT);
        tls.async_handshake(net::ssl::stream_base::client, [self = Self()](beast::error_code ec) {
            if (self->Stopped()) return;
            if (ec) return self->Fail("WebSocket TLS handshake failed: ", ec);
            self->HandshakeWebSocket();
        });
    }

    void HandshakeWebSocket() {
        // The websocket layer keeps its own time-outs from here on.
        beast::get_lowest_layer(_ws).expires_never();
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // Captures a plain `this`, as the stream that stores the callback is a member of this
        // object. A shared_ptr here would make the connection own itself and leak.
        _ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::close) OnCloseFrame();
        });
        _ws.async_handshake(_url.hostHeader, _url.target, [self = Self()](beast::error_code ec) {
            if (self->Stopped()) return;
            if (ec) return self->Fail("WebSocket handshake failed: ", ec);
            // From now on Finish() also reports Closed; an attempt that fails earlier reports just
            // its error.
            self->_open = true;
            self->_ws.text(true);
            self->_core->state = WebSocketState::Open;
            self->_core->Push(EventKind::Opened);
            self->Read();
        });
    }

    // One read is kept pending while the connection is open, even if no message is expected,
    // because pings and close frames are handled inside a read. The buffer takes one piece, and
    // OnRead() joins the pieces into a message.
    void Read() {
        _ws.async_read_some(net::buffer(_buffer),
                            [self = Self()](beast::error_code ec, size_t count) { self->OnRead(ec, count); });
    }

    void OnRead(beast::error_code ec, size_t count) {
        if (Stopped()) return;
        if (ec) {
            // Once a closure is under way, its completion ends the connection.
            if (_closeStarted) return;
            if (ec == websocket::error::closed) return Finish();
            return Fail("WebSocket receive failed: ", ec);
        }
        _message.append(_buffer.data(), count);
        if (_ws.is_message_done()) {
            // Binary messages are dropped without an event. The clear() below is needed after the
            // move too, since a moved-from string has no guaranteed content.
            if (_ws.got_text()) _core->Push(EventKind::Message, std::move(_message));
            _message.clear();
        }
        Read();
    }

    // The server started the closing handshake. Left alone, the protocol layer would echo
    // the server's status; we answer with a normal closure and an empty reason instead.
    // Starting our own closure here, while the read that saw the frame is still running,
    // makes that read leave the reply to it.
    void OnCloseFrame() {
        if (Stopped()) return;
        _core->closeCode = static_cast<uint16_t>(_ws.reason().code);
        // We closed first and this frame is the server's answer, so the completion in StartClose()
        // does the rest.
        if (_closeStarted) return;
        _core->state = WebSocketState::Closing;
        // The message being written stays until its write completes; the rest is dropped.
        if (_writing) {
            _outbox.erase(_outbox.begin() + 1, _outbox.end());
        } else {
            _outbox.clear();
        }
        StartClose();
    }

    // The stream allows one write at a time and reads the text in place, so the message stays at
    // the front until OnWritten() removes it. A deque suits this: appending to it does not move
    // the elements already there, as a growing vector would.
    void WriteNext() {
        _writing = true;
        _ws.async_write(net::buffer(_outbox.front()),
                        [self = Self()](beast::error_code ec, size_t) { self->OnWritten(ec); });
    }

    void OnWritten(beast::error_code ec) {
        _writing = false;
        _outbox.pop_front();
        // With a closure under way, its completion ends the connection, so a write error is not
        // reported on top.
        if (Stopped() || _closeStarted) return;
        if (ec) return Fail("WebSocket send failed: ", ec);
        if (!_outbox.empty()) {
            WriteNext();
        } else if (_closeRequested) {
            StartClose();
        }
    }

    // Completes once the closing handshake is over or has failed. Setting the flag first makes
    // OnRead(), OnWritten() and Close() leave the ending to this completion.
    void StartClose() {
        _closeStarted = true;
        _ws.async_close(
            websocket::close_reason(WebSocketClient::NORMAL_CLOSURE), [self = Self()](beast::error_code ec) {
                if (self->Stopped()) return;
                // Without a close frame from the server there is no reason, and the code already
                // stored stays.
                if (self->_ws.reason().code != websocket::close_code::none)
                    self->_core->closeCode = static_cast<uint16_t>(self->_ws.reason().code);
                if (ec && ec != net::error::operation_aborted)
                    self->_core->Push(EventKind::Error, "WebSocket close failed: " + ec.message());
                self->Finish();
            });
    }

    // The error is queued before Finish() adds Closed, so the callbacks see them in that order: a
    // broken open connection gives Error, then Closed.
    void Fail(const char* what, beast::error_code ec) {
        if (Stopped()) return;
        _core->Push(EventKind::Error, what + ec.message());
        Finish();
    }

    // Sets _finished before cancelling and closing, because both make pending operations complete
    // with an error, and their handlers must then find the connection stopped.
    void Finish() {
        if (_finished) return;
        _finished = true;
        _core->state = WebSocketState::Closed;
        if (_open) _core->Push(EventKind::Closed);
        _resolver.cancel();
        beast::get_lowest_layer(_ws).close();
    }

    websocket::stream<Transport> _ws;
    tcp::resolver _resolver;
    WebSocketUrl _url;
    std::vector<tcp::endpoint> _endpoints;
    std::array<char, WebSocketClient::RECEIVE_BUFFER_SIZE> _buffer{};
    std::string _message;
    std::deque<std::string> _outbox;
    bool _writing = false;
    bool _closeRequested = false;
    bool _closeStarted = false;
    bool _open = false;
    bool _finished = false;
};

}  // namespace

struct WebSocketClient::Impl : ClientCore {};

WebSocketClient::WebSocketClient() : _impl(std::make_unique<Impl>()) {}

// Pending completions still hold the connection and are destroyed, not run, with the io_context.
// Detaching clears the pointer to the core, which is about to go.
WebSocketClient::~WebSocketClient() {
    if (_impl->connection) {
        _impl->connection->Abort();
        _impl->connection->Detach();
        _impl->connection.reset();
    }
}

// Problems found here return false and also queue an Error, which reaches the callback at the next
// Poll(). A call during a running connection leaves that one and its URL unchanged. True means
// just that the attempt has begun.
bool WebSocketClient::ConnectAsync(const std::string& url) {
    ClientCore& core = *_impl;
    if (core.state == WebSocketState::Connecting || core.state == WebSocketState::Open ||
        core.state == WebSocketState::Closing) {
        core.Push(EventKind::Error, std::string("WebSocket is already ") + WebSocketStateName(core.state) +
                                        "; close it before connecting to " + url);
        return false;
    }
    // In the states left here an old connection has already closed its socket, so detaching it is
    // enough.
    if (core.connection) {
        core.connection->Detach();
        core.connection.reset();
    }
    core.url = url;
    core.closeCode = 0;
    auto parsed = ParseWebSocketUrl(url);
    if (!parsed) {
        core.state = WebSocketState::Closed;
        core.Push(EventKind::Error, "Invalid WebSocket URL: " + url);
        return false;
    }
    core.state = WebSocketState::Connecting;
    if (parsed->secure) {
        // Built at the first wss connection and kept for later ones. An error in loading the
        // default certificates is not reported at this point; a server that cannot be verified is
        // refused during the TLS handshake.
        if (!core.tls) {
            core.tls = std::make_unique<net::ssl::context>(net::ssl::context::tls_client);
            beast::error_code ignored;
            core.tls->set_default_verify_paths(ignored);
            core.tls->set_verify_mode(net::ssl::verify_peer, ignored);
        }
        core.connection = std::make_shared<Connection<true>>(core);
    } else {
        core.connection = std::make_shared<Connection<false>>(core);
    }
    core.connection->Start(*parsed);
    return true;
}

// True means the message was queued, not that it was delivered; a later write error arrives as an
// Error event.
bool WebSocketClient::SendText(std::string message) {
    ClientCore& core = *_impl;
    if (core.state != WebSocketState::Open || !core.connection) {
        core.Push(EventKind::Error,
                  std::string("WebSocket cannot send while ") + WebSocketStateName(core.state));
        return false;
    }
    core.connection->Send(std::move(message));
    return true;
}

// During connecting there is no session to end, so the attempt is dropped at once and neither
// Closed nor Error is reported. An open connection goes through the closing handshake, which needs
// further calls to Poll(). In other states nothing happens.
void WebSocketClient::CloseAsync() {
    ClientCore& core = *_impl;
    if (!core.connection) return;
    if (core.state == WebSocketState::Connecting) {
        core.connection->Abort();
        core.connection->Detach();
        core.connection.reset();
        core.state = WebSocketState::Closed;
    } else if (core.state == WebSocketState::Open) {
        core.connection->Close();
    }
}

// Runs the completions that are ready, without waiting, and then delivers the events they
// recorded. An exception from a completion becomes an Error event in the same call.
void WebSocketClient::Poll() {
    ClientCore& core = *_impl;
    try {
        // An io_context that ran out of work stays stopped, and poll() would then return without
        // doing anything.
        if (core.io.stopped()) core.io.restart();
        core.io.poll();
    } catch (const std::exception& error) {
        core.Push(EventKind::Error, std::string("WebSocket failure: ") + error.what());
    }

    // A callback may destroy this client; `alive` tells when to stop.
    std::weak_ptr<int> alive = core.alive;
    // A copy, because the catch block below may need it after a callback has destroyed the client.
    const std::string url = core.url;
    // Moved out so that callbacks can queue new events, for example through a refused SendText(),
    // without disturbing this loop. Those wait for the next Poll().
    std::vector<Event> events = std::move(core.events);
    core.events.clear();
    for (Event& event : events) {
        if (alive.expired()) return;
        try {
            switch (event.kind) {
                case EventKind::Opened:
                    // The callback is copied before the call, so it may replace itself or destroy
                    // the client while it runs.
                    if (auto callback = _impl->onOpen) callback();
                    break;
                case EventKind::Message:
                    if (auto callback = _impl->onMessage) callback(event.text);
                    break;
                case EventKind::Closed:
                    if (auto callback = _impl->onClose) callback();
                    break;
                case EventKind::Error:
                    if (auto callback = _impl->onError) callback(event.text);
                    break;
            }
        } catch (const std::exception& error) {
            Log::Exception(error, "WebSocket callback for " + url);
        }
    }
}

// Can be ahead of the callbacks: if a connection opens and closes within one Poll(), the open
// callback already sees Closed here.
WebSocketState WebSocketClient::State() const {
    return _impl->state;
}
const std::string& WebSocketClient::Url() const {
    return _impl->url;
}
uint16_t WebSocketClient::CloseCode() const {
    return _impl->closeCode;
}

// Takes effect at once, even for events already queued, because Poll() looks the callback up at
// delivery. An empty function drops the event.
void WebSocketClient::SetOnOpen(std::function<void()> callback) {
    _impl->onOpen = std::move(callback);
}
void WebSocketClient::SetOnMessage(std::function<void(const std::string&)> callback) {
    _impl->onMessage = std::move(callback);
}
void WebSocketClient::SetOnClose(std::function<void()> callback) {
    _impl->onClose = std::move(callback);
}
void WebSocketClient::SetOnError(std::function<void(const std::string&)> callback) {
    _impl->onError = std::move(callback);
}

}  // namespace Engine
