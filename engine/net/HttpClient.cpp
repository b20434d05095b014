/*
 * Runs requests over one curl multi handle that moves on only inside Poll(). Send() marks the
 * request as sent, lets Start() build a curl handle for it and stores both as a Transfer. During
 * Poll() curl writes body, headers and progress straight into the request through
 * HttpClientCallbacks; finished and stalled transfers then get their result and are released, and
 * the completion callbacks come last. No lock guards the transfer list, so Send(), Poll() and
 * aborting belong on one thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Engine {

// Ties a request to its curl handle while the transfer runs. curl holds raw pointers into this
// struct (the private pointer and errorBuffer), so it must keep its address; _transfers stores it
// through unique_ptr, and growing that vector moves just the pointers.
struct HttpClient::Transfer {
    // Shared ownership keeps the request alive when the caller drops its handle; the curl
    // callbacks hold a plain pointer to it.
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool attached = false;  // added to the multi handle
    bool isFile = false;
    // A request that cannot start fails on the next Poll(), so its callback still runs from there.
    HttpResult earlyResult = HttpResult::InProgress;
    std::string earlyError;
    // curl writes its detailed message here. It starts zeroed, so an empty first character tells
    // Complete() to use the general text for the error code.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // For the stall time-out: the byte counts last seen and when they last moved.
    uint64_t lastMoved = 0;
    std::chrono::steady_clock::time_point lastMovedAt;
};

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// Global set-up must come before the first handle and must not run twice at once, even when
// clients are built on different threads.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A line break would end the header early and send the rest as a header of its own: the value
// "1\r\nX-B: 2" would add X-B. A colon in the name would shift the split between name and value.
// An empty value passes.
bool IsValidHeader(const std::string& name, const std::string& value) {
    auto bad = [](char c) { return c == '\r' || c == '\n'; };
    return !name.empty() && name.find(':') == std::string::npos &&
           std::none_of(name.begin(), name.end(), bad) && std::none_of(value.begin(), value.end(), bad);
}

// An unknown size is reported as a total of 0 and gives 0 here instead of a division by zero. 50
// of 200 bytes gives 0.25.
float Fraction(curl_off_t now, curl_off_t total) {
    if (total <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)), 0.0f, 1.0f);
}

}  // namespace

// Access to the request's result fields for the curl callbacks below.
class HttpClientCallbacks {
public:
    // Appends one piece of the decoded body. The cap is tested before anything is stored: with a
    // cap of 100 and 90 bytes held, a piece of 10 is accepted and a piece of 11 is refused whole.
    // The flag tells Complete() why, since curl reports just a write error.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<HttpRequest*>(user);
        if (request._maxResponseBytes > 0 &&
            request._responseBytes.size() + size * count > request._maxResponseBytes) {
            request._responseTooLarge = true;
            return 0;  // curl stops the transfer with a write error
        }
        request._responseBytes.insert(request._responseBytes.end(), data, data + size * count);
        return size * count;
    }

    // Receives one header line per call, line break included. The split is at the first colon, so
    // "X-Time: 10:20:30" gives the value "10:20:30". The blank line that ends the headers has no
    // colon and is passed over.
    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<HttpRequest*>(user);
        std::string_view line(data, size * count);
        line = Trim(line);
        if (StartsWithIgnoringCase(line, "HTTP/")) {
            // Each answer of a redirect chain starts afresh; the last one is the result.
            request._statusLine = std::string(line);
            request._responseHeaders.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            request._responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                  std::string(Trim(line.substr(colon + 1))));
        }
        // A smaller number would make curl stop the transfer, so lines that match neither form are
        // accepted too.
        return size * count;
    }

    static int Progress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                        curl_off_t uploadNow) {
        auto& request = *static_cast<HttpRequest*>(user);
        request._downloadedBytes = static_cast<uint64_t>(downloadNow);
        request._uploadedBytes = static_cast<uint64_t>(uploadNow);
        request._downloadProgress = Fraction(downloadNow, downloadTotal);
        request._uploadProgress = Fraction(uploadNow, uploadTotal);
        return 0;
    }

    // Turns curl's outcome into the request's result. The order of the tests matters: an oversized
    // answer and a refused redirect are curl errors too and would otherwise end in the general
    // branch. It must run before Release(), as it needs the handle and the error buffer.
    static void Complete(HttpRequest& request, CURL* easy, CURLcode code, const char* errorBuffer,
                         bool isFile) {
        curl_off_t uploaded = 0;
        curl_off_t downloaded = 0;
        curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &downloaded);
        request._uploadedBytes = static_cast<uint64_t>(uploaded);
        request._downloadedBytes = static_cast<uint64_t>(downloaded);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);

        std::string detail = errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(code);
        if (request._responseTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            request._statusCode = status;
            // Drops the part that fitted under the cap, so it cannot be taken for a full answer.
            request._responseBytes.clear();
            request.Finish(HttpResult::ConnectionError,
                           "Response larger than " + std::to_string(request._maxResponseBytes) + " bytes");
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL && request._redirectRule == RedirectRule::HttpsOnly) {
            request._statusCode = status;
            request.Finish(HttpResult::ConnectionError, "Redirect refused, not https: " + detail);
        } else if (code == CURLE_OK) {
            if (isFile) {
                // A file read has no HTTP status; 200 lets callers test files and web answers
                // alike.
                request._statusCode = 200;
                request.Finish(HttpResult::Success, {});
            } else if (status >= 400) {
                // To curl a 404 is a completed transfer, so the status is judged here. The body
                // stays, so an error page can be read.
                request._statusCode = status;
                std::string error =
                    request._statusLine.empty() ? "HTTP " + std::to_string(status) : request._statusLine;
                request.Finish(HttpResult::HttpError, std::move(error));
            } else {
                request._statusCode = status;
                request.Finish(HttpResult::Success, {});
            }
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            request._statusCode = status;
            request.Finish(HttpResult::Timeout, "Request timeout: " + detail);
        } else {
            request._statusCode = status;
            request.Finish(HttpResult::ConnectionError, std::move(detail));
        }
    }

    static void Fail(HttpRequest& request, HttpResult result, std::string error) {
        request.Finish(result, std::move(error));
    }

    // curl sees no error in a stall, so the result is composed here while the handle can still
    // give the status. The partial body is dropped.
    static void Stall(HttpRequest& request, CURL* easy, double seconds) {
        long status = 0;
        if (easy != nullptr) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        request._statusCode = status;
        request._responseBytes.clear();
        request.Finish(HttpResult::Timeout,
                       "Request stalled: nothing moved for " + Text::GeneralNumber(seconds) + " s");
    }

    static void Detach(HttpRequest& request) { request._client = nullptr; }
    // Leaves an empty callback behind, so it cannot run twice. It also breaks the ownership circle
    // of a callback that captured its own request.
    static HttpRequest::CompletionCallback TakeCallback(HttpRequest& request) {
        return std::exchange(request._onComplete, nullptr);
    }
};

HttpClient::HttpClient() {
    InitializeCurlOnce();
    _multi = curl_multi_init();
    ENGINE_ASSERT(_multi != nullptr, "curl_multi_init failed");
}

// Requests still running end as Aborted, with their callbacks discarded first. The easy handles
// must leave the multi handle before that is cleaned up.
HttpClient::~HttpClient() {
    for (auto& transfer : _transfers) {
        auto request = transfer->request;
        Release(*transfer);
        HttpClientCallbacks::TakeCallback(*request);
        HttpClientCallbacks::Fail(*request, HttpResult::Aborted, "Request aborted");
    }
    _transfers.clear();
    curl_multi_cleanup(Multi(_multi));
}

// A request that is already done comes back untouched. Otherwise its settings are locked from here
// on, as curl reads the body in place. A failed start still enters the list, so the caller learns
// of it from the result after the next Poll(), not from this call.
std::shared_ptr<HttpRequest> HttpClient::Send(std::shared_ptr<HttpRequest> request) {
    ENGINE_ASSERT(request != nullptr, "HttpClient::Send needs a request");
    if (request->IsDone()) return request;
    ENGINE_ASSERT(!request->_sent, "an HTTP request can be sent only once");
    request->_sent = true;
    request->_client = this;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    Start(*transfer);
    _transfers.push_back(std::move(transfer));
    return request;
}

// Failures are noted in the transfer, and whatever was created up to then stays there for
// Release() to free.
void HttpClient::Start(Transfer& transfer) {
    HttpRequest& request = *transfer.request;
    const std::string& url = request.Url();
    transfer.isFile = StartsWithIgnoringCase(url, "file://");
    // Catches an empty URL or a bare host name as well, for which curl would otherwise guess a
    // scheme.
    if (!transfer.isFile && !StartsWithIgnoringCase(url, "http://") &&
        !StartsWithIgnoringCase(url, "https://")) {
        transfer.earlyResult = HttpResult::ConnectionError;
        transfer.earlyError = "Unsupported URL: " + url;
        return;
    }
    // A file:// URL is for reading content; writing local files through it is not offered.
    if (transfer.isFile && request.Method() != HttpMethod::Get) {
        transfer.earlyResult = HttpResult::ConnectionError;
        transfer.earlyError = "Only GET is possible for a file:// URL: " + url;
        return;
    }
    for (const auto& [name, value] : request.Headers()) {
        if (!IsValidHeader(name, value)) {
            transfer.earlyResult = HttpResult::ConnectionError;
            transfer.earlyError = "Invalid HTTP header: " + name;
            return;
        }
    }

    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        transfer.earlyResult = HttpResult::ConnectionError;
        transfer.earlyError = "Out of transfer handles";
        return;
    }
    transfer.easy = easy;
    // curl hands back just the easy handle of a finished transfer; Poll() finds the Transfer
    // through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server must never be able to redirect us onto the local disk.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     request.GetRedirectRule() == RedirectRule::HttpsOnly ? "https" : "http,https");
    if (request.MaxResponseBytes() > 0) {
        // Refuses at once an answer whose announced length is too large; the
        // write callback catches those that do not announce it.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.MaxResponseBytes()));
    }
    // The stall clock starts here, so time spent resolving and connecting counts as time without
    // movement.
    transfer.lastMovedAt = std::chrono::steady_clock::now();
    // curl_easy_setopt() is variadic and converts nothing: flags and counts must be long, the
    // _LARGE options curl_off_t. A plain int could be misread where long is wider.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding this curl can decode
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    // To curl a limit of 0 means none, so a tiny positive time is raised to 1 ms: 0.0004 s gives
    // 0.4, which is cut to 0 and lifted to 1.
    if (request.TimeoutSeconds() > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         std::max(1L, static_cast<long>(request.TimeoutSeconds() * 1000)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClientCallbacks::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClientCallbacks::Header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpClientCallbacks::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &request);
    if (request.Method() == HttpMethod::Post) {
        // The request object outlives the transfer, so curl may read the body in place.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes; without it curl would measure up to
        // the first one.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body().size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body().data());
    }

    // Waiting for "100 Continue" costs a second against servers that never send it.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    // curl takes "Name:" with nothing after it as an order to leave that header out, hence the
    // other form for empty values.
    for (const auto& [name, value] : request.Headers()) {
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value);
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    // On failure the handle exists but is not attached, a difference Release() depends on.
    if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
        transfer.earlyResult = HttpResult::ConnectionError;
        transfer.earlyError = "Could not start the transfer";
        return;
    }
    transfer.attached = true;
}

// Undoes Start() from whatever point it reached. The order is fixed: the easy handle leaves the
// multi handle before it is destroyed, and the header list goes after the handle that refers to
// it. Detaching keeps a later Abort() from calling into this client.
void HttpClient::Release(Transfer& transfer) {
    if (transfer.attached) curl_multi_remove_handle(Multi(_multi), transfer.easy);
    transfer.attached = false;
    if (transfer.easy != nullptr) curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
    curl_slist_free_all(transfer.headers);
    transfer.headers = nullptr;
    HttpClientCallbacks::Detach(*transfer.request);
}

// Stops the transfer for HttpRequest::Abort(), which sets the result itself afterwards. A request
// that is not in the list is ignored.
void HttpClient::Cancel(HttpRequest& request) {
    auto found = std::find_if(_transfers.begin(), _transfers.end(),
                              [&](const auto& transfer) { return transfer->request.get() == &request; });
    if (found == _transfers.end()) return;
    Release(**found);
    _transfers.erase(found);
}

// Handles early failures, then curl's work, then stalls, then callbacks. Stalls are tested after
// curl has run, so bytes that were waiting count as movement even when much time passed between
// two calls.
void HttpClient::Poll() {
    if (_transfers.empty()) return;
    std::vector<std::shared_ptr<HttpRequest>> finished;
    // The result must be set before this runs, because it destroys the transfer along with its
    // handle and error buffer.
    auto finish = [&](Transfer* transfer) {
        auto found = std::find_if(_transfers.begin(), _transfers.end(),
                                  [&](const auto& entry) { return entry.get() == transfer; });
        ENGINE_ASSERT(found != _transfers.end(), "a finished transfer must belong to this client");
        finished.push_back(transfer->request);
        Release(*transfer);
        _transfers.erase(found);
    };

    // The index stays put after a removal, as the next entry has moved into this place.
    for (size_t i = 0; i < _transfers.size();) {
        Transfer& transfer = *_transfers[i];
        if (transfer.earlyResult == HttpResult::InProgress) {
            ++i;
            continue;
        }
        HttpClientCallbacks::Fail(*transfer.request, transfer.earlyResult, std::move(transfer.earlyError));
        finish(&transfer);
    }

    int running = 0;
    curl_multi_perform(Multi(_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        // The message becomes invalid once its handle is removed, so its result is used before
        // finish().
        HttpClientCallbacks::Complete(*transfer->request, transfer->easy, message->data.result,
                                      transfer->errorBuffer, transfer->isFile);
        finish(transfer);
    }

    // A stalled transfer: nothing moved in either direction for its stall time.
    auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < _transfers.size();) {
        Transfer& transfer = *_transfers[i];
        HttpRequest& request = *transfer.request;
        // Just a value to compare, not a true total, since a download enters it both as
        // transferred and as decoded bytes. A lower value counts as movement too.
        uint64_t moved = request.ResponseBytes().size() + request.DownloadedBytes() + request.UploadedBytes();
        if (moved != transfer.lastMoved) {
            transfer.lastMoved = moved;
            transfer.lastMovedAt = now;
        }
        double stall = request.StallTimeoutSeconds();
        // With a stall time of 5 s, a transfer quiet for 4.9 s goes on and one quiet for 5 s ends.
        // The test runs once per Poll(), so the end can come a frame late.
        if (stall <= 0 || now - transfer.lastMovedAt < std::chrono::duration<double>(stall)) {
            ++i;
            continue;
        }
        HttpClientCallbacks::Stall(request, transfer.easy, stall);
        finish(&transfer);
    }

    // Callbacks run last and touch only `finished`: one may send, abort or even destroy this client.
    for (auto& request : finished) {
        auto callback = HttpClientCallbacks::TakeCallback(*request);
        if (!callback) continue;
        // An exception derived from std::exception is logged here, so the callbacks after it still
        // run.
        try {
            callback(*request);
        } catch (const std::exception& error) {
            Log::Exception(error, "HTTP completion callback of " + request->Url());
        }
    }
}

}  // namespace Engine
