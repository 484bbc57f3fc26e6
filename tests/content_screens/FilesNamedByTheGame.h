#pragma once
// The pictures and particle files that the game loads by name rather than through a layout.
#include <string>
#include <vector>

namespace diffcase::content_test {

// Pictures the game loads by name (not through a layout).
inline std::vector<std::string> picturesNamedByTheGame()
{
    std::vector<std::string> out = {"res/df_common/btsoundon.png", "res/df_common/btsoundoff.png"};
    for (int c = 0; c < 20; ++c) {
        std::string folder = "res/dfstory_" + std::to_string(c) + "/";
        out.push_back(folder + "storyname.png");
        out.push_back(folder + "task_storyname.png");
        for (int k = 1; k <= 5; ++k) {
            out.push_back(folder + "task_club_" + std::to_string(k) + ".png");
            out.push_back(folder + "task_club_off_" + std::to_string(k) + ".png");
            out.push_back(folder + "show_clue_" + std::to_string(k) + ".png");
        }
    }
    return out;
}

inline const std::vector<std::string>& particleFiles()
{
    static const std::vector<std::string> files = {"res/lizi_find/fly.plist", "res/lizi_find/getgood.plist",
                                                   "res/lizi/linquwancheng.plist"};
    return files;
}

} // namespace diffcase::content_test
