// The browser build's leaderboard address, set by the page at run time (the
// build's default names no server):
//
//     Module.ccall('diffcase_set_leaderboard', 'number', ['string'], ['https://board.example.org'])
//
// 1 when the address was taken (https://host[:port], or http:// to a loopback
// host), 0 when it was refused and the old one kept. Requests from a page go
// to another origin only when that server allows the page's origin
// (diffcase-leaderboard --allow-origin).
#include "game/leaderboard/LeaderBoard.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int diffcase_set_leaderboard(const char* address)
{
    return address && oak::LeaderBoard::setURL(address) ? 1 : 0;
}
