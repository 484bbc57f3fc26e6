/*
 * Two fixed tables pair a key with the words to draw and the measurements and style flags to draw
 * them with. Each table is built on the first call of its function, and later calls return a const
 * reference to the same list, so callers can hold the reference but not change an entry. Ribbon
 * entries give only a key and a text and take the defaults for the rest, while body entries spell
 * out all seven values.
 */
#pragma once
// The words on the screens: dialog titles (ribbons) and baked text lines. Layouts
// place them by key as "res/ui/ribbon_<key>.png" and "res/ui/text_<key>.png".

#include <string>
#include <vector>

namespace content {

// The tables fill this struct by position, so the order of the fields is part of their format.
// Swapping width and height, or adding a field between them, would still compile and quietly shift
// the meaning of the rows.
struct UiText {
    // Ends up in the picture's file name, so renaming a key also means changing the layouts that
    // place it. Keys must stay unique within one list, but a ribbon and a body line may share one
    // because their file prefixes differ.
    std::string key;
    std::string text;
    int width = 600;
    int height = 60;
    double size = 28;
    // A picture has its colour baked in, so words needed on both kinds of background take two
    // entries: "studio" and "studio_ink" differ only in this flag.
    bool onDark = false;
    bool serif = false;
};

// The static local is initialised once even if several threads make the first call together.
inline const std::vector<UiText>& ribbonTexts()
{
    static const std::vector<UiText> list = {
        {"shop", "COIN SHOP"},          {"lives", "LIVES"},          {"settings", "SETTINGS"},
        {"pause", "CASE ON HOLD"},      {"quit", "LEAVE THE CASE?"}, {"rate", "ENJOYING THE CASE?"},
        {"win", "WELL SPOTTED!"},       {"fail", "TIME'S UP"},       {"pass", "CHAPTER CLOSED"},
        {"login", "DAILY REWARD"},      {"task", "NEW CASE"},        {"clue", "CLUE FOUND"},
        {"exit", "LEAVING SO SOON?"},   {"promo", "MORE CASES"},     {"ad", "ONE MOMENT"},
        {"board", "WEEKLY CASE BOARD"},
    };
    return list;
}

inline const std::vector<UiText>& bodyTexts()
{
    // Reading a row: "loading" is 560 wide, 50 high, size 30, onDark and serif. Long texts are
    // split into adjacent literals that the compiler joins without a gap, so a piece must keep its
    // trailing space.
    static const std::vector<UiText> list = {
        {"loading", "Opening the case file...", 560, 50, 30, true, true},
        {"tagline", "Two pictures. One city. Every detail counts.", 600, 50, 26, true, true},
        {"studio", "A Lantern Row Studio game", 500, 44, 24, true, true},
        {"studio_ink", "A Lantern Row Studio game", 500, 44, 24, false, true},
        {"task_hint", "Find the differences to collect the five clues of this chapter.", 540, 90, 26, false,
         true},
        {"win_clues", "Clues of this chapter", 480, 44, 26, false, true},
        {"fail_body", "The trail has gone cold. A life was spent.", 520, 80, 28, false, true},
        {"look_back", "Tap anywhere to return.", 520, 56, 30, true, true},
        {"pass_body", "Every clue of this chapter is on file.", 520, 70, 28, false, true},
        {"shop_body", "Watch a short video for 200 coins.", 520, 70, 28, false, true},
        {"lives_body", "One life returns every five minutes.", 520, 50, 26, false, true},
        {"lives_next", "next life in", 220, 40, 24, false, false},
        {"music", "Music", 220, 50, 32, false, false},
        {"sound", "Sound", 220, 50, 32, false, false},
        {"quit_body", "Leaving now costs one life. The case will wait for you.", 520, 90, 28, false, true},
        {"rate_body", "If Diffcase keeps you guessing, a rating helps other detectives find it.", 520, 110,
         27, false, true},
        {"login_body", "Come back every day to claim a reward.", 480, 80, 26, false, true},
        {"exit_body", "The Magpie is still out there. Come back soon, Inspector.", 520, 90, 28, false, true},
        {"ad_body", "A short break, Inspector. We will be right back.", 560, 50, 27, false, true},
        {"teach0", "Stuck? Tap the magnifier for a hint.", 560, 90, 32, true, true},
        {"teach1", "Running out of time? Tap the clock for 60 more seconds.", 560, 90, 32, true, true},
        {"found_all", "Tap every difference in the two pictures.", 560, 50, 26, false, true},
        {"miss_cost", "A wrong tap costs 30 seconds.", 560, 40, 24, false, true},
        {"no_video", "No video right now. Try again soon.", 420, 80, 26, false, true},
        {"hint_text", "Look here!", 220, 56, 30, false, true},
        {"promo_body", "Our other mysteries", 520, 50, 28, false, true},
        {"chapter", "CHAPTER", 200, 44, 28, true, false},
        {"board_ask",
         "Join the weekly case board? Your detective name and the number of cases you solve this week go to "
         "the board. Nothing is sent until you say yes.",
         540, 230, 29, false, true},
        {"board_out", "You are not on the case board. Join here, or any time in the settings.", 540, 160, 29,
         false, true},
        {"board_pick", "Pick your detective name", 540, 50, 30, false, true},
        {"board_loading", "Fetching this week's board...", 520, 50, 27, false, true},
        {"board_offline", "The case board cannot be reached right now. Your cases still count.", 500, 110, 27,
         false, true},
        {"board_empty", "No case solved this week yet. Be the first!", 500, 90, 27, false, true},
        {"board_rank", "RANK", 120, 36, 22, false, false},
        {"board_name", "DETECTIVE", 200, 36, 22, false, false},
        {"board_cases", "CASES", 120, 36, 22, false, false},
        {"board_you", "YOU", 90, 40, 26, false, false},
        {"board_setting", "Case board", 220, 50, 32, false, false},
    };
    return list;
}

} // namespace content
