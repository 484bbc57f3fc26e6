#pragma once
// HTTP GET and POST on libcurl. Requests run one after another on one worker
// thread; each response is handed to the main thread through the poster and
// its callback runs there. Only http:// and https:// addresses are fetched.
// Redirects are followed (at most five) only within the same scheme, host and
// port: a server cannot send the client to another machine, or from https to
// http. A redirect elsewhere fails the request and is logged.
//
//     engine::HttpRequest request;
//     request.url = "http://example.test/config/config_1001.json";
//     request.tag = "config_1001";
//     request.callback = [](engine::HttpClient&, const engine::HttpResponse& r) {
//         if (r.succeeded) use(r.text());
//     };
//     engine::HttpClient::getInstance().send(std::move(request));
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
struct HttpResponse;

// Runs on the main thread with the client that sent the request.
using HttpCallback = std::function<void(HttpClient& client, const HttpResponse& response)>;

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::string tag;                  // handed back in the response, untouched
    std::vector<uint8_t> body;        // sent with POST (may be empty)
    std::vector<std::string> headers; // "Name: value"
    double timeoutSeconds = 0;        // whole transfer; 0 takes the client's
    double connectTimeoutSeconds = 0; // connection set-up; 0 takes the client's
    size_t maxReplyBytes = 0;         // a larger reply fails; 0 takes the client's
    std::string caFile;               // PEM file to trust for HTTPS; empty takes the client's
    HttpCallback callback;
};

struct HttpResponse {
    std::string tag;
    std::string url;
    // The transfer completed and the server answered 2xx.
    bool succeeded = false;
    long statusCode = 0;       // 0 when no HTTP answer came
    std::vector<uint8_t> body; // also kept for a non-2xx answer
    std::string error;         // why it failed; empty on success

    std::string text() const { return std::string(body.begin(), body.end()); }
};

class HttpClient {
public:
    // Hands a task to the main thread; called on the worker thread.
    using Poster = std::function<void(std::function<void()> task)>;

    static constexpr size_t kDefaultMaxReplyBytes = size_t{16} << 20;
    static constexpr int kMaxRedirects = 5;

    // The engine's shared client.
    static HttpClient& getInstance();

    HttpClient();
    // As shutdown().
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request);
    // Stops the worker and waits for it: the request in flight is aborted,
    // queued ones are dropped, and callbacks not yet run on the main thread
    // are not run. A host calls it before it tears down what the worker uses
    // (the director its replies are posted to, the TLS library at exit). A
    // later send() starts a new worker.
    void shutdown();
    void get(const std::string& url, const std::string& tag, HttpCallback callback);
    void post(const std::string& url, std::vector<uint8_t> body, const std::string& tag,
              HttpCallback callback);

    // Defaults for requests that do not set their own.
    void setTimeout(double seconds);         // 30 s at start
    void setConnectTimeout(double seconds);  // 10 s at start
    void setCaFile(const std::string& path); // empty: the system's certificates
    // A larger reply fails with an error instead of being kept.
    void setMaxReplyBytes(size_t bytes);

    // Requests queued or in flight whose responses have not been posted yet.
    size_t pendingCount() const;

    // How responses reach the main thread, for every client. The engine sets
    // it to Director::runOnMainThread; tests set their own. Until one is set,
    // responses wait for deliverResponses().
    static void setMainThreadPoster(Poster poster);
    // Runs, on the calling thread, the responses that arrived while no poster
    // was set; answers how many ran.
    static size_t deliverResponses();

private:
    struct State;
    // Hands a response's callback to the poster, or keeps it for
    // deliverResponses() while there is none; from any thread.
    static void postToMainThread(std::function<void()> task);

    std::shared_ptr<State> state_;
};

} // namespace engine
