/*
 * Runs an HTTP server on its own thread and answers GET requests from files under a root, or with
 * a fault set for the path. The constructor binds, starts the thread and returns once the server
 * is running; Stop ends both. A request is counted first, then its fault is looked up, and only
 * then is the file read. Handlers run on the server's threads while callers use theirs, so one
 * mutex guards the counts and the faults.
 */
#include "tools/server/ContentServer.h"

#include <httplib.h>

#include <chrono>

#include "engine/bundles/BundleName.h"
#include "engine/platform/FileSystem.h"

namespace Tools {

ContentServer::ContentServer(std::filesystem::path root, int port)
    : _root(std::move(root)), _server(std::make_unique<httplib::Server>()) {
    // Idle keep-alive connections hold up Stop(); a short wait keeps tests quick.
    _server->set_keep_alive_timeout(1);
    // The lock covers only the count: FaultFor locks the same non-recursive mutex, so holding it
    // further would deadlock.
    _server->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(_mutex);
            ++_counts[request.path];
        }
        const ContentFault fault = FaultFor(request.path);
        switch (fault) {
            case ContentFault::NotFound:
                response.status = 404;
                return;
            case ContentFault::ServerError:
                response.status = 500;
                response.set_content("Internal Server Error", "text/plain");
                return;
            case ContentFault::Empty:
                response.status = 200;
                return;
            case ContentFault::Html:
                response.set_content("<html><body>Please sign in</body></html>", "text/html");
                return;
            case ContentFault::RedirectHttp:
                response.set_redirect(Url(request.path));
                return;
            // The remaining faults alter the file's own bytes and are applied after it is read, so
            // a missing file answers 404 under them too.
            default:
                break;
        }
        // Without its leading slash the path is relative; joining an absolute one would replace
        // _root.
        std::string relative = request.path.substr(1);
        std::optional<std::vector<uint8_t>> bytes;
        if (Engine::BundleName::IsSafe(relative)) {
            if (auto read = Engine::FileSystem::ReadAllBytes(_root / relative)) bytes = std::move(*read);
        }
        if (!bytes) {
            response.status = 404;
            return;
        }
        // The content provider runs after this handler has returned, so the lambda shares
        // ownership of the body.
        auto body = std::make_shared<std::string>(bytes->begin(), bytes->end());
        // Flipping one bit changes the byte whatever it was and keeps the length; of 5 bytes, the
        // one at index 2 changes.
        if (fault == ContentFault::FlipByte && !body->empty()) (*body)[body->size() / 2] ^= 0x20;
        // A file of 3 bytes is answered with 7; the extra one makes even an empty file grow.
        if (fault == ContentFault::Oversize) *body += std::string(body->size() + 1, 'x');
        if (fault == ContentFault::Stall || fault == ContentFault::Truncate) {
            const size_t sent = fault == ContentFault::Truncate ? body->size() / 2 : 0;
            response.set_content_provider(body->size(), "application/octet-stream",
                                          [this, body, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                              // The full length is already announced, so a client
                                              // can tell that the body is short: of 10 bytes,
                                              // Truncate sends 5.
                                              if (offset < sent) return sink.write(body->data(), sent);
                                              while (!_stopping && sent == 0) {
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                              }
                                              return false;  // closes the connection early
                                          });
            return;
        }
        response.set_content(*body, "application/octet-stream");
    });
    _port = port == 0 ? _server->bind_to_any_port("127.0.0.1")
                      : (_server->bind_to_port("127.0.0.1", port) ? port : -1);
    // When binding fails no thread is started, and Port() shows the failure.
    if (_port > 0) {
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ContentServer::~ContentServer() {
    Stop();
}

void ContentServer::Stop() {
    // Set before the join: a stalled response loops until it sees this flag, and the thread cannot
    // end while one is running. Calling Stop again is harmless, as the thread is no longer
    // joinable, so the destructor may follow an explicit call.
    _stopping = true;
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
}

std::string ContentServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

int ContentServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(_mutex);
    auto found = _counts.find(path);
    return found == _counts.end() ? 0 : found->second;
}

int ContentServer::TotalRequests() const {
    std::lock_guard lock(_mutex);
    int total = 0;
    for (const auto& [path, count] : _counts) total += count;
    return total;
}

void ContentServer::ResetCounts() {
    std::lock_guard lock(_mutex);
    _counts.clear();
}

// Replaces an earlier fault of the path and lasts for later requests until changed or cleared.
void ContentServer::SetFault(const std::string& path, ContentFault fault) {
    std::lock_guard lock(_mutex);
    _faults[path] = fault;
}

void ContentServer::ClearFaults() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

ContentFault ContentServer::FaultFor(const std::string& path) const {
    std::lock_guard lock(_mutex);
    auto found = _faults.find(path);
    return found == _faults.end() ? ContentFault::None : found->second;
}

}  // namespace Tools
