#pragma once
// A small HTTP server on 127.0.0.1 that serves the sample promotion catalogue
// of the asset root (promo/), so that the promotion screens work without any
// outside server: "GET /config/config_1001.json" answers the sample document
// with its picture addresses pointing at this server, "GET /promo/<file>.png"
// the picture. One connection at a time, one request a connection.
#include <atomic>
#include <string>
#include <thread>

namespace diffcase::host {

class CatalogueServer {
public:
    explicit CatalogueServer(std::string assetRoot);
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    // Listens on the port (0: any free one); false when it cannot.
    bool start(int port = 0);
    void stop();
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // The answer to one request path: status 200 with a body, or 404.
    struct Reply {
        int status = 404;
        std::string contentType;
        std::string body;
    };
    Reply answer(const std::string& path) const;

private:
    void serve();
    void handle(int connection) const;

    std::string assetRoot_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace diffcase::host
