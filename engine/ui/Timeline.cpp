/*
 * Plays keyed tracks on a node tree. bind() resolves each track's path to a node, step() moves the
 * playhead and enters every whole frame on the way, and applyFrame() writes the interpolated
 * values to the nodes. Callbacks run in the middle of this and may change the timeline, so play()
 * and gotoFrameAndPause() raise a generation number that running calls compare before they go on.
 */
#include "engine/ui/Timeline.h"

#include "engine/core/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Follows one child name per path part, taking the first match among direct children; an empty
// path yields the root itself.
Node* findByPath(Node* root, const std::string& path)
{
    Node* node = root;
    size_t begin = 0;
    while (node && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        std::string_view name(path.data() + begin, end - begin);
        Node* next = nullptr;
        for (const auto& child : node->getChildren()) {
            if (child->getName() == name) {
                next = child.get();
                break;
            }
        }
        node = next;
        begin = end + 1;
    }
    return node;
}

void applyPicture(Node* node, const std::string& path)
{
    if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextureNormal(path);
    } else if (auto* image = dynamic_cast<ImageView*>(node)) {
        image->loadTexture(path);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setTexture(path);
    }
}

} // namespace

RefPtr<Timeline> Timeline::create(TimelineData* data)
{
    if (!data) return nullptr;
    return new Timeline(data);
}

void Timeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    bind(target);
    if (!hasFrame_) return;
    // A looping playhead can stand between the last frame and the wrap, so it is capped to what
    // the tracks cover.
    applyFrame(std::min(pos_, double(data_->length)));
    // Start events are called only if play() came before there was a target; attaching again just
    // shows the current frame.
    if (pendingEnter_) {
        pendingEnter_ = false;
        RefPtr<Timeline> keep(this);
        enterFrame(reached_);
    }
}

void Timeline::stop()
{
    // Letting go of the nodes may destroy them, and with them whatever owns
    // this timeline: finish with the members first.
    auto released = std::move(bindings_);
    bindings_.clear();
    Action::stop();
}

void Timeline::bind(Node* root)
{
    bindings_.clear();
    if (!root) return;
    for (const auto& track : data_->tracks) {
        Node* node = findByPath(root, track.target);
        if (!node) {
            log("timeline %s: track target \"%s\" not found under \"%s\"; skipped", data_->file.c_str(),
                track.target.c_str(), root->getName().c_str());
            continue;
        }
        // The track pointer stays valid because data_ is held for the timeline's whole life and
        // its tracks don't change.
        bindings_.push_back({node, node == root ? nullptr : RefPtr<Node>(node), &track});
    }
}

void Timeline::play(int startFrame, bool loop)
{
    ++generation_;
    start_ = std::clamp(startFrame, 0, data_->length);
    loop_ = loop;
    playing_ = true;
    hasFrame_ = true;
    pos_ = start_;
    reached_ = start_;
    if (!target_) {
        pendingEnter_ = true;
        return;
    }
    pendingEnter_ = false;
    // A callback may remove the node and with it the last reference to this timeline.
    RefPtr<Timeline> keep(this);
    applyFrame(start_);
    enterFrame(start_);
}

void Timeline::gotoFrameAndPause(int frame)
{
    ++generation_;
    playing_ = false;
    pendingEnter_ = false;
    hasFrame_ = true;
    reached_ = std::clamp(frame, 0, data_->length);
    pos_ = reached_;
    if (target_) applyFrame(reached_);
}

bool Timeline::enterFrame(int frame)
{
    uint64_t generation = generation_;
    auto unchanged = [&] { return generation == generation_ && target_; };
    // The binary search requires the events to be sorted by frame.
    auto first = std::lower_bound(data_->events.begin(), data_->events.end(), frame,
                                  [](const FrameEvent& e, int f) { return e.frame < f; });
    bool applied = false;
    for (auto it = first; it != data_->events.end() && it->frame == frame; ++it) {
        if (!frameEvent_) break;
        if (!applied) {
            // Puts the nodes at exactly this frame before the first callback, since a long step
            // may enter several frames before it draws the final position.
            applyFrame(frame);
            applied = true;
        }
        auto callback = frameEvent_; // the callee may clear or replace it
        callback(*it);
        if (!unchanged()) return false;
    }
    if (frame == data_->length) {
        // Cleared before the callback so that a play() or resume() made inside it is not undone
        // afterwards.
        if (!loop_) playing_ = false;
        if (lastFrame_) {
            if (!applied) applyFrame(frame);
            auto callback = lastFrame_;
            callback();
            if (!unchanged()) return false;
        }
    }
    return true;
}

void Timeline::step(float dt)
{
    if (!playing_ || !target_ || dt <= 0) return;
    RefPtr<Timeline> keep(this);
    uint64_t generation = generation_;
    const int length = data_->length;
    // Both end frames count: from 0 to 60 a pass is 61 frames long, and the last frame is held for
    // one frame before the start returns.
    const double passLength = double(length - start_ + 1);
    pos_ += double(dt) * kTimelineFramesPerSecond;
    // A huge step on a looping timeline skips whole passes without their events.
    if (loop_ && pos_ - reached_ > 3 * passLength) {
        // Between two and three passes are left to run: with a pass of 10 and a gap of 35, one
        // pass is dropped and 25 frames remain.
        pos_ -= std::floor((pos_ - reached_) / passLength - 2) * passLength;
    }
    // The small tolerance lets a playhead that rounding left just below a whole frame still enter
    // it. Frames are entered one at a time so that none of their events is missed.
    while (playing_ && std::floor(pos_ + 1e-6) > reached_) {
        int next = reached_ + 1;
        if (next > length) {
            // Comes up when a finished timeline is resumed: it stops again at the end without
            // repeating the callbacks.
            if (!loop_) {
                pos_ = length;
                playing_ = false;
                break;
            }
            pos_ -= passLength;
            next = start_;
        }
        reached_ = next;
        // The callback's own play() or gotoFrameAndPause() has already set the frame, which
        // applying the old position would overwrite.
        if (!enterFrame(next)) return;
        // Ending or pausing within a callback drops the rest of the step, so the display holds on
        // this whole frame.
        if (!playing_) pos_ = reached_;
    }
    if (generation == generation_ && target_) applyFrame(std::min(pos_, double(length)));
}

void Timeline::applyFrame(double frame)
{
    for (auto& b : bindings_) applyTrack(b, frame);
}

// Needs at least one key. Before the first key its value holds, and after the last key that one
// holds. With keys 0 at frame 10 and 100 at frame 20, frame 15 gives 50 under a linear ease.
void Timeline::applyTrack(Binding& b, double frame)
{
    const auto& keys = b.track->keys;
    Node* node = b.node;
    // The key at or before the frame, and the fraction towards the next one.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    const TimelineKey& k0 = keys[i];
    float t = 0;
    if (frame > k0.frame && i + 1 < keys.size()) {
        const TimelineKey& k1 = keys[i + 1];
        t = applyEase(k0.ease, float((frame - k0.frame) / double(k1.frame - k0.frame)));
    }
    const TimelineKey& k1 = i + 1 < keys.size() ? keys[i + 1] : k0;
    auto mix = [&](int c) { return k0.value[c] + (k1.value[c] - k0.value[c]) * t; };
    // Clamped before the conversion, because a value such as 260 would wrap to 4 in a byte.
    auto mixByte = [&](int c) { return uint8_t(std::clamp(std::lround(mix(c)), 0L, 255L)); };
    switch (b.track->property) {
    case TrackProperty::Position: node->setPosition(mix(0), mix(1)); break;
    case TrackProperty::Scale: node->setScale(mix(0), mix(1)); break;
    case TrackProperty::Rotation: node->setRotation(mix(0)); break;
    case TrackProperty::Opacity: node->setOpacity(mixByte(0)); break;
    case TrackProperty::Color: node->setColor({mixByte(0), mixByte(1), mixByte(2)}); break;
    case TrackProperty::Visible: node->setVisible(k0.visible); break;
    case TrackProperty::Picture:
        // Frames are applied on every step, so the picture is set only when the key changes;
        // binding anew resets shownKey and sets it once more.
        if (b.shownKey != int(i)) {
            b.shownKey = int(i);
            applyPicture(node, k0.picture);
        }
        break;
    }
}

} // namespace engine
