// The weekly case board: the question whether to take part, the name picker,
// and the board itself (fifty rows in a scrolling list and the player's own
// row), all on one card; the game shows one of the three at a time.

#include "content/screens/LayoutJobs.h"

namespace content {
namespace {

using namespace layout;
using namespace assets;

Json leftAligned(Json n)
{
    n.set("anchor", Json::pair(0, 0.5));
    return n;
}

Json rightAligned(Json n)
{
    n.set("anchor", Json::pair(1, 0.5));
    return n;
}

// One row of the list: its stripe, rank, name and count, in the list's space.
Json row(int index, double y)
{
    Json r = group("Node_row_" + std::to_string(index), 0, y);
    add(r, sprite("Sprite_row", boardRow, 290, 0));
    add(r, withScale(atlas("AtlasLabel_rank", fontLevel, std::to_string(index + 1), 52, 0), 0.72));
    add(r, leftAligned(atlas("AtlasLabel_nick", fontBoardName, "Inspector Ashgrove", 100, 0)));
    add(r, rightAligned(withScale(atlas("AtlasLabel_score", fontLevel, "0", 556, 0), 0.72)));
    return r;
}

std::string board()
{
    Json root = screenRoot("Scene_Board");
    add(root, dimmer());
    add(root, sprite("Sprite_card", cardLarge, 360, 640));
    add(root, sprite("Sprite_ribbon", ribbonPicture("board"), 360, 1090));
    add(root, button("Button_Close", btnClose, 622, 1000));

    Json list = group("Node_Board", 0, 0);
    add(list, sprite("Sprite_head_rank", textPicture("board_rank"), 122, 935));
    add(list, leftAligned(sprite("Sprite_head_name", textPicture("board_name"), 150, 935)));
    add(list, sprite("Sprite_head_cases", textPicture("board_cases"), 586, 935));
    Json rows = node("ScrollView", "ScrollView_rows");
    at(rows, 70, 400);
    rows.set("size", Json::pair(580, 510));
    const double inner = boardRowCount * boardRowHeight;
    rows.set("innerSize", Json::pair(580, inner));
    rows.set("direction", "vertical");
    for (int i = 0; i < boardRowCount; ++i)
        add(rows, row(i, inner - boardRowHeight / 2.0 - i * boardRowHeight));
    add(list, std::move(rows));
    add(list, hidden(sprite("Sprite_loading", textPicture("board_loading"), 360, 700)));
    add(list, hidden(sprite("Sprite_offline", textPicture("board_offline"), 360, 700)));
    add(list, hidden(sprite("Sprite_empty", textPicture("board_empty"), 360, 700)));
    Json me = group("Node_Me", 0, 340);
    add(me, sprite("Sprite_me_bg", boardRowMe, 360, 0));
    add(me, sprite("Sprite_you", textPicture("board_you"), 112, 0));
    add(me, withScale(atlas("AtlasLabel_rank", fontLevel, "1", 182, 0), 0.72));
    add(me, leftAligned(atlas("AtlasLabel_nick", fontBoardName, "Inspector Ashgrove", 226, 0)));
    add(me, rightAligned(withScale(atlas("AtlasLabel_score", fontLevel, "0", 636, 0), 0.72)));
    add(list, std::move(me));
    add(list, button("Button_Name", btnChangeName, 360, 252));
    add(root, std::move(list));

    Json ask = hidden(group("Node_Ask", 0, 0));
    add(ask, sprite("Sprite_ask", textPicture("board_ask"), 360, 780));
    add(ask, hidden(sprite("Sprite_out", textPicture("board_out"), 360, 780)));
    add(ask, button("Button_Yes", btnTakePart, 360, 520));
    add(ask, button("Button_No", btnNotNow, 360, 390));
    add(root, std::move(ask));

    Json pick = hidden(group("Node_Name", 0, 0));
    add(pick, sprite("Sprite_pick", textPicture("board_pick"), 360, 880));
    add(pick, sprite("Sprite_plate", boardNamePlate, 360, 740));
    add(pick, atlas("AtlasLabel_name", fontBoardNameBig, "Inspector Ashgrove", 360, 744));
    add(pick, button("Button_Other", btnOtherName, 360, 560));
    add(pick, button("Button_Use", btnUseName, 360, 420));
    add(root, std::move(pick));
    return document(root);
}

} // namespace

void addBoardLayoutJobs(Jobs& jobs, const Output& out) { layoutJob(jobs, out, "res/Scene_Board.csb", board); }

} // namespace content
