// The weekly case board: the question whether to take part, the name picker,
// and the board itself (fifty rows in a scrolling list and the player's own
// row), all on one card; the game shows one of the three at a time.

#include "content/screens/LayoutJobs.h"
#include "game/screens/LayerBoardNodes.h"

namespace content {
namespace {

using namespace layout;
using namespace assets;

// Builds one Json node tree for the board screen and queues it as a layout job. board() lays down
// the dimmer and card, then adds three groups over them: the list starts visible, while the
// question and the name picker start hidden. row() makes the list entries, and the two anchor
// helpers also serve the player's own row, so both align their text alike. A group is filled
// before it is moved into its parent, since the local must not be used after the move.
Json leftAligned(Json n)
{
    n.set("anchor", Json::pair(0, 0.5));
    return n;
}

// Pins the right edge at the node's x, so a count growing from 0 to 120 spreads leftwards and the
// last digits of the rows stay in one column.
Json rightAligned(Json n)
{
    n.set("anchor", Json::pair(1, 0.5));
    return n;
}

// One row of the list: its stripe, rank, name and count, in the list's space.
Json row(int index, double y)
{
    // Rank, name and count have the same node names in each row and in the player's own row, so a
    // lookup has to start from the row's group, whose name carries the index.
    Json r = group(board_nodes::kRowNodes.name(index), 0, y);
    add(r, sprite("Sprite_row", boardRow, 290, 0));
    add(r, withScale(atlas(board_nodes::kRank, fontLevel, std::to_string(index + 1), 52, 0), 0.72));
    add(r, leftAligned(atlas(board_nodes::kNick, fontBoardName, "Inspector Ashgrove", 100, 0)));
    add(r, rightAligned(withScale(atlas(board_nodes::kScore, fontLevel, "0", 556, 0), 0.72)));
    return r;
}

std::string board()
{
    Json root = screenRoot("Scene_Board");
    add(root, dimmer());
    add(root, sprite("Sprite_card", cardLarge, 360, 640));
    add(root, sprite("Sprite_ribbon", ribbonPicture("board"), 360, 1090));
    add(root, button(board_nodes::kClose.name, btnClose, 622, 1000));

    Json list = group(board_nodes::kBoard, 0, 0);
    add(list, sprite("Sprite_head_rank", textPicture("board_rank"), 122, 935));
    add(list, leftAligned(sprite("Sprite_head_name", textPicture("board_name"), 150, 935)));
    add(list, sprite("Sprite_head_cases", textPicture("board_cases"), 586, 935));
    Json rows = node("ScrollView", board_nodes::kRows);
    at(rows, 70, 400);
    rows.set("size", Json::pair(580, 510));
    // The inner space is as tall as all rows together and y grows upwards, so row 0 needs the
    // highest centre. With a row height of 80, fifty rows make 4000: row 0 lands at 3960 and row
    // 49 at 40.
    const double inner = boardRowCount * boardRowHeight;
    rows.set("innerSize", Json::pair(580, inner));
    rows.set("direction", "vertical");
    for (int i = 0; i < boardRowCount; ++i)
        add(rows, row(i, inner - boardRowHeight / 2.0 - i * boardRowHeight));
    add(list, std::move(rows));
    // The three messages share one spot and start hidden; showing two at once would overprint
    // them.
    add(list, hidden(sprite(board_nodes::kLoading.name, textPicture("board_loading"), 360, 700)));
    add(list, hidden(sprite(board_nodes::kOffline.name, textPicture("board_offline"), 360, 700)));
    add(list, hidden(sprite(board_nodes::kEmpty.name, textPicture("board_empty"), 360, 700)));
    Json me = group(board_nodes::kMe, 0, 340);
    add(me, sprite("Sprite_me_bg", boardRowMe, 360, 0));
    add(me, sprite("Sprite_you", textPicture("board_you"), 112, 0));
    add(me, withScale(atlas(board_nodes::kRank, fontLevel, "1", 182, 0), 0.72));
    add(me, leftAligned(atlas(board_nodes::kNick, fontBoardName, "Inspector Ashgrove", 226, 0)));
    add(me, rightAligned(withScale(atlas(board_nodes::kScore, fontLevel, "0", 636, 0), 0.72)));
    add(list, std::move(me));
    add(list, button(board_nodes::kChangeName.name, btnChangeName, 360, 252));
    add(root, std::move(list));

    Json ask = hidden(group(board_nodes::kAsk, 0, 0));
    add(ask, sprite(board_nodes::kAskText.name, textPicture("board_ask"), 360, 780));
    add(ask, hidden(sprite(board_nodes::kOutText.name, textPicture("board_out"), 360, 780)));
    add(ask, button(board_nodes::kYes.name, btnTakePart, 360, 520));
    add(ask, button(board_nodes::kNo.name, btnNotNow, 360, 390));
    add(root, std::move(ask));

    Json pick = hidden(group(board_nodes::kName, 0, 0));
    add(pick, sprite("Sprite_pick", textPicture("board_pick"), 360, 880));
    add(pick, sprite("Sprite_plate", boardNamePlate, 360, 740));
    add(pick, atlas(board_nodes::kNameLabel.name, fontBoardNameBig, "Inspector Ashgrove", 360, 744));
    add(pick, button(board_nodes::kOtherName.name, btnOtherName, 360, 560));
    add(pick, button(board_nodes::kUseName.name, btnUseName, 360, 420));
    add(root, std::move(pick));
    return document(root);
}

} // namespace

void addBoardLayoutJobs(Jobs& jobs, const Output& out) { layoutJob(jobs, out, "res/Scene_Board.csb", board); }

} // namespace content
