// The parts of HttpClient that do not depend on how a transfer is made: the
// two ways to send a request and the way responses reach the main thread.
// Shared by the libcurl client (HttpClient.cpp) and the browser's
// (hosts/web/platform/WebHttpClient.cpp).
#include "engine/platform/HttpClient.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {

// How responses reach the main thread, shared by every client.
struct MainThreadDelivery {
    std::mutex mutex;
    HttpClient::Poster poster;
    std::deque<std::function<void()>> waiting; // posted while no poster was set
};

MainThreadDelivery& delivery()
{
    static MainThreadDelivery instance;
    return instance;
}

} // namespace

void HttpClient::get(const std::string& url, const std::string& tag, HttpCallback callback)
{
    HttpRequest request;
    request.url = url;
    request.tag = tag;
    request.callback = std::move(callback);
    send(std::move(request));
}

void HttpClient::post(const std::string& url, std::vector<uint8_t> body, const std::string& tag,
                      HttpCallback callback)
{
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = std::move(body);
    request.tag = tag;
    request.callback = std::move(callback);
    send(std::move(request));
}

void HttpClient::postToMainThread(std::function<void()> task)
{
    Poster poster;
    {
        std::lock_guard lock(delivery().mutex);
        if (!delivery().poster) {
            delivery().waiting.push_back(std::move(task));
            return;
        }
        poster = delivery().poster;
    }
    poster(std::move(task));
}

void HttpClient::setMainThreadPoster(Poster poster)
{
    std::lock_guard lock(delivery().mutex);
    delivery().poster = poster;
    if (!poster) return;
    // Responses that arrived before there was a poster go through the new one,
    // under the lock so that none that arrives now overtakes them.
    std::deque<std::function<void()>> waiting;
    waiting.swap(delivery().waiting);
    for (auto& task : waiting) poster(std::move(task));
}

size_t HttpClient::deliverResponses()
{
    std::deque<std::function<void()>> waiting;
    {
        std::lock_guard lock(delivery().mutex);
        waiting.swap(delivery().waiting);
    }
    for (auto& task : waiting) task();
    return waiting.size();
}

} // namespace engine
