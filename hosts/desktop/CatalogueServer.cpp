/*
 * Answers HTTP requests on the loopback address from one worker thread, reading its files from the
 * asset root on every request. start() opens the listening socket, notes the port and launches
 * serve(), which accepts connections in turn; handle() reads one request, has answer() build the
 * reply and sends it. The port must be settled before the thread runs, because base() puts it into
 * the catalogue text. stop() raises a flag shared with the thread, waits for the thread to end and
 * closes the socket last.
 */
#include "hosts/desktop/CatalogueServer.h"

#include "engine/platform/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace diffcase::host {
namespace {

// The address written inside the sample document. answer() finds it by exact text, final slash
// included, so this and the document must change together.
constexpr const char* kSampleBase = "http://127.0.0.1:18080/";
// Checked before each read, so a request can pass it by almost one buffer: 8191 bytes held plus
// 1024 read makes 9215.
constexpr size_t kMaxRequestBytes = 8192;
// Limits each wait for more bytes, not the request as a whole.
constexpr int kReadTimeoutMs = 2000;

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    // On failure the caller's string keeps what it held.
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Only plain picture names: letters, digits and '_', then ".png".
bool isPictureName(const std::string& name)
{
    // The length test refuses a bare ".png". A slash or a second dot fails the loop below, so
    // "../a.png" and "a.b.png" are both refused.
    if (name.size() <= 4 || name.substr(name.size() - 4) != ".png") return false;
    for (size_t i = 0; i + 4 < name.size(); ++i) {
        const char c = name[i];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

void sendAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        // send() may take only part of the data, hence the offset. MSG_NOSIGNAL turns a peer that
        // has hung up into an error return instead of a SIGPIPE, which would end the process by
        // default.
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

} // namespace

CatalogueServer::CatalogueServer(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}

CatalogueServer::~CatalogueServer() { stop(); }

bool CatalogueServer::start(int port)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return false;
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname() overwrites the address with the bound one, which is how port 0 turns into the
    // number the system picked.
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Logged before the close, which could overwrite errno.
        engine::log("host: the catalogue server cannot listen on 127.0.0.1:%d: %s", port,
                    std::strerror(errno));
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
    engine::log("host: serving the sample catalogue at %s", base().c_str());
    return true;
}

void CatalogueServer::stop()
{
    // The order matters: the flag ends the loop, the join waits for a request in progress, and
    // only then is the descriptor closed, so the thread never polls a number the system has given
    // to something else.
    stopping_ = true;
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

void CatalogueServer::serve()
{
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 100 ms limit lets an idle thread notice the stop flag; timeouts and errors both just
        // go round again.
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        handle(connection);
        ::close(connection);
    }
}

void CatalogueServer::handle(int connection) const
{
    std::string request;
    char buffer[1024];
    // The blank line that ends the headers may be split across two reads, so the search runs over
    // all the text gathered so far.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, kReadTimeoutMs) <= 0) return;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, size_t(n));
    }
    // "GET /promo/a.png HTTP/1.1" gives the method "GET" and the path "/promo/a.png"; the version
    // and the headers are ignored. A query string stays part of the path.
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, path;
    line >> method >> path;
    const Reply reply = method == "GET" ? answer(path) : Reply{405, "text/plain", "only GET\n"};
    std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Error") + "\r\n";
    head += "Content-Type: " + (reply.contentType.empty() ? std::string("text/plain") : reply.contentType) +
            "\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    sendAll(connection, head + reply.body);
}

CatalogueServer::Reply CatalogueServer::answer(const std::string& path) const
{
    Reply reply;
    const std::string promo = assetRoot_ + "/promo/";
    if (path == "/config/config_1001.json") {
        if (!readFile(promo + "config_1001.json", reply.body)) return reply;
        const std::string ours = base();
        // The search resumes behind the inserted address. On port 18080 the new text equals the
        // old, and searching again from the same place would never end.
        for (size_t at = reply.body.find(kSampleBase); at != std::string::npos;
             at = reply.body.find(kSampleBase, at + ours.size()))
            reply.body.replace(at, std::strlen(kSampleBase), ours);
        reply.status = 200;
        reply.contentType = "application/json";
        return reply;
    }
    const std::string prefix = "/promo/";
    // The tests run left to right, so the disk is touched only once the prefix and the name have
    // passed. Otherwise the reply keeps its initial 404.
    if (path.rfind(prefix, 0) == 0 && isPictureName(path.substr(prefix.size())) &&
        readFile(promo + path.substr(prefix.size()), reply.body)) {
        reply.status = 200;
        reply.contentType = "image/png";
    }
    return reply;
}

} // namespace diffcase::host
