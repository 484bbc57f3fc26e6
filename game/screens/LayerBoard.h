#pragma once
// The weekly case board, a dialog over the main menu. It shows one of three
// panels on its card:
//   - the question (first open, or after a no): whether to take part;
//     nothing is sent before a yes;
//   - the name picker: generated detective names, one at a time;
//   - the board: this week's top 50 and the player's own rank and count,
//     read from the server when the board opens ("loading", "cannot be
//     reached" and "no one yet" each have their line).
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "game/app/LayerBase.h"
#include "game/leaderboard/WeeklyBoard.h"
#include "game/screens/LayerBoardNodes.h"

class LayerBoard : public LayerBase {
public:
    static constexpr const char* kLayoutFile = board_nodes::kLayout.file;
    static constexpr int kRowHeight = 56;

    static engine::RefPtr<LayerBoard> create() { return engine::makeRef<LayerBoard>(); }
    ~LayerBoard() override { *alive_ = false; }
    bool init() override;
    void onExit() override;

    enum class Panel { Ask, Name, Board };
    Panel shownPanel() const { return panel_; }
    // The board's state while it is shown.
    enum class BoardState { Loading, Offline, Empty, Rows };
    BoardState boardState() const { return boardState_; }
    const std::string& offeredName() const { return offeredName_; }

    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    void menuTakePartCallback(engine::Ref* sender, TouchEventType type);
    void menuNotNowCallback(engine::Ref* sender, TouchEventType type);
    void menuOtherNameCallback(engine::Ref* sender, TouchEventType type);
    void menuUseNameCallback(engine::Ref* sender, TouchEventType type);
    void menuChangeNameCallback(engine::Ref* sender, TouchEventType type);

    // Printable ASCII as the board's font shows it; anything else becomes '?'.
    static std::string printable(const std::string& text);

private:
    bool bindNodes();
    void show(Panel panel);
    void showBoardState(BoardState state);
    void readBoard();
    void fillBoard(const oak::WeeklyBoard::Board& board);
    void showOwnRow(const std::optional<oak::WeeklyBoard::Row>& me);

    Panel panel_ = Panel::Ask;
    BoardState boardState_ = BoardState::Loading;
    int nameIndex_ = 0;
    std::string offeredName_;
    // A reply may come after the dialog is gone; it then finds this false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    engine::Node* nodeBoard_ = nullptr;
    engine::Node* nodeAsk_ = nullptr;
    engine::Node* nodeName_ = nullptr;
    engine::Node* askText_ = nullptr;
    engine::Node* outText_ = nullptr;
    engine::Node* loading_ = nullptr;
    engine::Node* offline_ = nullptr;
    engine::Node* empty_ = nullptr;
    engine::Node* me_ = nullptr;
    engine::ScrollView* rows_ = nullptr;
    engine::TextAtlas* nameLabel_ = nullptr;
    std::vector<engine::Node*> rowNodes_;
};
