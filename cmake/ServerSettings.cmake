# The servers the game talks to: settings of the build (a host may set others
# at run time), never constants in the game's code. Both the native build
# (game/CMakeLists.txt) and the browser build (hosts/web) call this from the
# folder whose targets compile the two settings files.
#
# The leaderboard server: https://host[:port], or http:// to a loopback host. The
# default names no server yet: it cannot resolve, so nothing leaves the device
# until one is set (oak::LeaderBoard::setURL at run time).
set(DIFFCASE_LEADERBOARD_URL "https://leaderboard.diffcase.invalid" CACHE STRING "The leaderboard server's base address")
if(NOT DIFFCASE_LEADERBOARD_URL MATCHES "^(https://[A-Za-z0-9.-]+(:[0-9]+)?|http://(127\\.0\\.0\\.1|localhost)(:[0-9]+)?)/?$")
  message(FATAL_ERROR "DIFFCASE_LEADERBOARD_URL must be https://host[:port] (or http:// to a loopback host), not ${DIFFCASE_LEADERBOARD_URL}")
endif()
# Where the promotion catalogue is downloaded from.
set(DIFFCASE_PROMO_PRIMARY_URL "http://127.0.0.1:18080/" CACHE STRING
  "Base address of the promotion configuration server (plain HTTP, ends in /)")
set(DIFFCASE_PROMO_MIRROR_URL "https://127.0.0.1:18443/" CACHE STRING
  "Base address of the promotion mirror (HTTPS, ends in /)")

function(diffcase_server_settings repo)
  set_source_files_properties(${repo}/game/leaderboard/LeaderBoardSettings.cpp
    PROPERTIES COMPILE_DEFINITIONS "DIFFCASE_LEADERBOARD_URL=\"${DIFFCASE_LEADERBOARD_URL}\"")
  set_source_files_properties(${repo}/game/ads/PromotionSettings.cpp PROPERTIES COMPILE_DEFINITIONS
    "DIFFCASE_PROMO_PRIMARY_URL=\"${DIFFCASE_PROMO_PRIMARY_URL}\";DIFFCASE_PROMO_MIRROR_URL=\"${DIFFCASE_PROMO_MIRROR_URL}\"")
endfunction()
