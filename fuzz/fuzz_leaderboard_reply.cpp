// libFuzzer target for the leaderboard's reply check: any reply body must give
// true or false, never crash; the lines it logs stay short and on one line.
// Seeds: fuzz/corpus/leaderboard_reply/.
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/leaderboard/LeaderBoard.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](std::string_view line) {
        if (line.size() > 1100 || line.find_first_of("\n\r") != std::string_view::npos) __builtin_trap();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(data, data + size);
    const bool passed = oak::LeaderBoard::checkRegistOrCommitSuccess(&response);
    // The shortest reply that passes is {"status":1}.
    if (passed && size < 12) __builtin_trap();
    return 0;
}
