#pragma once
// The tie between one listener and the list it was added to. Adding through a
// list's Connect() returns a Connection; destroying (or resetting) it takes the
// listener out, so an owner keeps its connections as members and never removes
// listeners by hand:
//   _connections += button.OnClick().Connect(Listener::Bind<&View::OnClick>(this));
// A disconnected listener is not called again, not even by a notification that
// is running: an owner going away mid-notification is never called back. Either
// side may go first; a connection to a list that is gone does nothing.
// Single-threaded: lists and connections live on the main thread.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

// Shared by a connection and the list's entry (and its snapshots).
class ConnectionLink {
public:
    using Detach = void (*)(void* list, const ConnectionLink* link);

    ConnectionLink(void* list, Detach detach) : _list(list), _detach(detach) {}
    ConnectionLink(const ConnectionLink&) = delete;
    ConnectionLink& operator=(const ConnectionLink&) = delete;

    // False once the connection ended it: lists skip it from then on.
    bool Ended() const { return !_connected; }
    // True while the listener is a member of a live list.
    bool Listed() const { return _list != nullptr; }

    void Retain() { ++_refs; }
    static void Release(ConnectionLink* link) {
        if (link && --link->_refs == 0) delete link;
    }

    // For the list: it moved, or it is gone (`list` null).
    void MoveList(void* list) { _list = list; }

    // Ends the listener: marks it and asks the list, if any, to drop its entry.
    void Disconnect() {
        if (!_connected) return;
        _connected = false;
        if (void* list = std::exchange(_list, nullptr)) _detach(list, this);
    }

private:
    ~ConnectionLink() = default;

    uint32_t _refs = 1;
    bool _connected = true;
    void* _list;
    Detach _detach;
};

class [[nodiscard]] Connection {
public:
    Connection() = default;
    // Takes over one reference of `link`.
    explicit Connection(ConnectionLink* link) : _link(link) {}
    Connection(Connection&& other) noexcept : _link(std::exchange(other._link, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _link = std::exchange(other._link, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    // True while the listener is in its list: not disconnected, not removed by
    // other means, and the list still exists.
    bool Connected() const { return _link && _link->Listed(); }
    explicit operator bool() const { return Connected(); }

    void Disconnect() {
        if (ConnectionLink* link = std::exchange(_link, nullptr)) {
            link->Disconnect();
            ConnectionLink::Release(link);
        }
    }
    // Lets go without disconnecting: the listener stays in its list for good, as
    // if added without a connection.
    void Release() { ConnectionLink::Release(std::exchange(_link, nullptr)); }

private:
    friend class ConnectionWatch;
    ConnectionLink* _link = nullptr;
};

// A look at a connection someone else owns: whether its listener is still
// listed, and a way to end it early. Watching never keeps a listener listed.
class ConnectionWatch {
public:
    ConnectionWatch() = default;
    explicit ConnectionWatch(const Connection& connection) : _link(connection._link) {
        if (_link) _link->Retain();
    }
    ConnectionWatch(const ConnectionWatch& other) : _link(other._link) {
        if (_link) _link->Retain();
    }
    ConnectionWatch(ConnectionWatch&& other) noexcept : _link(std::exchange(other._link, nullptr)) {}
    ConnectionWatch& operator=(ConnectionWatch other) noexcept {
        std::swap(_link, other._link);
        return *this;
    }
    ~ConnectionWatch() { ConnectionLink::Release(_link); }

    // True when a connection is watched (connected or not).
    bool Watching() const { return _link != nullptr; }
    bool Connected() const { return _link && _link->Listed(); }
    // Ends the watched connection; its owner then holds a disconnected one.
    void Disconnect() {
        if (_link) _link->Disconnect();
    }
    // Stops watching, leaving the connection as it is.
    void Reset() { ConnectionLink::Release(std::exchange(_link, nullptr)); }

private:
    ConnectionLink* _link = nullptr;
};

// The member form: an owner's connections, all ended when it goes (or on Clear()).
class ScopedConnections {
public:
    ScopedConnections() = default;
    ScopedConnections(ScopedConnections&&) noexcept = default;
    ScopedConnections& operator=(ScopedConnections&& other) noexcept {
        if (this != &other) {
            Clear();
            _connections = std::move(other._connections);
        }
        return *this;
    }
    ~ScopedConnections() { Clear(); }

    void Add(Connection connection) {
        if (connection) _connections.push_back(std::move(connection));
    }
    ScopedConnections& operator+=(Connection connection) {
        Add(std::move(connection));
        return *this;
    }
    // Ends every connection, the most recent first.
    void Clear() {
        while (!_connections.empty()) _connections.pop_back();
    }
    size_t Count() const { return _connections.size(); }
    bool Empty() const { return _connections.empty(); }

private:
    std::vector<Connection> _connections;
};

}  // namespace Engine
