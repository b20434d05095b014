#pragma once
// Serves a built content tree over HTTP on 127.0.0.1 (a free port unless told),
// the way a content server would: GET of a path below the root answers the file,
// whatever the query. As a test helper it counts the requests of each path and
// can be told to misbehave for one path.
//   ContentServer server(buildDir / "share/planets");
//   server.SetFault("/AssetBundles/Linux/samples/gallery", ContentFault::FlipByte);
//   client.Send(HttpRequest::Get(server.Url("/AssetBundles/Linux/Linux")));
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Tools {

enum class ContentFault {
    None,
    NotFound,      // 404
    ServerError,   // 500
    Stall,         // headers promise the file, then nothing comes until the server stops
    Truncate,      // the first half of the file, then the connection closes
    Empty,         // 200 with no body
    Html,          // 200 with an HTML page, as a captive portal answers
    FlipByte,      // the file with one byte in the middle changed
    Oversize,      // the file followed by as many bytes again
    RedirectHttp,  // 302 to the same path on http (for clients that refuse to leave https)
};

class ContentServer {
public:
    // Port 0: any free port.
    explicit ContentServer(std::filesystem::path root, int port = 0);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path = "/") const;

    // Requests seen for `path` (without the query), answered or not.
    int RequestCount(const std::string& path) const;
    int TotalRequests() const;
    void ResetCounts();

    void SetFault(const std::string& path, ContentFault fault);
    void ClearFaults();

    void Stop();

private:
    ContentFault FaultFor(const std::string& path) const;

    std::filesystem::path _root;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::map<std::string, int> _counts;
    std::map<std::string, ContentFault> _faults;
    std::atomic<bool> _stopping{false};
};

}  // namespace Tools
