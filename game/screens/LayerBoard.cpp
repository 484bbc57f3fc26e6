/*
 * Shows one panel at a time and switches through show(): the stored choice picks the first panel,
 * and the button handlers pick the next. Showing the board starts a read of the week, and the
 * reply fills the rows unless the dialog has gone by then. The nodes must be bound before show()
 * runs, because the panel code uses the node pointers without testing them.
 */
#include "game/screens/LayerBoard.h"

#include "engine/platform/Log.h"
#include "game/app/MusicHelper.h"
#include "game/app/uiTools.h"
#include "game/leaderboard/DetectiveNames.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/screens/DialogBackground.h"

#include <algorithm>

using engine::Node;
using engine::Ref;
using engine::TextAtlas;
using oak::WeeklyBoard;

namespace {

// A label that is not found is skipped, so a row lacking one still gets its other texts.
void setLabel(Node* parent, const char* name, const std::string& text)
{
    if (auto* label = engine::findNodeByName<TextAtlas>(parent, name)) label->setString(text);
}

} // namespace

std::string LayerBoard::printable(const std::string& text)
{
    std::string shown;
    // The test is made byte by byte, so a two-byte UTF-8 letter becomes two question marks. Where
    // char is signed, bytes from 0x80 up are negative and fail the first comparison.
    for (const char c : text) shown += (c >= 0x20 && c <= 0x7E) ? c : '?';
    return shown;
}

bool LayerBoard::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(kLayoutFile)) return false;
    leaveTouchesToTheDialog(movePanelBgBelowRoot());
    centreRoot();
    if (!bindNodes()) return false;

    // The player's id picks where the generated names start; later offers step on from this index.
    nameIndex_ = oak::DetectiveNames::firstFor(oak::LeaderBoard::getUUID());
    switch (WeeklyBoard::choice()) {
    case WeeklyBoard::Choice::Yes: show(Panel::Board); break;
    case WeeklyBoard::Choice::No:
    // A no and a missing answer share the question panel; show() picks which of its two texts is
    // seen.
    case WeeklyBoard::Choice::Unasked: show(Panel::Ask); break;
    }
    playOpenEffect();
    return true;
}

// The flag drops here as well as in the destructor, so a dialog that has left the scene but is
// still referenced also ignores a late reply.
void LayerBoard::onExit()
{
    *alive_ = false;
    LayerBase::onExit();
}

bool LayerBoard::bindNodes()
{
    using namespace board_nodes;
    nodeBoard_ = requireNode<Node>(kBoardNode);
    nodeAsk_ = requireNode<Node>(kAskNode);
    nodeName_ = requireNode<Node>(kNameNode);
    askText_ = requireNode<Node>(kAskText);
    outText_ = requireNode<Node>(kOutText);
    loading_ = requireNode<Node>(kLoading);
    offline_ = requireNode<Node>(kOffline);
    empty_ = requireNode<Node>(kEmpty);
    me_ = requireNode<Node>(kMeNode);
    rows_ = requireNode<engine::ScrollView>(kRowsNode);
    nameLabel_ = requireNode<TextAtlas>(kNameLabel);
    if (!nodeBoard_ || !nodeAsk_ || !nodeName_ || !askText_ || !outText_ || !loading_ || !offline_ ||
        !empty_ || !me_ || !rows_ || !nameLabel_)
        return false;
    // Rows are collected in index order up to the first one not found, so rowNodes_ has no gaps,
    // and a break in the numbering would cut off the rows after it.
    for (int i = 0;; ++i) {
        Node* row = uiTools::seekNodeByName(rows_, kRowNodes.name(i));
        if (!row) break;
        rowNodes_.push_back(row);
    }

    // The extra reference keeps the dialog alive until the handler returns, since closing may
    // release the last one held elsewhere.
    auto wire = [this](const layout_nodes::NodeEntry& button,
                       void (LayerBoard::*handler)(Ref*, TouchEventType)) {
        return bindButton(button, [this, handler](Ref* sender, TouchEventType type) {
                   engine::RefPtr<LayerBoard> keep(this);
                   (this->*handler)(sender, type);
               }) != nullptr;
    };
    // The chain stops at the first button that cannot be bound, and init then fails.
    return wire(kClose, &LayerBoard::menuCloseCallback) && wire(kYes, &LayerBoard::menuTakePartCallback) &&
           wire(kNo, &LayerBoard::menuNotNowCallback) &&
           wire(kOtherName, &LayerBoard::menuOtherNameCallback) &&
           wire(kUseName, &LayerBoard::menuUseNameCallback) &&
           wire(kChangeName, &LayerBoard::menuChangeNameCallback);
}

void LayerBoard::show(Panel panel)
{
    panel_ = panel;
    nodeAsk_->setVisible(panel == Panel::Ask);
    nodeName_->setVisible(panel == Panel::Name);
    nodeBoard_->setVisible(panel == Panel::Board);
    switch (panel) {
    case Panel::Ask: {
        const bool saidNo = WeeklyBoard::choice() == WeeklyBoard::Choice::No;
        askText_->setVisible(!saidNo);
        outText_->setVisible(saidNo);
        break;
    }
    case Panel::Name:
        // A name already stored is offered first; the generated one at nameIndex_ is used only
        // when there is none.
        offeredName_ =
            WeeklyBoard::nick().empty() ? oak::DetectiveNames::name(nameIndex_) : WeeklyBoard::nick();
        nameLabel_->setString(offeredName_);
        break;
    case Panel::Board: readBoard(); break;
    }
}

// The four nodes are switched together from one value, so exactly one of them is visible inside
// the board.
void LayerBoard::showBoardState(BoardState state)
{
    boardState_ = state;
    loading_->setVisible(state == BoardState::Loading);
    offline_->setVisible(state == BoardState::Offline);
    empty_->setVisible(state == BoardState::Empty);
    rows_->setVisible(state == BoardState::Rows);
}

void LayerBoard::readBoard()
{
    showBoardState(BoardState::Loading);
    // Until the reply comes, the own row shows the stored name and this device's count, without a
    // rank.
    showOwnRow(std::nullopt);
    // The weak pointer does not keep the flag alive. After destruction lock() gives null, and
    // after onExit the flag reads false; members are touched only past both tests.
    std::weak_ptr<bool> alive = alive_;
    WeeklyBoard::readWeek([this, alive](const WeeklyBoard::Board& board) {
        const auto flag = alive.lock();
        if (!flag || !*flag) return;
        fillBoard(board);
    });
}

void LayerBoard::fillBoard(const WeeklyBoard::Board& board)
{
    // When the server was not reached, the own row keeps the device's figures set by readBoard.
    if (!board.reached) {
        showBoardState(BoardState::Offline);
        return;
    }
    // Entries beyond the row nodes in the layout are dropped.
    const size_t count = std::min(board.rows.size(), rowNodes_.size());
    const float window = rows_->getContentSize().height;
    // Never less than the window, so a short list still hangs from the top. Fifty rows give 50 x
    // 56 = 2800.
    const float inner = std::max(window, float(count * kRowHeight));
    // Rows are placed in the content's own space, at offset 0; then the list shows its top.
    rows_->setContentOffset({0, 0});
    rows_->setInnerContainerSize({rows_->getContentSize().width, inner});
    // The loop covers all row nodes, not just the filled ones, so rows left from an earlier read
    // are hidden.
    for (size_t i = 0; i < rowNodes_.size(); ++i) {
        Node* row = rowNodes_[i];
        row->setVisible(i < count);
        if (i >= count) continue;
        const auto& r = board.rows[i];
        // y grows upward, so positions count down from the top: with inner 2800, row 0 is at 2772,
        // row 1 at 2716 and row 49 at 28.
        row->setPositionY(inner - kRowHeight / 2.0f - float(i) * kRowHeight);
        setLabel(row, board_nodes::kRank, std::to_string(r.rank));
        setLabel(row, board_nodes::kNick, r.nick.empty() ? "-" : printable(r.nick));
        setLabel(row, board_nodes::kScore, std::to_string(r.score));
    }
    rows_->jumpToTop();
    showBoardState(count == 0 ? BoardState::Empty : BoardState::Rows);
    showOwnRow(board.me);
}

void LayerBoard::showOwnRow(const std::optional<WeeklyBoard::Row>& me)
{
    // Off the board (no win sent yet): no rank, the count kept on this device.
    if (Node* rank = uiTools::seekNodeByName(me_, board_nodes::kRank)) rank->setVisible(me.has_value());
    if (me) setLabel(me_, board_nodes::kRank, std::to_string(me->rank));
    setLabel(me_, board_nodes::kNick, printable(WeeklyBoard::nick()));
    setLabel(me_, board_nodes::kScore, std::to_string(me ? me->score : WeeklyBoard::weekWins()));
}

void LayerBoard::menuCloseCallback(Ref* sender, TouchEventType type)
{
    if (buttonActionDue(sender, type)) closeWithExitEffect();
}

// The yes is not stored yet; closing the dialog at the name panel leaves the earlier answer as it
// was.
void LayerBoard::menuTakePartCallback(Ref* sender, TouchEventType type)
{
    if (buttonActionDue(sender, type)) show(Panel::Name);
}

void LayerBoard::menuNotNowCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    WeeklyBoard::choose(false);
    closeWithExitEffect();
}

void LayerBoard::menuOtherNameCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    // Only the offer changes here; the name is stored when the player presses the use button.
    nameIndex_ = oak::DetectiveNames::next(nameIndex_);
    offeredName_ = oak::DetectiveNames::name(nameIndex_);
    nameLabel_->setString(offeredName_);
}

void LayerBoard::menuUseNameCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    // The name is set before the yes, so taking part never starts without one having been set. A
    // player who already said yes only changes the name, and show() then reads the board again.
    WeeklyBoard::setNick(offeredName_);
    if (WeeklyBoard::choice() != WeeklyBoard::Choice::Yes) WeeklyBoard::choose(true);
    show(Panel::Board);
}

void LayerBoard::menuChangeNameCallback(Ref* sender, TouchEventType type)
{
    if (buttonActionDue(sender, type)) show(Panel::Name);
}
