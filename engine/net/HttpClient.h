#pragma once
// Runs HTTP requests (http://, https://, file://) without blocking the frame loop: Send()
// starts a request, Poll() — once a frame, on the main thread — moves every transfer on and
// finishes those that are done, running their completion callbacks there. Redirects are
// followed (up to MAX_REDIRECTS) and compressed answers are accepted and decoded.
// Destroying the client aborts what is still running.
#include <memory>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace Engine {

class HttpClient {
public:
    static constexpr long MAX_REDIRECTS = 8;

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Starts `request` (a no-op for one that was aborted before). Returns it for chaining.
    std::shared_ptr<HttpRequest> Send(std::shared_ptr<HttpRequest> request);
    void Poll();
    size_t ActiveCount() const { return _transfers.size(); }

private:
    friend class HttpRequest;
    struct Transfer;

    void Cancel(HttpRequest& request);
    void Start(Transfer& transfer);
    void Release(Transfer& transfer);

    void* _multi = nullptr;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace Engine
