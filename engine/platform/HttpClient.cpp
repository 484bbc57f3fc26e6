/*
 * Runs HTTP requests one at a time on a worker thread and delivers the replies on the main thread.
 * send() queues a request and starts the worker when none is there; run() takes requests in order,
 * perform() follows redirects and judges the outcome, and transfer() drives libcurl. The mutex in
 * State guards the queue, the settings and the pending count, while epoch and the weak pointer let
 * a posted reply notice that its client was shut down or destroyed. shutdown() drops queued
 * requests and joins the worker, after which send() can start a new one.
 */
#include "engine/platform/HttpClient.h"

#include "engine/platform/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// On the thread that makes the first client, before that client's destructor
// is registered to run at exit: the TLS library's own exit handler is then
// registered first and runs after the client has stopped its worker.
void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl takes 0 to mean its default rather than an instant timeout, so the value is kept at 1 ms or
// more: 0.0004 s gives 1.
long toMilliseconds(double seconds) { return static_cast<long>(std::max(seconds, 0.001) * 1000.0); }

// "scheme://host:port" of an address, the port filled in when it is the
// scheme's default; empty when the address does not parse.
std::string originOf(const std::string& url)
{
    CURLU* parts = curl_url();
    if (!parts) return {};
    std::string origin;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    // CURLU_DEFAULT_PORT makes an http address with port 80 written out and one without it give
    // the same origin; lower case does the same for host and scheme.
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        origin = std::string(scheme) + "://" + host + ":" + port;
        std::transform(origin.begin(), origin.end(), origin.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parts);
    return origin;
}

// Outside text in a log line: control bytes would forge or break lines.
std::string printable(const std::string& text)
{
    std::string out;
    for (unsigned char c : text.substr(0, 200)) out += (c < 0x20 || c == 0x7F) ? '?' : char(c);
    return out;
}

bool isRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

struct HttpClient::State {
    HttpClient* owner = nullptr; // read and cleared on the main thread only
    // Guards the fields shared with the worker: queue, pending, stopping, multi and the settings.
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<HttpRequest> queue;
    size_t pending = 0; // queued and in flight
    bool stopping = false;
    std::atomic<bool> abort{false};
    // Set while the worker runs a transfer, so that shutdown() can wake it.
    CURLM* multi = nullptr;
    // Counts shutdowns; a reply posted before the last one is not run.
    uint64_t epoch = 0;
    std::thread worker;

    double timeout = 30;
    double connectTimeout = 10;
    std::string caFile;
    size_t maxReplyBytes = kDefaultMaxReplyBytes;

    void run(std::weak_ptr<State> self, uint64_t workerEpoch);
    // refusedRedirect: the log line for a redirect that was not followed.
    HttpResponse perform(CURL* curl, CURLM* transfers, const HttpRequest& request,
                         std::string& refusedRedirect);
    CURLcode transfer(CURL* curl, CURLM* transfers);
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
    // Written as a subtraction so that a huge count can't overflow a sum; body never grows past
    // limit, so the difference can't wrap. With limit 100 and 90 bytes held, a block of 10 passes
    // and one of 11 stops the transfer.
    if (bytes > sink->limit - sink->body->size()) {
        sink->tooLarge = true;
        return 0; // makes curl stop with CURLE_WRITE_ERROR
    }
    sink->body->insert(sink->body->end(), data, data + bytes);
    return bytes;
}

// curl calls this during a transfer; a non-zero result makes it end with
// CURLE_ABORTED_BY_CALLBACK, the code transfer() also returns when it sees the flag itself.
int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

} // namespace

// One transfer of the easy handle through the worker's multi handle, so that
// shutdown() can wake a transfer that waits on a silent server at once.
CURLcode HttpClient::State::transfer(CURL* curl, CURLM* transfers)
{
    if (curl_multi_add_handle(transfers, curl) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(transfers, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // Stands if no DONE message for this handle turns up, so a missing result is never
            // read as success.
            result = CURLE_RECV_ERROR;
            while (CURLMsg* message = curl_multi_info_read(transfers, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
                    result = message->data.result;
            break;
        }
        // Looked at before the wait and again after it, so a shutdown isn't followed by another
        // round of work.
        if (abort) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(transfers, nullptr, 0, 1000, nullptr);
        if (abort) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    // Each way out of the loop passes here: the easy handle has to leave the multi handle before
    // it is used for the next request.
    curl_multi_remove_handle(transfers, curl);
    return result;
}

HttpResponse HttpClient::State::perform(CURL* curl, CURLM* transfers, const HttpRequest& request,
                                        std::string& refusedRedirect)
{
    double timeoutNow, connectNow;
    std::string caNow;
    size_t limit;
    {
        // Settings are copied under the lock, so a setter called on another thread during the
        // transfer affects later requests and not this one. A value in the request wins over the
        // client's.
        std::lock_guard lock(mutex);
        timeoutNow = request.timeoutSeconds > 0 ? request.timeoutSeconds : timeout;
        // The connect limit can't exceed the total: with a total of 5 s and a connect limit of 10
        // s, both become 5 s.
        connectNow = std::min(
            request.connectTimeoutSeconds > 0 ? request.connectTimeoutSeconds : connectTimeout, timeoutNow);
        caNow = request.caFile.empty() ? caFile : request.caFile;
        limit = request.maxReplyBytes > 0 ? request.maxReplyBytes : maxReplyBytes;
    }

    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;

    std::string url = request.url;
    bool post = request.method == HttpRequest::Method::Post;
    CURLcode result = CURLE_OK;
    ReplySink sink{&response.body, limit};
    char errorText[CURL_ERROR_SIZE] = {};
    for (int redirects = 0;; ++redirects) {
        curl_easy_reset(curl); // keeps the connection cache
        errorText[0] = '\0';
        response.body.clear();

        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L); // followed below, within one server
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Diffcase");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, toMilliseconds(timeoutNow));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(connectNow));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeReply);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // Lets curl refuse a reply whose declared length is too big before reading it;
        // writeReply() covers replies that declare none.
        if (limit <= static_cast<size_t>(INT64_MAX))
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
        // Progress reporting has to be on, or curl would not call checkAbort().
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
        if (!caNow.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caNow.c_str());

        if (post) {
            // With a null body pointer curl would take the body from its read callback, so an
            // empty POST passes an empty string and size 0. curl doesn't copy the bytes; request
            // keeps them alive for the transfer.
            static const char kNoBody[] = "";
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                             request.body.empty() ? kNoBody
                                                  : reinterpret_cast<const char*>(request.body.data()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }

        // "Expect:" keeps curl from waiting for a 100-continue on large bodies.
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        for (const std::string& header : request.headers) {
            if (curl_slist* more = curl_slist_append(headers, header.c_str())) headers = more;
        }
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

        result = transfer(curl, transfers);
        curl_slist_free_all(headers);
        response.statusCode = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);

        char* location = nullptr;
        // A redirect status without a Location leaves the loop too and is reported below as an
        // HTTP status error.
        if (result != CURLE_OK || !isRedirect(response.statusCode) ||
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            break;
        // Copied because curl owns the string and the reset for the next hop frees it.
        const std::string next = location;
        const std::string from = originOf(url);
        const std::string to = originOf(next);
        // The same headers and, after 307 or 308, the same body go to the next address, so it has
        // to be the same server.
        if (from.empty() || from != to) {
            refusedRedirect = "http: the redirect from " + printable(from) + " to " +
                              printable(to.empty() ? next : to) +
                              " is refused (another scheme, host or port)";
            response.body.clear();
            response.error = "redirect to " +
                             (to.empty() ? std::string("an address that does not parse") : to) +
                             " refused: only redirects within " + from + " are followed";
            return response;
        }
        // redirects counts the hops already followed: with a limit of 5, five are followed and the
        // sixth ends here.
        if (redirects == kMaxRedirects) {
            response.body.clear();
            response.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return response;
        }
        // As browsers do: 303, and 301 or 302 after a POST, go on with a GET.
        const long status = response.statusCode;
        if (status == 303 || ((status == 301 || status == 302) && post)) post = false;
        url = next;
    }

    // Tested first because a stop by writeReply() also shows up as a curl error,
    // CURLE_WRITE_ERROR, with a less telling text.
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
    // A broken transfer keeps no partial body, while an error page with a status such as 404 stays
    // readable for the callback.
    if (!response.succeeded && result != CURLE_OK) response.body.clear();
    return response;
}

void HttpClient::State::run(std::weak_ptr<State> self, uint64_t workerEpoch)
{
    CURL* curl = curl_easy_init();
    CURLM* transfers = curl_multi_init();
    {
        // Published under the lock and cleared the same way before cleanup, so shutdown() can't
        // wake a multi handle that is already gone.
        std::lock_guard lock(mutex);
        multi = transfers;
    }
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
        std::string note; // logged on the main thread, where the log's sink lives
        if (curl && transfers) {
            response = perform(curl, transfers, request, note);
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
            // shutdown() has already set pending to 0, so counting this request down too would
            // wrap it; its reply is dropped.
            if (stopping) break;
            postToMainThread([self, workerEpoch, note = std::move(note),
                              callback = std::move(request.callback), response = std::move(response)] {
                if (!note.empty()) log("%s", note.c_str());
                std::shared_ptr<State> state = self.lock();
                if (!state || !callback) return; // the client is gone
                HttpClient* client = state->owner;
                if (client && state->epoch == workerEpoch) callback(*client, response);
            });
            --pending;
        }
    }
    {
        std::lock_guard lock(mutex);
        multi = nullptr;
    }
    if (transfers) curl_multi_cleanup(transfers);
    if (curl) curl_easy_cleanup(curl);
}

HttpClient& HttpClient::getInstance()
{
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : state_(std::make_shared<State>())
{
    initialiseCurl();
    state_->owner = this;
}

HttpClient::~HttpClient()
{
    shutdown();
    state_->owner = nullptr;
}

void HttpClient::shutdown()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->abort = true;
        state_->queue.clear();
        state_->pending = 0;
        ++state_->epoch;
        // Three waits are covered: the wake-up here ends a poll, abort ends a running transfer,
        // and notify_all() below ends the wait for work.
        if (state_->multi) curl_multi_wakeup(state_->multi);
    }
    state_->wake.notify_all();
    // The lock is free here because the worker needs it to finish.
    if (state_->worker.joinable()) state_->worker.join();
    std::lock_guard lock(state_->mutex);
    // Reset after the join; done earlier, the worker could miss the request to stop.
    state_->stopping = false;
    state_->abort = false;
}

void HttpClient::send(HttpRequest request)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(request));
        ++state_->pending;
        if (!state_->worker.joinable()) {
            State* state = state_.get();
            // The raw pointer stays valid because the destructor joins the worker before state_
            // goes. Replies get the weak pointer, so a late one can't keep the state alive.
            state_->worker = std::thread([state, self = std::weak_ptr<State>(state_), epoch = state_->epoch] {
                state->run(self, epoch);
            });
        }
    }
    state_->wake.notify_one();
}

void HttpClient::setTimeout(double seconds)
{
    std::lock_guard lock(state_->mutex);
    // Zero or a negative value restores the default.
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
