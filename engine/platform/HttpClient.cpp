#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long toMilliseconds(double seconds) { return static_cast<long>(std::max(seconds, 0.001) * 1000.0); }

} // namespace

struct HttpClient::State {
    HttpClient* owner = nullptr; // read and cleared on the main thread only
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<HttpRequest> queue;
    size_t pending = 0; // queued and in flight
    bool stopping = false;
    std::atomic<bool> abort{false};
    std::thread worker;

    double timeout = 30;
    double connectTimeout = 10;
    std::string caFile;
    size_t maxReplyBytes = kDefaultMaxReplyBytes;

    void run(std::weak_ptr<State> self);
    HttpResponse perform(CURL* curl, const HttpRequest& request);
};

namespace {

struct ReplySink {
    std::vector<uint8_t>* body;
    size_t limit;
    bool tooLarge = false;
};

size_t writeReply(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<ReplySink*>(user);
    const size_t bytes = size * count;
    if (bytes > sink->limit - sink->body->size()) {
        sink->tooLarge = true;
        return 0; // makes curl stop with CURLE_WRITE_ERROR
    }
    sink->body->insert(sink->body->end(), data, data + bytes);
    return bytes;
}

int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

} // namespace

HttpResponse HttpClient::State::perform(CURL* curl, const HttpRequest& request)
{
    double timeoutNow, connectNow;
    std::string caNow;
    size_t limit;
    {
        std::lock_guard lock(mutex);
        timeoutNow = request.timeoutSeconds > 0 ? request.timeoutSeconds : timeout;
        connectNow = std::min(
            request.connectTimeoutSeconds > 0 ? request.connectTimeoutSeconds : connectTimeout, timeoutNow);
        caNow = request.caFile.empty() ? caFile : request.caFile;
        limit = request.maxReplyBytes > 0 ? request.maxReplyBytes : maxReplyBytes;
    }

    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;

    curl_easy_reset(curl); // keeps the connection cache
    char errorText[CURL_ERROR_SIZE] = {};
    ReplySink sink{&response.body, limit};

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Diffcase");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, toMilliseconds(timeoutNow));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(connectNow));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (limit <= static_cast<size_t>(INT64_MAX))
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
    if (!caNow.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caNow.c_str());

    if (request.method == HttpRequest::Method::Post) {
        static const char kNoBody[] = "";
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                         request.body.empty() ? kNoBody : reinterpret_cast<const char*>(request.body.data()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    // "Expect:" keeps curl from waiting for a 100-continue on large bodies.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const std::string& header : request.headers) {
        if (curl_slist* more = curl_slist_append(headers, header.c_str())) headers = more;
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);

    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.body.clear();
        response.body.shrink_to_fit();
        response.error = "reply larger than " + std::to_string(limit) + " bytes";
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "cancelled";
    } else if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        response.error = "HTTP status " + std::to_string(response.statusCode);
    } else {
        response.succeeded = true;
    }
    if (!response.succeeded && result != CURLE_OK) response.body.clear();
    return response;
}

void HttpClient::State::run(std::weak_ptr<State> self)
{
    initialiseCurl();
    CURL* curl = curl_easy_init();
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) break;
            request = std::move(queue.front());
            queue.pop_front();
        }

        HttpResponse response;
        if (curl) {
            response = perform(curl, request);
        } else {
            response.tag = request.tag;
            response.url = request.url;
            response.error = "libcurl could not be started";
        }

        // Posted and counted down under one lock: whoever asks for the pending
        // count (a reply's own callback included) sees the request either still
        // pending and its reply not yet queued, or gone and its reply queued.
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            postToMainThread([self, callback = std::move(request.callback), response = std::move(response)] {
                std::shared_ptr<State> state = self.lock();
                if (!state || !callback) return; // the client is gone
                HttpClient* client = state->owner;
                if (client) callback(*client, response);
            });
            --pending;
        }
    }
    if (curl) curl_easy_cleanup(curl);
}

HttpClient& HttpClient::getInstance()
{
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : state_(std::make_shared<State>()) { state_->owner = this; }

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->abort = true;
        state_->queue.clear();
    }
    state_->wake.notify_all();
    if (state_->worker.joinable()) state_->worker.join();
    state_->owner = nullptr;
}

void HttpClient::send(HttpRequest request)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(request));
        ++state_->pending;
        if (!state_->worker.joinable()) {
            State* state = state_.get();
            state_->worker = std::thread([state, self = std::weak_ptr<State>(state_)] { state->run(self); });
        }
    }
    state_->wake.notify_one();
}

void HttpClient::setTimeout(double seconds)
{
    std::lock_guard lock(state_->mutex);
    state_->timeout = seconds > 0 ? seconds : 30;
}

void HttpClient::setConnectTimeout(double seconds)
{
    std::lock_guard lock(state_->mutex);
    state_->connectTimeout = seconds > 0 ? seconds : 10;
}

void HttpClient::setCaFile(const std::string& path)
{
    std::lock_guard lock(state_->mutex);
    state_->caFile = path;
}

void HttpClient::setMaxReplyBytes(size_t bytes)
{
    std::lock_guard lock(state_->mutex);
    state_->maxReplyBytes = bytes;
}

size_t HttpClient::pendingCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->pending;
}

} // namespace engine
