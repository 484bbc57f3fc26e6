/*
 * Holds test expectations as plain data: which nodes a layout file must contain and how its
 * timeline is played, which picture paths must exist, and which particle files are used. Two small
 * helpers, series and join, build node lists, and layoutContracts fills one table with them on its
 * first call, then hands out that same const table. Nodes point to their parents by name, so a
 * contract is a flat list that describes a tree. Nothing here opens a file or checks anything; a
 * caller has to walk the lists and do the comparing.
 */
#pragma once
// What the game looks up in each generated layout: for every file, the nodes it finds by
// name, their kind and the node they must be a direct child of. The one table that the
// layout checks read; when a screen starts looking up another node, add it here.
#include <string>
#include <vector>

namespace diffcase::content_test {

// A name prefix does not settle the kind, since yilingqu_1 to yilingqu_7 are sprites, so an entry
// states its kind outright.
enum class Kind {
    Node,
    Sprite,
    Panel,
    ImageView,
    Button,
    TextAtlas,
    LoadingBar,
    PageView,
    ScrollView,
    ProjectNode
};

// How the game plays the file's timeline.
enum class Play {
    // Speaks of the file's own root: Node_login_eff_cur.csb has this value although its timeline
    // runs on the login dialog.
    None,       // no timeline needed
    Loop,       // looped forever: the last frame must lead smoothly back to the first
    LoopEnding, // looped with a last-frame handler that ends it (story, lead-in, claim)
    Once,       // played once and held, or removed at its end
};

// The table fills this by position in braces, so the member order matters: name and parent are
// both strings, and swapping them would still compile.
struct RequiredNode {
    std::string name;
    Kind kind;
    // Names the immediate parent, not a path. Within one file a name can occur under two parents
    // (Button_0 in Scene_Ads_Cpi_Exit.csb), so a node is identified by name and parent together.
    std::string parent; // "" for a direct child of the root, else the parent's name
};

// Also filled by position. The last member has a default, so an entry may stop after events; a new
// member placed before it would shift the existing entries.
struct LayoutContract {
    // Either a bare file name or one with its folder. The folder matters: Scene_Stroy_Ani.csb
    // occurs in seven of them, so the base name alone is not a unique key.
    std::string file;
    Play play;
    // May be empty, as for the touch effects; the entry then still records the file and how it is
    // played.
    std::vector<RequiredNode> nodes;
    std::vector<std::string> events; // frame events the game waits for
    // Timelines of other files that the game plays, looping, on this file's root; their
    // tracks must find their nodes there.
    std::vector<std::string> foreignTimelines = {};
};

// Makes one entry for each number from from to to, both ends included: series("Button_", 0, 2,
// ...) gives Button_0, Button_1 and Button_2. When from is greater than to the result is empty.
inline std::vector<RequiredNode> series(const std::string& stem, int from, int to, Kind kind,
                                        const std::string& parent)
{
    std::vector<RequiredNode> out;
    // The number is written without leading zeros, so Node_row_9 is followed by Node_row_10, and
    // the stem has to bring its own underscore.
    for (int i = from; i <= to; ++i) out.push_back({stem + std::to_string(i), kind, parent});
    return out;
}

// Puts the lists one after another in the order given and drops no duplicates. In a call the outer
// braces are the list of parts, the next pair is one part, and the innermost pair is a single
// node, hence the triple braces where a literal part comes first.
inline std::vector<RequiredNode> join(std::initializer_list<std::vector<RequiredNode>> parts)
{
    std::vector<RequiredNode> out;
    // Elements of an initializer_list are const, so the nodes are copied; shared lists such as bar
    // and dimmer stay intact for the next screen.
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Returns a reference to a single table shared by every source file that includes this header, so
// callers can keep references to its entries while tests run.
inline const std::vector<LayoutContract>& layoutContracts()
{
    using K = Kind;
    // The lambda runs once, on the first call, and the language makes concurrent first callers
    // wait for it. It lets the table be filled with loops and shared lists and still be const
    // afterwards.
    static const std::vector<LayoutContract> table = [] {
        std::vector<LayoutContract> t;
        // Shared by the main screen and the map. The parent is fixed to Node_Ui_Top, so a screen
        // that joins this list must contain that node and list it itself.
        const std::vector<RequiredNode> bar = {
            {"AtlasLabel_Coin", K::TextAtlas, "Node_Ui_Top"},
            {"AtlasLabel_life", K::TextAtlas, "Node_Ui_Top"},
            {"AtlasLabel_time", K::TextAtlas, "Node_Ui_Top"},
            {"Sprite_Full", K::Sprite, "Node_Ui_Top"},
        };
        // A list of one node directly under the root, kept as a vector so that it can be a part
        // for join or serve as a whole node list.
        const std::vector<RequiredNode> dimmer = {{"Panel_bg", K::Panel, ""}};

        t.push_back({"Scene_Logo.csb", Play::Once, {}, {}});
        // The button numbers run across three parents: 0 to 2 under Node_Ui_Top, 3 under
        // Node_Ui_Down and 4 under the root. Sprite_Video hangs from Button_3 here, but from
        // Node_Ui_Top on the map.
        t.push_back({"Scene_Main.csb",
                     Play::Loop,
                     join({{{"Node_Ui_Top", K::Node, ""},
                            {"Node_Ui_Down", K::Node, ""},
                            {"Button_3", K::Button, "Node_Ui_Down"},
                            {"Sprite_Video", K::Sprite, "Button_3"},
                            {"Button_4", K::Button, ""},
                            {"Sprite_icon", K::Sprite, "Button_4"},
                            {"Button_Board", K::Button, ""}},
                           series("Button_", 0, 2, K::Button, "Node_Ui_Top"),
                           bar}),
                     {}});
        {
            // The panels count from 1 while the buttons count from 0. Buttons 0 to 2 belong to the
            // top node and 3 and 4 to the root, which is why they take two series.
            std::vector<RequiredNode> map = join({{{"Node_Ui_Top", K::Node, ""},
                                                   {"Sprite_Video", K::Sprite, "Node_Ui_Top"},
                                                   {"PageView_map", K::PageView, ""}},
                                                  series("Button_", 0, 2, K::Button, "Node_Ui_Top"),
                                                  series("Button_", 3, 4, K::Button, ""),
                                                  bar,
                                                  series("Panel_", 1, 20, K::Panel, "PageView_map")});
            t.push_back({"Scene_Big_Map.csb", Play::None, map, {}});
        }
        t.push_back({"Scene_Loading.csb",
                     Play::Loop,
                     {{"Image_story_name", K::ImageView, ""},
                      {"AtlasLabel_smap_id", K::TextAtlas, ""},
                      {"LoadingBar_press", K::LoadingBar, ""}},
                     {}});
        // The parent is spelled Node_ui_top here, with small letters, unlike the Node_Ui_Top of
        // bar. The strings differ, so the two cannot be exchanged.
        t.push_back({"Scene_FindDifferent_ui_top.csb",
                     Play::Loop,
                     join({{{"Node_ui_top", K::Node, ""},
                            {"AtlasLabel_task_num", K::TextAtlas, "Node_ui_top"},
                            {"AtlasLabel_Time", K::TextAtlas, "Node_ui_top"},
                            {"AtlasLabel_Time_Red", K::TextAtlas, "Node_ui_top"},
                            {"AtlasLabel_Time_Red_Up", K::TextAtlas, "Node_ui_top"},
                            {"Sprite_red", K::Sprite, "Node_ui_top"}},
                           series("Button_", 0, 2, K::Button, "Node_ui_top"),
                           series("Sprite_off_", 0, 4, K::Sprite, "Node_ui_top"),
                           series("Sprite_on_", 0, 4, K::Sprite, "Node_ui_top"),
                           series("Sprite_clue_", 0, 4, K::Sprite, "Node_ui_top")}),
                     {}});
        // Image_stroy_name here and Image_story_name in Scene_Loading.csb are two literal names;
        // each follows its own layout and they must not be made alike.
        t.push_back({"Scene_Task.csb",
                     Play::Loop,
                     join({dimmer,
                           {{"Button_0", K::Button, ""}, {"Image_stroy_name", K::ImageView, ""}},
                           series("Image_clue_", 0, 4, K::ImageView, "")}),
                     {}});
        t.push_back({"Scene_Clue.csb", Play::Once, join({dimmer, {{"Image_pic", K::ImageView, ""}}}), {}});
        // The coin, life and time labels and Sprite_Full have the same names and kinds as in bar
        // but are children of the root, so bar cannot be reused.
        t.push_back({"Scene_Win.csb",
                     Play::Once,
                     join({dimmer,
                           series("Button_", 0, 5, K::Button, ""),
                           {{"AtlasLabel_Coin", K::TextAtlas, ""},
                            {"AtlasLabel_life", K::TextAtlas, ""},
                            {"AtlasLabel_time", K::TextAtlas, ""},
                            {"Sprite_Full", K::Sprite, ""},
                            {"Node_ui_top", K::Node, ""}},
                           series("Sprite_clue_", 0, 4, K::Sprite, "Node_ui_top")}),
                     {}});
        t.push_back({"Scene_Fail.csb",
                     Play::None,
                     join({dimmer,
                           series("Button_", 0, 3, K::Button, ""),
                           {{"AtlasLabel_Coin", K::TextAtlas, ""},
                            {"AtlasLabel_life", K::TextAtlas, ""},
                            {"AtlasLabel_life_big", K::TextAtlas, ""},
                            {"AtlasLabel_time", K::TextAtlas, ""},
                            {"Sprite_Full", K::Sprite, ""},
                            {"ProjectNode_eff", K::ProjectNode, ""},
                            {"Button_Look", K::Button, ""},
                            {"Sprite_look_back", K::Sprite, ""}}}),
                     {}});
        t.push_back({"Scene_Task_Pass.csb",
                     Play::Loop,
                     join({dimmer,
                           {{"Button_0", K::Button, ""},
                            {"ProjectNode_pass", K::ProjectNode, ""},
                            {"Image_stroy_name", K::ImageView, ""}},
                           series("Image_clue_", 0, 4, K::ImageView, "")}),
                     {}});
        t.push_back(
            {"Scene_Shop.csb",
             Play::None,
             join({dimmer, series("Button_", 0, 2, K::Button, ""), {{"AtlasLabel_Coin", K::TextAtlas, ""}}}),
             {}});
        t.push_back({"Scene_Shop_Life.csb",
                     Play::None,
                     join({dimmer,
                           series("Button_", 0, 2, K::Button, ""),
                           {{"AtlasLabel_life", K::TextAtlas, ""},
                            {"AtlasLabel_life_big", K::TextAtlas, ""},
                            {"AtlasLabel_time", K::TextAtlas, ""},
                            {"Sprite_Full", K::Sprite, ""}}}),
                     {}});
        t.push_back({"Scene_Pause.csb",
                     Play::None,
                     join({dimmer,
                           {{"Button_Close", K::Button, ""},
                            {"Button_Sound", K::Button, ""},
                            {"Button_Music", K::Button, ""},
                            {"Button_Rate", K::Button, ""},
                            {"Button_Share", K::Button, ""},
                            {"Button_Board", K::Button, ""}}}),
                     {}});
        {
            // The deepest nesting in the table: AtlasLabel_rank is under Node_Me, which is under
            // Node_Board, and its entry names just Node_Me. The rows add fifty nodes, Node_row_0
            // to Node_row_49, as direct children of the scroll view.
            std::vector<RequiredNode> board = join({dimmer,
                                                    {{"Button_Close", K::Button, ""},
                                                     {"Node_Board", K::Node, ""},
                                                     {"ScrollView_rows", K::ScrollView, "Node_Board"},
                                                     {"Sprite_loading", K::Sprite, "Node_Board"},
                                                     {"Sprite_offline", K::Sprite, "Node_Board"},
                                                     {"Sprite_empty", K::Sprite, "Node_Board"},
                                                     {"Node_Me", K::Node, "Node_Board"},
                                                     {"AtlasLabel_rank", K::TextAtlas, "Node_Me"},
                                                     {"AtlasLabel_nick", K::TextAtlas, "Node_Me"},
                                                     {"AtlasLabel_score", K::TextAtlas, "Node_Me"},
                                                     {"Button_Name", K::Button, "Node_Board"},
                                                     {"Node_Ask", K::Node, ""},
                                                     {"Sprite_ask", K::Sprite, "Node_Ask"},
                                                     {"Sprite_out", K::Sprite, "Node_Ask"},
                                                     {"Button_Yes", K::Button, "Node_Ask"},
                                                     {"Button_No", K::Button, "Node_Ask"},
                                                     {"Node_Name", K::Node, ""},
                                                     {"AtlasLabel_name", K::TextAtlas, "Node_Name"},
                                                     {"Button_Other", K::Button, "Node_Name"},
                                                     {"Button_Use", K::Button, "Node_Name"}},
                                                    series("Node_row_", 0, 49, K::Node, "ScrollView_rows")});
            t.push_back({"Scene_Board.csb", Play::None, board, {}});
        }
        t.push_back(
            {"Scene_Pause_Game.csb", Play::None, join({dimmer, series("Button_", 0, 5, K::Button, "")}), {}});
        t.push_back({"Scene_Pause_Quit.csb",
                     Play::None,
                     join({dimmer,
                           {{"Button_Close", K::Button, ""},
                            {"Button_Cancel", K::Button, ""},
                            {"Button_Exit", K::Button, ""}}}),
                     {}});
        t.push_back(
            {"Scene_Rate.csb", Play::None, join({dimmer, series("Button_", 0, 1, K::Button, "")}), {}});
        // The one entry that sets foreignTimelines. Both series count from 1 to 7, but the sprites
        // are children of Panel_get and the buttons of the root.
        t.push_back({"Scene_Login.csb",
                     Play::None,
                     join({{{"Button_Close", K::Button, ""},
                            {"Button_Lingqu", K::Button, ""},
                            {"Panel_get", K::Panel, ""},
                            {"ProjectNode_eff_open", K::ProjectNode, "Panel_get"},
                            {"ProjectNode_eff_cur", K::ProjectNode, "Panel_get"}},
                           series("yilingqu_", 1, 7, K::Sprite, "Panel_get"),
                           series("Button_", 1, 7, K::Button, "")}),
                     {},
                     {"Node_login_eff_cur.csb"}});
        for (int i = 0; i < 2; ++i)
            t.push_back({"Layer_Teach_ID_" + std::to_string(i) + ".csb",
                         Play::None,
                         join({dimmer, {{"Sprite_sencil", K::Sprite, ""}}}),
                         {}});
        // With nothing to add, dimmer itself is the node list and no join is needed.
        t.push_back({"res/ui_ad_loading/Scene_AD_Loading.csb", Play::LoopEnding, dimmer, {}});
        // Two groups reuse the names Button_0 and Button_1, four buttons under Node_exit_ad and
        // two under Node_exit, so finding one by name alone would be ambiguous.
        t.push_back({"res/qmadscpi/Scene_Ads_Cpi_Exit.csb",
                     Play::None,
                     join({dimmer,
                           {{"Node_exit_ad", K::Node, ""},
                            {"Node_exit", K::Node, ""},
                            {"Sprite_ad_full", K::Sprite, "Node_exit_ad"}},
                           series("Button_", 0, 3, K::Button, "Node_exit_ad"),
                           series("Button_", 0, 1, K::Button, "Node_exit")}),
                     {}});
        // Button_1 occurs twice, under Node_ad and under ScrollView_items, whose own numbering
        // starts at 1.
        t.push_back({"res/qmadscpi/Scene_Ads_Cpi_Full.csb",
                     Play::None,
                     join({dimmer,
                           {{"Node_ad", K::Node, ""},
                            {"Sprite_ad_full", K::Sprite, "Node_ad"},
                            {"ScrollView_items", K::ScrollView, ""}},
                           series("Button_", 0, 1, K::Button, "Node_ad"),
                           series("Button_", 1, 5, K::Button, "ScrollView_items")}),
                     {}});

        // Effects: loaded by file name and played on their own root.
        t.push_back({"Node_Touch_ID.csb", Play::Once, {}, {}});
        t.push_back({"Node_Touch_Find.csb", Play::Once, {}, {}});
        t.push_back({"Node_Touch_Find_Teach.csb", Play::Loop, {}, {}});
        t.push_back({"Node_Touch_Find_Hint.csb", Play::Loop, {}, {}});
        t.push_back({"Node_Touch_Find_Hint_Text.csb", Play::Once, {}, {}});
        t.push_back({"Node_Touch_Find_Missed.csb", Play::Loop, {}, {}});
        t.push_back({"Node_Touch_Error.csb", Play::Once, {}, {}});
        t.push_back({"res/ui_ad_loading/Node_Ads_Load_Fail.csb", Play::Once, {}, {}});
        t.push_back({"Node_Coins_Short.csb", Play::Once, {}, {}});
        t.push_back({"Node_fly_hint.csb", Play::Loop, {}, {}});
        t.push_back({"Node_fly_add60s.csb", Play::Loop, {}, {}});
        t.push_back({"Node_fly_coin.csb", Play::Loop, {}, {}});
        t.push_back({"Node_fly_life.csb", Play::Loop, {}, {}});
        t.push_back({"Node_fail_eff.csb", Play::Once, {}, {}});
        t.push_back({"Node_act_pass.csb", Play::Once, {}, {}});
        // Played on the login dialog's root (see Scene_Login.csb), not on its own.
        t.push_back({"Node_login_eff_cur.csb", Play::None, {}, {}});
        // The one entry with a frame event; the name is a literal and has to match the event in
        // the timeline letter for letter.
        t.push_back({"Node_login_eff_yilinqu.csb", Play::LoopEnding, {}, {"particeopen"}});
        // Both ends are included, which gives six files, 1001 to 1006.
        for (int id = 1001; id <= 1006; ++id)
            t.push_back({"res/qmadscpi/Node_Icon_" + std::to_string(id) + ".csb", Play::Loop, {}, {}});
        // Covers folders 0 to 6, fewer than the twenty folders that picturesNamedByTheGame walks
        // through, so the two ranges are changed separately.
        for (int c = 0; c <= 6; ++c)
            t.push_back(
                {"res/dfstory_" + std::to_string(c) + "/Scene_Stroy_Ani.csb", Play::LoopEnding, dimmer, {}});
        return t;
    }();
    return table;
}

// Pictures the game loads by name (not through a layout).
inline std::vector<std::string> picturesNamedByTheGame()
{
    // Built anew and returned by value on each call: 2 sound button pictures plus 20 folders of 2
    // + 5 * 3 = 17 pictures, 342 paths in total.
    std::vector<std::string> out = {"res/df_common/btsoundon.png", "res/df_common/btsoundoff.png"};
    for (int c = 0; c < 20; ++c) {
        std::string folder = "res/dfstory_" + std::to_string(c) + "/";
        out.push_back(folder + "storyname.png");
        out.push_back(folder + "task_storyname.png");
        // Picture numbers run from 1 to 5, whereas the clue nodes in the layout table run from 0
        // to 4. For c = 0 and k = 1 the first path added is res/dfstory_0/task_club_1.png.
        for (int k = 1; k <= 5; ++k) {
            out.push_back(folder + "task_club_" + std::to_string(k) + ".png");
            out.push_back(folder + "task_club_off_" + std::to_string(k) + ".png");
            out.push_back(folder + "show_clue_" + std::to_string(k) + ".png");
        }
    }
    return out;
}

// Returns a reference to one list built on the first call, as layoutContracts does, so a caller
// that wants to change it must take a copy.
inline const std::vector<std::string>& particleFiles()
{
    static const std::vector<std::string> files = {"res/lizi_find/fly.plist", "res/lizi_find/getgood.plist",
                                                   "res/lizi/linquwancheng.plist"};
    return files;
}

} // namespace diffcase::content_test
