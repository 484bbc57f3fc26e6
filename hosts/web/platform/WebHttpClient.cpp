// engine::HttpClient for the browser build, on the browser's fetch
// (emscripten_fetch). There is no worker thread: the browser runs the transfer
// and calls back on the main thread, where the response is posted like the
// desktop's, so callbacks run from the director's task queue in both builds.
// The browser adds what libcurl's options give on the desktop: its own
// certificates (caFile is ignored), redirects only within http and https, and
// cross-origin rules (the server must allow the page's origin). The browser
// follows redirects itself: a redirect to another origin is held only by those
// rules (the target must allow the page too), not refused here.
#include "engine/platform/HttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace engine {

namespace {

bool isHttpAddress(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

struct HttpClient::State {
    HttpClient* owner = nullptr;
    size_t pending = 0;
    double timeout = 30;
    double connectTimeout = 10; // the browser has no separate connect timeout
    size_t maxReplyBytes = kDefaultMaxReplyBytes;

    struct Transfer;
    static void finish(emscripten_fetch_t* fetch, bool transferred);
    static void onSuccess(emscripten_fetch_t* fetch) { finish(fetch, true); }
    static void onError(emscripten_fetch_t* fetch) { finish(fetch, false); }
    static void onProgress(emscripten_fetch_t* fetch);
};

// One transfer in flight; owned by the fetch until it ends.
struct HttpClient::State::Transfer {
    std::weak_ptr<State> state;
    HttpRequest request;
    std::vector<std::string> headerStorage;
    std::vector<const char*> headerPointers;
    size_t maxReplyBytes = 0;
    bool tooLarge = false;
};

void HttpClient::State::finish(emscripten_fetch_t* fetch, bool transferred)
{
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    response.tag = transfer->request.tag;
    response.url = transfer->request.url;
    response.statusCode = fetch->status;
    if (transfer->tooLarge || fetch->numBytes > transfer->maxReplyBytes) {
        response.error = "the reply is larger than " + std::to_string(transfer->maxReplyBytes) + " bytes";
    } else if (!transferred && fetch->status == 0) {
        response.error = "no answer (network error, timeout or a cross-origin refusal)";
    } else {
        const auto* bytes = reinterpret_cast<const uint8_t*>(fetch->data);
        if (bytes) response.body.assign(bytes, bytes + fetch->numBytes);
        response.succeeded = fetch->status >= 200 && fetch->status < 300;
        if (!response.succeeded) response.error = "HTTP status " + std::to_string(fetch->status);
    }
    std::shared_ptr<State> state = transfer->state.lock();
    if (state && state->pending > 0) --state->pending;
    postToMainThread([weak = transfer->state, callback = std::move(transfer->request.callback),
                      response = std::move(response)] {
        std::shared_ptr<State> alive = weak.lock();
        if (!alive || !callback || !alive->owner) return; // the client is gone
        callback(*alive->owner, response);
    });
    delete transfer;
    emscripten_fetch_close(fetch);
}

void HttpClient::State::onProgress(emscripten_fetch_t* fetch)
{
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (fetch->totalBytes > transfer->maxReplyBytes ||
        fetch->dataOffset + fetch->numBytes > transfer->maxReplyBytes)
        transfer->tooLarge = true;
}

HttpClient& HttpClient::getInstance()
{
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : state_(std::make_shared<State>()) { state_->owner = this; }

HttpClient::~HttpClient() { state_->owner = nullptr; }

void HttpClient::shutdown()
{
    // The browser ends its own transfers; those in flight report to the old
    // state, which no longer has an owner, so their callbacks are not run.
    auto fresh = std::make_shared<State>();
    fresh->timeout = state_->timeout;
    fresh->connectTimeout = state_->connectTimeout;
    fresh->maxReplyBytes = state_->maxReplyBytes;
    fresh->owner = this;
    state_->owner = nullptr;
    state_ = std::move(fresh);
}

void HttpClient::send(HttpRequest request)
{
    if (!isHttpAddress(request.url)) {
        HttpResponse response;
        response.tag = request.tag;
        response.url = request.url;
        response.error = "only http and https addresses are fetched";
        postToMainThread([weak = std::weak_ptr<State>(state_), callback = std::move(request.callback),
                          response = std::move(response)] {
            std::shared_ptr<State> alive = weak.lock();
            if (alive && callback && alive->owner) callback(*alive->owner, response);
        });
        return;
    }
    auto* transfer = new State::Transfer;
    transfer->state = state_;
    transfer->maxReplyBytes = state_->maxReplyBytes;
    transfer->request = std::move(request);
    for (const std::string& header : transfer->request.headers) {
        size_t colon = header.find(':');
        if (colon == std::string::npos) continue;
        size_t valueAt = header.find_first_not_of(' ', colon + 1);
        transfer->headerStorage.push_back(header.substr(0, colon));
        transfer->headerStorage.push_back(valueAt == std::string::npos ? std::string()
                                                                       : header.substr(valueAt));
    }
    for (const std::string& part : transfer->headerStorage) transfer->headerPointers.push_back(part.c_str());
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const bool post = transfer->request.method == HttpRequest::Method::Post;
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = State::onSuccess;
    attr.onerror = State::onError;
    attr.onprogress = State::onProgress;
    attr.userData = transfer;
    const double seconds =
        transfer->request.timeoutSeconds > 0 ? transfer->request.timeoutSeconds : state_->timeout;
    attr.timeoutMSecs = static_cast<unsigned long>(seconds * 1000);
    attr.requestHeaders = transfer->headerPointers.data();
    if (post) {
        attr.requestData = reinterpret_cast<const char*>(transfer->request.body.data());
        attr.requestDataSize = transfer->request.body.size();
    }
    ++state_->pending;
    emscripten_fetch(&attr, transfer->request.url.c_str());
}

void HttpClient::setTimeout(double seconds) { state_->timeout = seconds > 0 ? seconds : 30; }
void HttpClient::setConnectTimeout(double seconds) { state_->connectTimeout = seconds > 0 ? seconds : 10; }
void HttpClient::setCaFile(const std::string&) {}
void HttpClient::setMaxReplyBytes(size_t bytes) { state_->maxReplyBytes = bytes; }
size_t HttpClient::pendingCount() const { return state_->pending; }

} // namespace engine
