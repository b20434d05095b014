#pragma once
// One HTTP exchange: what to send (method, URL, headers, body, time-out) and, once an
// HttpClient has run it, what came back. Shared between the caller and the client, so a
// frame routine can keep the handle and wait until IsDone():
//   auto request = HttpRequest::Post(url, json, "application/json");
//   client.Send(request);  ...  if (request->Succeeded()) Use(request->ResponseText());
// Failures are results (Result(), Error()); nothing here throws for I/O.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class HttpClient;

enum class HttpMethod { Get, Post };

enum class HttpResult {
    InProgress,       // not sent yet, or still running
    Success,          // a 2xx/3xx answer, or a file read
    HttpError,        // the server answered with a status of 400 or more
    ConnectionError,  // refused, unresolvable, TLS failure, unreadable file, too many redirects ...
    Timeout,
    Aborted,
};

const char* HttpResultName(HttpResult result);

// Which redirects a request follows: any http or https answer, or only those
// that stay on https (content downloads, so a redirect cannot downgrade them).
enum class RedirectRule { Any, HttpsOnly };

using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
public:
    using CompletionCallback = std::function<void(HttpRequest&)>;

    static constexpr double DEFAULT_TIMEOUT_SECONDS = 10.0;

    HttpRequest(HttpMethod method, std::string url);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    static std::shared_ptr<HttpRequest> Get(std::string url);
    // A POST of `body` (UTF-8 text or raw bytes in a string) with the given Content-Type.
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string_view contentType);
    // A POST of URL-encoded form fields, in the given order.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const HttpFormFields& fields);

    // "a=1&b=two+words": the application/x-www-form-urlencoded form of `fields`.
    static std::string EncodeForm(const HttpFormFields& fields);

    // Settings; only valid before the request is sent.
    void SetHeader(std::string_view name, std::string_view value);  // replaces a header of the same name
    void SetBody(std::string body);
    void SetBody(const std::vector<uint8_t>& bytes);
    void SetFormBody(const HttpFormFields& fields);  // also sets Content-Type
    // Seconds for the whole exchange; 0 or less waits forever.
    void SetTimeoutSeconds(double seconds);
    // Seconds without a byte moving either way before the request fails as a
    // Timeout ("Request stalled ..."); 0 or less never. Unlike the whole-exchange
    // time-out this lets a large download take as long as it keeps moving.
    void SetStallTimeoutSeconds(double seconds);
    // The largest answer body accepted, in bytes (after decoding); a larger one
    // fails as a ConnectionError ("Response larger than ..."). 0: no cap.
    void SetMaxResponseBytes(uint64_t bytes);
    void SetRedirectRule(RedirectRule rule);
    // Runs once from HttpClient::Poll() when the request finishes (not after Abort()).
    void SetOnComplete(CompletionCallback callback);

    HttpMethod Method() const { return _method; }
    const std::string& Url() const { return _url; }
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return _headers; }
    // The value of the request header `name` (case-insensitive); empty when absent.
    std::string Header(std::string_view name) const;
    const std::string& Body() const { return _body; }
    double TimeoutSeconds() const { return _timeoutSeconds; }
    double StallTimeoutSeconds() const { return _stallTimeoutSeconds; }
    uint64_t MaxResponseBytes() const { return _maxResponseBytes; }
    RedirectRule GetRedirectRule() const { return _redirectRule; }

    bool IsSent() const { return _sent; }
    bool IsDone() const { return _result != HttpResult::InProgress; }
    HttpResult Result() const { return _result; }
    bool Succeeded() const { return _result == HttpResult::Success; }
    // 0 until an answer arrives; 200 for a file read.
    long StatusCode() const { return _statusCode; }
    const std::vector<uint8_t>& ResponseBytes() const { return _responseBytes; }
    std::string ResponseText() const;
    // A response header of the final answer (case-insensitive); empty when absent.
    std::string ResponseHeader(std::string_view name) const;
    // Empty on success; otherwise says what went wrong ("HTTP/1.1 404 Not Found", a time-out ...).
    const std::string& Error() const { return _error; }

    uint64_t UploadedBytes() const { return _uploadedBytes; }
    uint64_t DownloadedBytes() const { return _downloadedBytes; }
    // 0..1; 1 once the exchange completed. Download progress stays 0 while the size is unknown.
    float UploadProgress() const { return _uploadProgress; }
    float DownloadProgress() const { return _downloadProgress; }

    // Stops a running request at once: it is done, Aborted, and its callback is dropped.
    void Abort();

private:
    friend class HttpClient;
    friend class HttpClientCallbacks;

    void AssertNotSent() const;
    void Finish(HttpResult result, std::string error);

    HttpMethod _method;
    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;
    double _timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
    double _stallTimeoutSeconds = 0;
    uint64_t _maxResponseBytes = 0;
    RedirectRule _redirectRule = RedirectRule::Any;
    bool _responseTooLarge = false;
    CompletionCallback _onComplete;

    bool _sent = false;
    HttpClient* _client = nullptr;  // set while a client runs this request
    HttpResult _result = HttpResult::InProgress;
    long _statusCode = 0;
    std::string _statusLine;
    std::vector<std::pair<std::string, std::string>> _responseHeaders;
    std::vector<uint8_t> _responseBytes;
    std::string _error;
    uint64_t _uploadedBytes = 0;
    uint64_t _downloadedBytes = 0;
    float _uploadProgress = 0.0f;
    float _downloadProgress = 0.0f;
};

}  // namespace Engine
