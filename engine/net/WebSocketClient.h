#pragma once
// A WebSocket client (ws:// and wss://) that never blocks the frame loop: ConnectAsync(),
// SendText() and CloseAsync() start work, Poll() — once a frame, on the main thread — moves
// it on and then runs the callbacks. Complete text messages reach OnMessage; binary messages
// are dropped. When the server closes, the client answers with a normal closure (1000).
//   client.SetOnMessage([](const std::string& text) { ... });
//   client.ConnectAsync("ws://127.0.0.1:8080/chat");   ...   client.SendText("hello");
// Failures go to OnError and leave the client Closed; no exception escapes Poll().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

enum class WebSocketState { None, Connecting, Open, Closing, Closed };

const char* WebSocketStateName(WebSocketState state);

class WebSocketClient {
public:
    static constexpr uint16_t NORMAL_CLOSURE = 1000;
    static constexpr size_t RECEIVE_BUFFER_SIZE = 4096;

    WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;
    ~WebSocketClient();

    // Starts connecting and the opening handshake. Valid when None or Closed; otherwise the
    // call is refused with an error and returns false.
    bool ConnectAsync(const std::string& url);
    // Queues one complete text message; messages go out one at a time, in order. Returns
    // false (and reports an error) unless the connection is Open.
    bool SendText(std::string message);
    // Starts a normal closure once queued messages are out. While connecting, gives up the
    // attempt. Does nothing when already closing or closed.
    void CloseAsync();
    void Poll();

    WebSocketState State() const;
    const char* StateName() const { return WebSocketStateName(State()); }
    const std::string& Url() const;
    // The status code the server's close frame carried (0 when there was none).
    uint16_t CloseCode() const;

    // Callbacks run from Poll() only. OnClose follows a connection that was open; a failed
    // attempt reports OnError alone.
    void SetOnOpen(std::function<void()> callback);
    void SetOnMessage(std::function<void(const std::string&)> callback);
    void SetOnClose(std::function<void()> callback);
    void SetOnError(std::function<void(const std::string&)> callback);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
