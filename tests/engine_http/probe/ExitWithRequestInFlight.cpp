// A process that ends while the shared HTTP client still waits for an answer:
// it sends one GET (argv[1], trusting the PEM file argv[2] when given), says
// "sent" on stdout, and returns from main when its stdin closes. Nothing stops
// the client first: what the client and the TLS library leave at exit must
// end the process cleanly.
#include "engine/platform/HttpClient.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s URL [CA-FILE]\n", argv[0]);
        return 2;
    }
    engine::HttpRequest request;
    request.url = argv[1];
    if (argc > 2) request.caFile = argv[2];
    request.timeoutSeconds = 600;
    request.callback = [](engine::HttpClient&, const engine::HttpResponse&) {};
    engine::HttpClient::getInstance().send(std::move(request));
    std::puts("sent");
    std::fflush(stdout);
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
