/*
 * Holds the settings and the outcome of one exchange, while the transfer itself is left to
 * HttpClient. The setters refuse changes once the request is sent, because the running transfer
 * still reads from this object. The client fills in the answer and ends with Finish(), which sets
 * the result that IsDone() looks at. Abort() reaches Finish() by another way, after pulling the
 * request out of its client.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Error.h"
#include "engine/net/HttpClient.h"

namespace Engine {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The first match wins, so of several Set-Cookie headers just the first is found. An absent header
// and an empty one both give an empty string.
std::string FindHeader(const std::vector<std::pair<std::string, std::string>>& headers,
                       std::string_view name) {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoringCase(key, name)) return value;
    return {};
}

// Works byte by byte, so a UTF-8 character becomes several escapes: C3 A9 turns into "%C3%A9". For
// '&' (0x26) the upper four bits give '2' and the lower four '6', hence "%26".
void AppendFormEncoded(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
}

}  // namespace

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::HttpError:
            return "HttpError";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::Timeout:
            return "Timeout";
        case HttpResult::Aborted:
            return "Aborted";
    }
    return "Unknown";
}

HttpRequest::HttpRequest(HttpMethod method, std::string url) : _method(method), _url(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::make_shared<HttpRequest>(HttpMethod::Get, std::move(url));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body,
                                               std::string_view contentType) {
    auto request = std::make_shared<HttpRequest>(HttpMethod::Post, std::move(url));
    request->SetBody(std::move(body));
    if (!contentType.empty()) request->SetHeader("Content-Type", contentType);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const HttpFormFields& fields) {
    auto request = std::make_shared<HttpRequest>(HttpMethod::Post, std::move(url));
    request->SetFormBody(fields);
    return request;
}

std::string HttpRequest::EncodeForm(const HttpFormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After the first pair `out` holds at least its '=', so this test places the separator
        // correctly even for empty names: {"", "x"} and {"y", ""} give "=x&y=".
        if (!out.empty()) out += '&';
        AppendFormEncoded(out, name);
        out += '=';
        AppendFormEncoded(out, value);
    }
    return out;
}

void HttpRequest::AssertNotSent() const {
    ENGINE_ASSERT(!_sent, "an HTTP request cannot be changed once it was sent");
}

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    AssertNotSent();
    // A match keeps its place in the list and the spelling of its name; just the value changes.
    for (auto& header : _headers) {
        if (EqualsIgnoringCase(header.first, name)) {
            header.second = std::string(value);
            return;
        }
    }
    _headers.emplace_back(std::string(name), std::string(value));
}

void HttpRequest::SetBody(std::string body) {
    AssertNotSent();
    _body = std::move(body);
}

void HttpRequest::SetBody(const std::vector<uint8_t>& bytes) {
    AssertNotSent();
    _body.assign(bytes.begin(), bytes.end());
}

void HttpRequest::SetFormBody(const HttpFormFields& fields) {
    // SetHeader() then replaces a Content-Type set earlier, which would not fit this body.
    SetBody(EncodeForm(fields));
    SetHeader("Content-Type", "application/x-www-form-urlencoded");
}

void HttpRequest::SetTimeoutSeconds(double seconds) {
    AssertNotSent();
    _timeoutSeconds = seconds;
}

void HttpRequest::SetStallTimeoutSeconds(double seconds) {
    AssertNotSent();
    _stallTimeoutSeconds = seconds;
}

void HttpRequest::SetMaxResponseBytes(uint64_t bytes) {
    AssertNotSent();
    _maxResponseBytes = bytes;
}

void HttpRequest::SetRedirectRule(RedirectRule rule) {
    AssertNotSent();
    _redirectRule = rule;
}

void HttpRequest::SetOnComplete(CompletionCallback callback) {
    AssertNotSent();
    _onComplete = std::move(callback);
}

std::string HttpRequest::Header(std::string_view name) const {
    return FindHeader(_headers, name);
}

// Builds a new string on each call and converts nothing: the bytes are taken as they came,
// whatever character set the server named.
std::string HttpRequest::ResponseText() const {
    return std::string(_responseBytes.begin(), _responseBytes.end());
}

std::string HttpRequest::ResponseHeader(std::string_view name) const {
    return FindHeader(_responseHeaders, name);
}

// Cancel() drops the client's share of this object, so the caller must hold its own shared_ptr
// during the call. A request that was not sent yet has no client and just becomes Aborted, after
// which Send() returns it unstarted.
void HttpRequest::Abort() {
    if (IsDone()) return;
    if (_client != nullptr) _client->Cancel(*this);
    _onComplete = nullptr;
    Finish(HttpResult::Aborted, "Request aborted");
}

// Records the outcome but runs no callback; Poll() does that later. A completed exchange shows
// full progress even if its size was unknown, while after other failures the progress stays where
// it stopped.
void HttpRequest::Finish(HttpResult result, std::string error) {
    _result = result;
    _error = std::move(error);
    if (result == HttpResult::Success || result == HttpResult::HttpError) {
        _uploadProgress = 1.0f;
        _downloadProgress = 1.0f;
    }
}

}  // namespace Engine
