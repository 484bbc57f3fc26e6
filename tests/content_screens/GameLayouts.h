/*
 * Turns the node tables that the game's screens use into one flat list with an entry for each
 * layout file, so that the checks and the screens cannot drift apart. The tables are first
 * gathered into one vector, then expanded: numbered node series become single nodes, and a table
 * that covers several files becomes one entry per file. Both lists are built on first use and
 * shared read-only from then on. A new layout reaches the checks only once its table is listed
 * here.
 */
#pragma once
// Every layout the game loads, read from the tables the screens find their nodes by
// (<Screen>Nodes.h beside each screen), with the numbered series and the numbered families
// of files written out: the list that the layout checks go through.
#include "game/ads/LayerAdLoadingNodes.h"
#include "game/ads/LayerAdsCpiExitNodes.h"
#include "game/ads/LayerAdsCpiFullNodes.h"
#include "game/ads/PromotionNodes.h"
#include "game/app/LayoutNodes.h"
#include "game/app/ObjEffectExpNodes.h"
#include "game/play/LayerFindNodes.h"
#include "game/play/LayerTeachNodes.h"
#include "game/screens/CounterNodes.h"
#include "game/screens/LayerBigMapNodes.h"
#include "game/screens/LayerBoardNodes.h"
#include "game/screens/LayerClueNodes.h"
#include "game/screens/LayerFailNodes.h"
#include "game/screens/LayerLoadingNodes.h"
#include "game/screens/LayerLoginNodes.h"
#include "game/screens/LayerLogoNodes.h"
#include "game/screens/LayerMainUINodes.h"
#include "game/screens/LayerPauseExitNodes.h"
#include "game/screens/LayerPauseGameNodes.h"
#include "game/screens/LayerPauseNodes.h"
#include "game/screens/LayerRateNodes.h"
#include "game/screens/LayerShopLifeNodes.h"
#include "game/screens/LayerShopNodes.h"
#include "game/screens/LayerStoryAniNodes.h"
#include "game/screens/LayerTaskNodes.h"
#include "game/screens/LayerTaskPassNodes.h"
#include "game/screens/LayerWinNodes.h"

#include <string>
#include <vector>

namespace diffcase::content_test {

using layout_nodes::Kind;
using layout_nodes::Play;

struct RequiredNode {
    std::string name;
    Kind kind;
    std::string parent; // "" for a direct child of the root, else the parent's name
};

// One concrete file with everything expected of it. Files that come from the same table differ
// only in their name.
struct GameLayout {
    std::string file;
    Play play;
    std::vector<RequiredNode> nodes;
    // Frame events that the file's own timeline must hold; the layout test looks at them only when
    // play is not None.
    std::vector<std::string> events;
    // Other files whose timelines are run on this layout's nodes, so their tracks must find their
    // targets here.
    std::vector<std::string> foreignTimelines;
};

inline const std::vector<layout_nodes::LayoutTable>& layoutTables()
{
    // A local static filled by a lambda is built once, on the first call, even with several
    // threads, and the returned reference stays valid until the program ends.
    static const std::vector<layout_nodes::LayoutTable> tables = [] {
        std::vector<layout_nodes::LayoutTable> t = {
            logo_nodes::kLayout,
            main_ui_nodes::kLayout,
            big_map_nodes::kLayout,
            loading_nodes::kLayout,
            find_nodes::kTopBar,
            task_nodes::kLayout,
            clue_nodes::kLayout,
            win_nodes::kLayout,
            fail_nodes::kLayout,
            task_pass_nodes::kLayout,
            shop_nodes::kLayout,
            shop_life_nodes::kLayout,
            pause_nodes::kLayout,
            board_nodes::kLayout,
            pause_game_nodes::kLayout,
            pause_exit_nodes::kLayout,
            rate_nodes::kLayout,
            login_nodes::kLayout,
            teach_nodes::kLayout,
            ad_loading_nodes::kLayout,
            ads_cpi_exit_nodes::kLayout,
            ads_cpi_full_nodes::kLayout,
            story_ani_nodes::kLayout,
            // Effects: loaded by file name and played on their own root.
            find_nodes::kMissedMark,
            find_nodes::kFlyingHint,
            find_nodes::kFlyingExtraTime,
            counter_nodes::kFlyingCoins,
            counter_nodes::kFlyingLife,
            shop_life_nodes::kCoinsShort,
            fail_nodes::kEffectLayout,
            task_pass_nodes::kPassEffectLayout,
            login_nodes::kCurrentDayLayout,
            login_nodes::kClaimLayout,
            promotion_nodes::kIconLayouts,
        };
        // The shared effects come as an array of tables, which the list above cannot take in as
        // single elements, so they are appended.
        t.insert(t.end(), std::begin(effect_nodes::kEffects), std::end(effect_nodes::kEffects));
        return t;
    }();
    return tables;
}

inline const std::vector<GameLayout>& gameLayouts()
{
    static const std::vector<GameLayout> layouts = [] {
        std::vector<GameLayout> out;
        for (const layout_nodes::LayoutTable& table : layoutTables()) {
            // The file name stays empty until the loop over the files below; the rest is the same
            // for every file of the table.
            GameLayout layout{"", table.play, {}, {}, {}};
            for (const layout_nodes::NodeEntry& n : table.nodes)
                layout.nodes.push_back({n.name, n.kind, n.parent});
            // Both ends count: a series from 0 to 9 adds ten nodes, all of the same kind and under
            // the same parent.
            for (const layout_nodes::NodeSeries& s : table.series)
                for (int i = s.first; i <= s.last; ++i) layout.nodes.push_back({s.name(i), s.kind, s.parent});
            layout.events.assign(table.events.begin(), table.events.end());
            layout.foreignTimelines.assign(table.foreignTimelines.begin(), table.foreignTimelines.end());
            // This range includes its end as well, so equal bounds give exactly one entry.
            for (int f = table.firstFile; f <= table.lastFile; ++f) {
                layout.file = table.fileName(f);
                // The list gets a copy, so the same object can be given the next name and added
                // again.
                out.push_back(layout);
            }
        }
        return out;
    }();
    return layouts;
}

} // namespace diffcase::content_test
