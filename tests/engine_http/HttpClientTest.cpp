/*
 * Runs HttpClient against real HTTP and HTTPS servers on the loopback interface and checks what
 * its callbacks receive. The fixture installs a poster that puts the client's finished responses
 * in a queue, and the test thread runs them from there, so callbacks can write to a test's local
 * variables without a lock. Server handlers run on other threads and share atomics and a
 * mutex-guarded list with the test, which show what reached the server and when. Setup installs
 * the poster and the routes before the client exists; teardown lets held handlers go and destroys
 * the client before it stops the server.
 */
#include "LoopbackServer.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "tests/support/LoopbackCertificate.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

namespace {

// Stands in for the Director's task queue: the worker posts here and the test
// thread runs what was posted.
class MainThread {
public:
    void post(std::function<void()> task)
    {
        // Notified under the lock: once the waiter sees the task, this call is over,
        // so the test may end and destroy this object.
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        wake_.notify_all();
    }

    // Runs posted tasks on this thread until `done` answers true; false after `seconds`.
    bool runUntil(const std::function<bool()>& done, double seconds = 15)
    {
        // One deadline covers the whole call, however many tasks run in it.
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        // `done` is asked on this thread between tasks and without the lock, so it may read
        // whatever the callbacks wrote.
        while (!done()) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                if (!wake_.wait_until(lock, deadline, [&] { return !tasks_.empty(); })) return done();
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            // The task runs with the lock released, because a callback may send another request
            // whose response is posted here meanwhile.
            task();
        }
        return true;
    }

    // Runs what is posted within `seconds`, whatever it is.
    void runFor(double seconds)
    {
        // The condition is never met, so this lasts the full time even when no task comes. Tests
        // use it to give an unwanted callback the chance to show up.
        runUntil([] { return false; }, seconds);
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
};

// A port on which nothing listens.
int closedPort()
{
    // The port stays 0 in the bind, so the system picks a free one, and getsockname reads back
    // which. The socket never listens and is closed before the number is returned, so a connection
    // to it is refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The pattern holds every byte value, zero included, in each full run of 256 bytes, and the i /
// 256 term shifts each run by one so that a lost or repeated block shows. Byte 1 is 31, byte 9 is
// 279 & 0xFF = 23, and byte 256 is 1 where byte 0 is 0.
std::string binaryBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 256) & 0xFF);
    return bytes;
}

using test_support::Certificate;
using test_support::certificate;

// Routes shared by the HTTP and the HTTPS server.
template <typename ServerType>
void addRoutes(ServerType& server, std::atomic<bool>& releaseSlow, std::atomic<int>& slowArrived,
               std::atomic<int>& slowAnswered, std::mutex& orderMutex, std::vector<int>& order,
               std::atomic<int>& active, std::atomic<int>& maxActive)
{
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(binaryBytes(1000), "application/octet-stream");
    });
    // Method, body, X-Test header and decoded q parameter, joined by bars. An absent header or
    // parameter gives an empty field, so a bare POST with q=1 is answered with POST|||1.
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "|" + req.body + "|" + req.get_header_value("X-Test") + "|" +
                            req.get_param_value("q"),
                        "application/octet-stream");
    });
    server.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("{\"status\":0}", "application/json");
    });
    // The size is known before the body is sent, so the reply states its length, unlike the one
    // from /chunked.
    server.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'b'), "application/octet-stream");
    });
    server.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
        const size_t total = std::stoul(req.get_param_value("n"));
        // The count lives on the heap because the provider is called once per chunk and its
        // by-value captures are const; the shared pointer carries the progress from one call to
        // the next.
        auto sent = std::make_shared<size_t>(0);
        res.set_chunked_content_provider("application/octet-stream",
                                         [total, sent](size_t, httplib::DataSink& sink) {
                                             const std::string chunk(65536, 'c');
                                             if (*sent >= total) {
                                                 sink.done();
                                                 return true;
                                             }
                                             // The last chunk is cut to what is left: for n=99999
                                             // the calls write 65536 and then 34463 bytes, and the
                                             // third call ends the reply.
                                             const size_t n = std::min(chunk.size(), total - *sent);
                                             *sent += n;
                                             // A failed write is passed on as false, which ends
                                             // the stream once the client has dropped the
                                             // connection.
                                             return sink.write(chunk.data(), n);
                                         });
    });
    // Answers when released (every test's end releases it); the bound only keeps a broken run finite.
    server.Get("/slow",
               [&releaseSlow, &slowArrived, &slowAnswered](const httplib::Request&, httplib::Response& res) {
                   // Counted before the wait, so a test can tell that its request is inside the
                   // handler. slowAnswered goes up only after the wait, so a zero there means that
                   // nothing has been answered yet.
                   ++slowArrived;
                   const auto deadline = Clock::now() + std::chrono::seconds(60);
                   while (!releaseSlow.load() && Clock::now() < deadline)
                       std::this_thread::sleep_for(std::chrono::milliseconds(5));
                   ++slowAnswered;
                   res.set_content("late", "text/plain");
               });
    server.Get("/redirect",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // To any address: /to?target=URL[&status=N].
    auto redirectTo = [](const httplib::Request& req, httplib::Response& res) {
        const int status = req.has_param("status") ? std::stoi(req.get_param_value("status")) : 302;
        res.set_redirect(req.get_param_value("target"), status);
    };
    // Registered for both methods, because a redirected POST has to arrive here as a POST first.
    server.Get("/to", redirectTo);
    server.Post("/to", redirectTo);
    // n more hops on this server, then /hello.
    server.Get("/hops", [](const httplib::Request& req, httplib::Response& res) {
        const int n = std::stoi(req.get_param_value("n"));
        // The request itself is not a hop, so n gives n + 1 redirects: n=4 leads through 3, 2, 1
        // and 0 to /hello, which makes five.
        res.set_redirect(n > 0 ? "/hops?n=" + std::to_string(n - 1) : "/hello");
    });
    server.Get("/order", [&](const httplib::Request& req, httplib::Response& res) {
        const int now = ++active;
        int seen = maxActive.load();
        // Raises maxActive to `now` unless another handler has already stored a higher value. A
        // failed exchange reloads `seen`, so the comparison is repeated with the current maximum.
        while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {
        }
        // Keeps the handler busy long enough for a second request, if one were sent in parallel,
        // to overlap with it and push maxActive to 2.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        {
            std::lock_guard lock(orderMutex);
            order.push_back(std::stoi(req.get_param_value("i")));
        }
        --active;
        res.set_content(req.get_param_value("i"), "text/plain");
    });
}

// Fixture with one plain server and one client for each test. The queue, counters and list are
// declared before the server and the client, so they outlive both, whose threads use them.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The poster is static and thus serves every client, the shared instance included. It is
        // set before any request can finish, so responses go to this test's queue.
        HttpClient::setMainThreadPoster([this](std::function<void()> task) { main.post(std::move(task)); });
        addRoutes(*http, releaseSlow, slowArrived, slowAnswered, orderMutex, order, active, maxActive);
        ASSERT_TRUE(http.start());
        client = std::make_unique<HttpClient>();
    }

    void TearDown() override
    {
        // The order matters. Handlers in /slow are let go first, so that stopping the server need
        // not wait for their 60 second bound. The client goes next, while the queue it posts to
        // still exists.
        releaseSlow = true;
        client.reset();
        // The installed poster captures this fixture, so it must be gone before the fixture is
        // destroyed.
        HttpClient::setMainThreadPoster({});
        HttpClient::deliverResponses(); // nothing of this test may linger for the next
        http.stop();
    }

    // Sends and waits for the callback; fails the test when none comes.
    HttpResponse fetch(HttpRequest request)
    {
        std::optional<HttpResponse> got;
        // Every fetch thus also checks that the callback gets the client that sent the request and
        // runs on the test thread.
        request.callback = [&](HttpClient& from, const HttpResponse& response) {
            EXPECT_EQ(&from, client.get());
            EXPECT_EQ(std::this_thread::get_id(), testThread);
            got = response;
        };
        client->send(std::move(request));
        EXPECT_TRUE(main.runUntil([&] { return got.has_value(); })) << "no response";
        // After a timeout the test goes on with a default response; the expectation above has
        // already recorded the failure.
        return got.value_or(HttpResponse{});
    }

    HttpResponse fetchGet(const std::string& url, const std::string& tag = "t")
    {
        HttpRequest request;
        request.url = url;
        request.tag = tag;
        return fetch(std::move(request));
    }

    // Sends a request to the slow route and one queued behind it, each callback counting
    // into `called`; true once the slow one is in flight (the server is inside its handler).
    bool sendSlowWithOneQueued(int& called)
    {
        client->get(url("/slow"), "slow", [&called](HttpClient&, const HttpResponse&) { ++called; });
        client->get(url("/hello"), "queued", [&called](HttpClient&, const HttpResponse&) { ++called; });
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        // Polled, because the counter is raised by a server thread. A value of 1 also shows that
        // the second request has not taken the slow route; as requests run one at a time, it waits
        // in the client until the first one ends.
        while (slowArrived.load() == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return slowArrived.load() == 1;
    }

    std::string url(const std::string& path) const { return http.url("http", path); }

    MainThread main;
    // Taken when the fixture is constructed, which happens on the thread that runs the test body.
    const std::thread::id testThread = std::this_thread::get_id();
    std::atomic<bool> releaseSlow{false};
    std::atomic<int> slowArrived{0};  // requests that reached the slow route
    std::atomic<int> slowAnswered{0}; // and that it answered, once released
    std::mutex orderMutex;
    std::vector<int> order;
    // Handlers inside /order right now, and the most there have been at once.
    std::atomic<int> active{0}, maxActive{0};
    LoopbackServer<httplib::Server> http;
    std::unique_ptr<HttpClient> client;
};

} // namespace

TEST_F(HttpClientTest, GetAnswersOnTheMainThreadWithStatusBodyAndTag)
{
    HttpResponse r = fetchGet(url("/hello"), "config_1001");
    EXPECT_TRUE(r.succeeded) << r.error;
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.text(), "hello");
    EXPECT_EQ(r.tag, "config_1001");
    // The response repeats the address and the tag of its request, so one callback can serve
    // several requests.
    EXPECT_EQ(r.url, url("/hello"));
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, BinaryBodyIsKeptByteForByte)
{
    HttpResponse r = fetchGet(url("/binary"));
    ASSERT_TRUE(r.succeeded) << r.error;
    EXPECT_EQ(r.text(), binaryBytes(1000));
}

TEST_F(HttpClientTest, PostSendsBodyHeadersAndQuery)
{
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url("/echo?q=a%20b");
    // The length is given because the text contains a zero byte, at which the plain constructor
    // would stop. The five bytes are x, zero, y and the two bytes of one UTF-8 letter.
    const std::string body("x\0y\xce\xb4", 5);
    request.body.assign(body.begin(), body.end());
    request.headers = {"X-Test: yes"};
    HttpResponse r = fetch(std::move(request));
    ASSERT_TRUE(r.succeeded) << r.error;
    // The server decodes %20 in the query, so q comes back with a space.
    EXPECT_EQ(r.text(), "POST|" + body + "|yes|a b");
}

TEST_F(HttpClientTest, PostWithoutBody)
{
    std::optional<HttpResponse> got;
    client->post(url("/echo?q=1"), {}, "weeklist8", [&](HttpClient&, const HttpResponse& r) { got = r; });
    ASSERT_TRUE(main.runUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->succeeded) << got->error;
    EXPECT_EQ(got->text(), "POST|||1");
    EXPECT_EQ(got->tag, "weeklist8");
}

TEST_F(HttpClientTest, GetHelper)
{
    std::optional<HttpResponse> got;
    client->get(url("/hello"), "1002", [&](HttpClient&, const HttpResponse& r) { got = r; });
    ASSERT_TRUE(main.runUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->succeeded);
    EXPECT_EQ(got->tag, "1002");
}

TEST_F(HttpClientTest, NotFoundFailsWithItsStatusAndBody)
{
    HttpResponse r = fetchGet(url("/gone"));
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.statusCode, 404);
    // An HTTP error keeps its body for the caller, whereas a failed transfer or an oversized reply
    // gives an empty one.
    EXPECT_EQ(r.text(), "{\"status\":0}");
    EXPECT_NE(r.error.find("404"), std::string::npos) << r.error;

    HttpResponse unknown = fetchGet(url("/no/such/path"));
    EXPECT_FALSE(unknown.succeeded);
    EXPECT_EQ(unknown.statusCode, 404);
}

TEST_F(HttpClientTest, ConnectionRefusedFailsWithoutStatus)
{
    client->setTimeout(600); // a refusal fails at once, not when a timeout ends the wait
    HttpResponse r = fetchGet("http://127.0.0.1:" + std::to_string(closedPort()) + "/hello", "refused");
    EXPECT_FALSE(r.succeeded);
    // Status 0 means that no HTTP reply came at all, which tells this case from an error status
    // such as 404.
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.tag, "refused");
}

TEST_F(HttpClientTest, ReplyOverTheDefaultLimitFails)
{
    // The limit itself is still allowed: one byte more fails with an empty body, and exactly
    // `limit` bytes arrive whole.
    const size_t limit = HttpClient::kDefaultMaxReplyBytes;
    HttpResponse r = fetchGet(url("/big?n=" + std::to_string(limit + 1)));
    EXPECT_FALSE(r.succeeded);
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find("larger"), std::string::npos) << r.error;

    HttpResponse fits = fetchGet(url("/big?n=" + std::to_string(limit)));
    EXPECT_TRUE(fits.succeeded) << fits.error;
    EXPECT_EQ(fits.body.size(), limit);
}

TEST_F(HttpClientTest, StreamedReplyWithoutLengthIsCutAtTheLimit)
{
    client->setMaxReplyBytes(100000);
    // A chunked reply announces no length, so the client can find out that it is too large only by
    // counting what arrives. The error names the limit in force.
    HttpResponse r = fetchGet(url("/chunked?n=1000000"));
    EXPECT_FALSE(r.succeeded);
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find("100000"), std::string::npos) << r.error;

    HttpResponse small = fetchGet(url("/chunked?n=99999"));
    EXPECT_TRUE(small.succeeded) << small.error;
    EXPECT_EQ(small.body.size(), 99999u);

    // The client is still usable after a cut reply.
    EXPECT_TRUE(fetchGet(url("/hello")).succeeded);
}

TEST_F(HttpClientTest, ARequestsOwnReplyBoundOverridesTheClients)
{
    HttpRequest tight;
    tight.url = url("/chunked?n=5000");
    // 4096 is below the 5000 bytes asked for, while the client's default limit, used by the second
    // request, is above them.
    tight.maxReplyBytes = 4096;
    HttpResponse cut = fetch(std::move(tight));
    EXPECT_FALSE(cut.succeeded);
    EXPECT_NE(cut.error.find("4096"), std::string::npos) << cut.error;

    // The next request without its own bound takes the client's again.
    HttpResponse whole = fetchGet(url("/chunked?n=5000"));
    EXPECT_TRUE(whole.succeeded) << whole.error;
    EXPECT_EQ(whole.body.size(), 5000u);
}

TEST_F(HttpClientTest, TimeoutFails)
{
    HttpRequest request;
    request.url = url("/slow");
    // The slow route holds its answer until teardown, far beyond 0.3 seconds, so only the
    // request's own timeout can end this fetch.
    request.timeoutSeconds = 0.3;
    HttpResponse r = fetch(std::move(request));
    EXPECT_FALSE(r.succeeded);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(slowAnswered.load(), 0) << "the failure came from the timeout, before any answer";
}

TEST_F(HttpClientTest, ClientTimeoutAppliesToRequestsWithoutTheirOwn)
{
    // The request made by fetchGet sets no timeout, so the client's value has to apply.
    client->setTimeout(0.3);
    HttpResponse r = fetchGet(url("/slow"));
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(slowAnswered.load(), 0) << "the failure came from the timeout, before any answer";
}

TEST_F(HttpClientTest, RequestsRunOneAtATimeInOrder)
{
    std::vector<std::string> answers;
    // All six are queued before any callback can run, since callbacks run only inside runUntil
    // below.
    for (int i = 0; i < 6; ++i)
        client->get(url("/order?i=" + std::to_string(i)), std::to_string(i),
                    [&](HttpClient&, const HttpResponse& r) { answers.push_back(r.tag + "=" + r.text()); });
    // One after another, the six take at least 60 ms in their handlers, so some are still pending
    // here.
    EXPECT_GT(client->pendingCount(), 0u);
    ASSERT_TRUE(main.runUntil([&] { return answers.size() == 6; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"0=0", "1=1", "2=2", "3=3", "4=4", "5=5"}));
    // Read without orderMutex: each handler adds its number before it answers, and all six answers
    // are in.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Order alone would not rule out overlapping requests; a maximum of one does.
    EXPECT_EQ(maxActive.load(), 1);
}

TEST_F(HttpClientTest, RedirectIsFollowed)
{
    HttpResponse r = fetchGet(url("/redirect"));
    EXPECT_TRUE(r.succeeded) << r.error;
    EXPECT_EQ(r.text(), "hello");
}

// A second server on another port: whatever a redirect sends there must not reach it.
class RedirectTest : public HttpClientTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, as it installs the poster and creates the client that these
        // tests use.
        HttpClientTest::SetUp();
        other->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++otherRequests;
            res.set_content("elsewhere", "text/plain");
        });
        ASSERT_TRUE(other.start());
        engine::setLogSink([this](std::string_view line) {
            // A line may be logged from the client's worker while the test thread searches the
            // list, hence the lock here and in logged.
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        });
    }
    void TearDown() override
    {
        // The sink captures this fixture and writes to its list, so it is removed before either
        // goes away.
        engine::setLogSink({});
        other.stop();
        HttpClientTest::TearDown();
    }
    bool logged(const std::string& part)
    {
        std::lock_guard lock(logMutex);
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Address on server `from` that answers with a redirect to `target`. The target is encoded
    // because it is itself a URL, and characters such as & or ? in it would otherwise be read as
    // part of the outer query.
    static std::string redirectTo(const std::string& from, const std::string& target, int status = 302)
    {
        return from + "/to?status=" + std::to_string(status) +
               "&target=" + httplib::detail::encode_query_param(target);
    }

    LoopbackServer<httplib::Server> other;
    std::atomic<int> otherRequests{0};
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

TEST_F(RedirectTest, OnlyRedirectsWithinTheSameSchemeHostAndPortAreFollowed)
{
    const std::string here = "http://127.0.0.1:" + std::to_string(http.port());
    const std::string elsewhere = "http://127.0.0.1:" + std::to_string(other.port());
    struct Case {
        std::string what;
        std::string url;
        bool followed;
    };
    const Case cases[] = {
        {"a path on the same server", url("/redirect"), true},
        {"the same server written out", redirectTo(here, here + "/hello"), true},
        {"the same server, 301", redirectTo(here, here + "/hello", 301), true},
        {"the same server, 308", redirectTo(here, here + "/hello", 308), true},
        {"another port", redirectTo(here, elsewhere + "/hello"), false},
        {"another port, 307", redirectTo(here, elsewhere + "/hello", 307), false},
        {"another name for the same machine",
         redirectTo(here, "http://localhost:" + std::to_string(http.port()) + "/hello"), false},
        {"https on the same port",
         redirectTo(here, "https://127.0.0.1:" + std::to_string(http.port()) + "/hello"), false},
        {"another scheme", redirectTo(here, "ftp://127.0.0.1/hello"), false},
        {"five hops", url("/hops?n=4"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpResponse r = fetchGet(c.url);
        EXPECT_EQ(r.succeeded, c.followed) << r.error;
        if (c.followed) {
            EXPECT_EQ(r.statusCode, 200);
            EXPECT_EQ(r.text(), "hello");
        } else {
            // A refused redirect hands over neither the target's content nor the body of the
            // redirect reply.
            EXPECT_TRUE(r.body.empty());
            EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
        }
        EXPECT_EQ(r.url, c.url) << "the response names the address asked for";
    }
    // A failed response alone would not prove that the other server was left alone; its own
    // counter does.
    EXPECT_EQ(otherRequests.load(), 0);
    // The line names scheme, host and port of both sides, without path or query.
    EXPECT_TRUE(logged("http: the redirect from " + here + " to " + elsewhere + " is refused"))
        << "one line per refusal";
}

TEST_F(RedirectTest, MoreThanFiveRedirectsFail)
{
    // One more than the longest chain that is followed: n=5 takes six redirects to reach /hello.
    HttpResponse r = fetchGet(url("/hops?n=5"));
    EXPECT_FALSE(r.succeeded);
    EXPECT_NE(r.error.find("more than 5 redirects"), std::string::npos) << r.error;
}

TEST_F(RedirectTest, APostGoesOnAsAGetAfter303AndStaysAPostAfter307)
{
    const std::string here = "http://127.0.0.1:" + std::to_string(http.port());
    struct Case {
        int status;
        const char* reply; // /echo answers POST; a GET to it finds no route
        bool succeeded;
    };
    // The redirect target carries no query and the request no X-Test header, so the last two
    // fields of the echo are empty. With 307 and 308 the body must be sent again to the new
    // address for "ab" to come back.
    for (const Case& c : {Case{307, "POST|ab||", true}, Case{308, "POST|ab||", true}, Case{303, "", false}}) {
        SCOPED_TRACE(c.status);
        HttpRequest request;
        request.method = HttpRequest::Method::Post;
        request.url = redirectTo(here, here + "/echo", c.status);
        request.body = {'a', 'b'};
        HttpResponse r = fetch(std::move(request));
        EXPECT_EQ(r.succeeded, c.succeeded) << r.error;
        if (c.succeeded) EXPECT_EQ(r.text(), c.reply);
        else EXPECT_EQ(r.statusCode, 404) << "the GET reached /echo, which only takes a POST";
    }
}

TEST_F(HttpClientTest, ShutdownDropsTheRequestInFlightAndALaterSendStartsAgain)
{
    int called = 0;
    ASSERT_TRUE(sendSlowWithOneQueued(called));
    client->shutdown();
    EXPECT_EQ(client->pendingCount(), 0u);
    // Long enough for a wrongly delivered response to reach the queue and raise `called`.
    main.runFor(0.3);
    EXPECT_EQ(called, 0) << "neither the aborted nor the queued request answers";

    // The same client is used again: a send after shutdown has to start a new worker.
    HttpResponse again = fetchGet(url("/hello"));
    EXPECT_TRUE(again.succeeded) << again.error;
    client->shutdown();
    client->shutdown(); // with no worker: nothing to do
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched)
{
    // Malformed and empty addresses are reported through the callback like any other failure;
    // fetch would record a missing response otherwise.
    for (const char* address :
         {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "", "not a url"}) {
        HttpResponse r = fetchGet(address);
        EXPECT_FALSE(r.succeeded) << address;
        EXPECT_TRUE(r.body.empty()) << address;
        EXPECT_FALSE(r.error.empty()) << address;
    }
}

TEST_F(HttpClientTest, ACallbackMayFallBackToAMirror)
{
    std::vector<HttpResponse> responses;
    const std::string primary =
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/config/config_1001.json";
    client->get(primary, "config_1001", [&](HttpClient& from, const HttpResponse& r) {
        // The callback sends the second request on the client it was handed, so a send from inside
        // a callback must neither block nor be lost. The tag is passed on by hand to link both
        // responses.
        responses.push_back(r);
        if (!r.succeeded)
            from.get(url("/hello"), r.tag,
                     [&](HttpClient&, const HttpResponse& again) { responses.push_back(again); });
    });
    ASSERT_TRUE(main.runUntil([&] { return responses.size() == 2; }));
    EXPECT_FALSE(responses[0].succeeded);
    EXPECT_TRUE(responses[1].succeeded);
    EXPECT_EQ(responses[1].tag, "config_1001");
}

TEST_F(HttpClientTest, WithoutAPosterResponsesWaitForDeliverResponses)
{
    // Undoes the poster from SetUp, so the finished response stays with HttpClient until someone
    // asks for it.
    HttpClient::setMainThreadPoster({});
    int called = 0;
    std::thread::id calledOn;
    client->get(url("/hello"), "t", [&](HttpClient&, const HttpResponse& r) {
        EXPECT_TRUE(r.succeeded);
        calledOn = std::this_thread::get_id();
        ++called;
    });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // pendingCount covers requests still to be carried out, not callbacks still to be run, so it
    // reaches zero without a delivery.
    while (client->pendingCount() > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    size_t ran = 0;
    while (ran == 0 && Clock::now() < deadline) {
        // Asked repeatedly, so the test does not rely on the response being ready at the very
        // moment the pending count reaches zero. The result is the number of callbacks that ran.
        ran = HttpClient::deliverResponses();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ran, 1u);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(calledOn, testThread);
    // A delivered response is taken out, so a second call finds nothing and no callback runs
    // twice.
    EXPECT_EQ(HttpClient::deliverResponses(), 0u);
}

TEST_F(HttpClientTest, SettingAPosterHandsItTheWaitingResponses)
{
    HttpClient::setMainThreadPoster({});
    int called = 0;
    client->get(url("/hello"), "t", [&](HttpClient&, const HttpResponse&) { ++called; });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (client->pendingCount() > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The transfer is over, yet without a poster nothing has run the callback.
    EXPECT_EQ(called, 0);
    // Installing the poster must be enough to pass on the response that was already waiting; no
    // new request is sent to trigger it.
    HttpClient::setMainThreadPoster([this](std::function<void()> task) { main.post(std::move(task)); });
    EXPECT_TRUE(main.runUntil([&] { return called == 1; }));
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsTheTransferAndDropsCallbacks)
{
    int called = 0;
    ASSERT_TRUE(sendSlowWithOneQueued(called));
    // releaseSlow is still false here, so a destructor that waited for the reply would hang until
    // the handler's 60 second bound, and slowAnswered would then be 1.
    client.reset();
    EXPECT_EQ(slowAnswered.load(), 0) << "the client waited for the transfer instead of aborting it";
    main.runFor(0.3);
    EXPECT_EQ(called, 0);
}

TEST_F(HttpClientTest, ResponsePostedBeforeTheClientDiesIsDropped)
{
    int called = 0;
    client->get(url("/hello"), "t", [&](HttpClient&, const HttpResponse&) { ++called; });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (client->pendingCount() > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    client.reset(); // the response waits in the main thread's queue
    // The task may already be queued and does run here, after its client is gone. It must notice
    // that and skip the callback.
    main.runFor(0.2);
    EXPECT_EQ(called, 0);
}

TEST_F(HttpClientTest, SharedInstance)
{
    EXPECT_EQ(&HttpClient::getInstance(), &HttpClient::getInstance());
    std::optional<HttpResponse> got;
    // The shared client is not the fixture's `client`, so teardown does not reset it; the test
    // waits for the callback, which writes to a local variable.
    HttpClient::getInstance().get(url("/hello"), "shared", [&](HttpClient& from, const HttpResponse& r) {
        EXPECT_EQ(&from, &HttpClient::getInstance());
        got = r;
    });
    ASSERT_TRUE(main.runUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->succeeded);
}

// HTTPS against a server with a certificate made for this run.
class HttpsTest : public HttpClientTest {
protected:
    // The plain server from the base setup keeps running beside this one, so a test can redirect
    // from one to the other. Both use the same counters and list.
    void SetUp() override
    {
        HttpClientTest::SetUp();
        ASSERT_TRUE(certificate().made) << "openssl could not make a certificate";
        https = std::make_unique<LoopbackServer<httplib::SSLServer>>(certificate().cert.c_str(),
                                                                     certificate().key.c_str());
        // An SSL server that could not load its certificate or key is invalid, and this reports it
        // before any request fails for that reason.
        ASSERT_TRUE((*https)->is_valid());
        addRoutes(**https, releaseSlow, slowArrived, slowAnswered, orderMutex, order, active, maxActive);
        ASSERT_TRUE(https->start());
    }
    void TearDown() override
    {
        // The same release and reset as in the base, done earlier because the HTTPS server has to
        // stop first. The base repeats both without effect.
        releaseSlow = true;
        client.reset();
        // Null when setup ended before the server was made, for example because there was no
        // certificate.
        if (https) https->stop();
        HttpClientTest::TearDown();
    }

    // Usable only after SetUp has created the HTTPS server.
    std::string secure(const std::string& path) const { return https->url("https", path); }

    std::unique_ptr<LoopbackServer<httplib::SSLServer>> https;
};

TEST_F(HttpsTest, TrustedCertificateFromTheRequest)
{
    HttpRequest request;
    request.url = secure("/hello");
    request.tag = "mirror";
    // The certificate is made for this run and is in no system store, so the server's own
    // certificate file is given as the one to verify against.
    request.caFile = certificate().cert;
    HttpResponse r = fetch(std::move(request));
    EXPECT_TRUE(r.succeeded) << r.error;
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.text(), "hello");
}

TEST_F(HttpsTest, TrustedCertificateFromTheClient)
{
    // Holds for the later requests of this client that name no file of their own, here a GET and
    // then a POST.
    client->setCaFile(certificate().cert);
    HttpResponse r = fetchGet(secure("/binary"));
    EXPECT_TRUE(r.succeeded) << r.error;
    EXPECT_EQ(r.text(), binaryBytes(1000));

    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = secure("/echo?q=s");
    post.body = {'a', 'b'};
    HttpResponse echoed = fetch(std::move(post));
    EXPECT_TRUE(echoed.succeeded) << echoed.error;
    EXPECT_EQ(echoed.text(), "POST|ab||s");
}

TEST_F(HttpsTest, UntrustedCertificateFails)
{
    // No CA file is set, so verification fails during the TLS handshake. No HTTP request is
    // answered, which is why the status is 0 and not an error code.
    HttpResponse r = fetchGet(secure("/hello"));
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

TEST_F(HttpsTest, ARedirectFromHttpsToHttpIsRefused)
{
    std::vector<std::string> lines;
    // This fixture has no sink of its own, so the test installs one that writes to a local list.
    engine::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    client->setCaFile(certificate().cert);
    // The plain server listens on its own port; the same port over http is refused too.
    for (const std::string& target :
         {url("/hello"), "http://127.0.0.1:" + std::to_string(https->port()) + "/hello"}) {
        SCOPED_TRACE(target);
        // The first target differs in scheme and port, the second in scheme alone, which shows
        // that the change of scheme is enough for a refusal.
        HttpResponse r = fetchGet(secure("/to?target=" + httplib::detail::encode_query_param(target)));
        EXPECT_FALSE(r.succeeded);
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
    }
    // A redirect that stays on the HTTPS server is still followed, so the refusals above are not
    // due to HTTPS as such.
    HttpResponse same = fetchGet(secure("/redirect"));
    EXPECT_TRUE(same.succeeded) << same.error;
    EXPECT_EQ(same.text(), "hello");
    // The sink refers to the local `lines`, so it is removed before the test returns.
    engine::setLogSink({});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("from https://127.0.0.1:" + std::to_string(https->port()) +
                                 " to http://127.0.0.1:"),
              std::string::npos)
        << lines.front();
}

TEST_F(HttpsTest, NotFoundAndOversizedOverHttps)
{
    client->setCaFile(certificate().cert);
    HttpResponse missing = fetchGet(secure("/gone"));
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.statusCode, 404);

    // Set after the first fetch and below the 5000 bytes asked for, so the limit acts on the next
    // request of a client already in use.
    client->setMaxReplyBytes(4096);
    HttpResponse big = fetchGet(secure("/big?n=5000"));
    EXPECT_FALSE(big.succeeded);
    EXPECT_TRUE(big.body.empty());
}
