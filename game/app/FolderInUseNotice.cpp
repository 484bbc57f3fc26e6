/*
 * Shows a picture over the running scene while another copy holds the data folder, and removes it
 * once the folder is won back. requestCheck only queues a task; everySecond does the work on the
 * main thread, using the one shared NoticeState. That state remembers the sprite and whether it
 * has stood its full time, so a notice cut short by a scene change appears again at a later check.
 */
#include "game/app/FolderInUseNotice.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transition.h"
#include "engine/platform/Log.h"
#include "game/data/DataFolderLock.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"

#include <algorithm>
#include <atomic>

using namespace engine;

namespace {

// Above every screen and dialog.
constexpr int kNoticeZOrder = 100000;
// The notice's centre below the top of the 1280-high layouts (which tall
// screens lift by half their extra height): under the top bar of counters
// and buttons, clear of the buttons low on every screen.
constexpr float kLayoutHeight = 1280;
constexpr float kBelowLayoutTop = 215;

struct NoticeState {
    RefPtr<Node> node;
    bool shownInFull = false;
};

NoticeState& state()
{
    static NoticeState notice;
    return notice;
}

std::atomic<bool> checkRequested{false};

void dropNode(NoticeState& notice)
{
    if (notice.node && notice.node->getParent()) notice.node->removeFromParent();
    notice.node = nullptr;
}

void showOn(Scene* scene, NoticeState& notice)
{
    RefPtr<Sprite> sprite = Sprite::create(FolderInUseNotice::kPicture);
    if (!sprite || sprite->getContentSize().width <= 0) {
        engine::log(
            "save: the notice %s cannot be shown; the player is not told that this window does not save",
            FolderInUseNotice::kPicture);
        // Counting the failure as shown keeps the log line from repeating every second.
        notice.shownInFull = true;
        return;
    }
    auto* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    const float width = sprite->getContentSize().width;
    // On a visible width of 720 the limit is 684, so a picture 760 wide is scaled to 0.9.
    if (width > visible.width * 0.95f) sprite->setScale(visible.width * 0.95f / width);
    // With mobileOffY at 0 the centre is at 1280 - 215 = 1065, with 200 at 1165; the min below
    // keeps it at least 215 under the visible top.
    const float y = kLayoutHeight - kBelowLayoutTop + float(uiData::mobileOffY) / 2;
    sprite->setPosition(
        {origin.x + visible.width / 2, std::min(y, origin.y + visible.height - kBelowLayoutTop)});
    sprite->setOpacity(0);
    // The flag is set by the last action, after 0.3 + 6 + 0.5 seconds, so a notice whose scene
    // goes earlier still counts as not shown.
    sprite->runAction(
        Sequence::create({FadeTo::create(0.3f, 255), DelayTime::create(FolderInUseNotice::kShownSeconds),
                          FadeTo::create(0.5f, 0), CallFunc::create([] {
                              NoticeState& n = state();
                              n.shownInFull = true;
                              dropNode(n);
                          })}));
    scene->addChild(sprite, kNoticeZOrder);
    notice.node = sprite.get();
}

} // namespace

void FolderInUseNotice::requestCheck()
{
    // exchange returns the old value, so of several callers only the one that turns the flag from
    // false to true queues a task.
    if (!DataFolderLock::keptOutByAnotherCopy() || checkRequested.exchange(true)) return;
    Director::getInstance()->runOnMainThread([] {
        // Cleared before the work, so a request made while everySecond runs can queue the next
        // check.
        checkRequested = false;
        everySecond();
    });
}

void FolderInUseNotice::everySecond()
{
    NoticeState& notice = state();
    if (uiRms::retakeDataFolder()) {
        dropNode(notice);
        notice.shownInFull = false; // should the folder be lost again, the player is told again
        return;
    }
    if (!DataFolderLock::keptOutByAnotherCopy() || notice.shownInFull) return;
    if (notice.node && notice.node->isRunning()) return;
    notice.node = nullptr; // its screen has gone before it stood its time
    Scene* running = Director::getInstance()->getRunningScene();
    // A transition is replaced by the scene it leads to, so the notice waits for a later check.
    if (!running || dynamic_cast<TransitionScene*>(running)) return;
    showOn(running, notice);
}

Node* FolderInUseNotice::shownNode()
{
    NoticeState& notice = state();
    return notice.node && notice.node->isRunning() ? notice.node.get() : nullptr;
}

void FolderInUseNotice::resetForTests()
{
    dropNode(state());
    state() = NoticeState{};
    checkRequested = false;
}
