#pragma once
// A layout file's animation, bound to a node tree. It is an action: run it on
// the root of a tree loaded from the same file (or on a ProjectNode instancing
// it) and Director::step drives it at 60 frames per second.
//
// play(start, loop) shows `start` at once and advances; reaching the last
// frame calls the last-frame callback (once per pass) and then either holds
// there (once) or goes on with `start` (looping). gotoFrameAndPause(f) shows f
// and stays, calling nothing. Frame events fire as the playhead reaches their
// frames, including the start frame. Callbacks may stop, restart or clear the
// timeline or remove its node from inside themselves.
#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/ui/TimelineData.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Timeline : public Action {
public:
    // Null without data.
    static RefPtr<Timeline> create(TimelineData* data);

    void play(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, bool loop) { play(startFrame, loop); }
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    int getCurrentFrame() const { return reached_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return data_->length; }
    const std::string& getFileName() const { return data_->file; }
    const TimelineData& data() const { return *data_; }

    void setLastFrameCallback(std::function<void()> callback) { lastFrame_ = std::move(callback); }
    void clearLastFrameCallback() { lastFrame_ = nullptr; }
    void setFrameEventCallback(std::function<void(const FrameEvent&)> callback)
    {
        frameEvent_ = std::move(callback);
    }
    void clearFrameEventCallback() { frameEvent_ = nullptr; }

    // Number of tracks whose target node was found at binding.
    size_t boundTrackCount() const { return bindings_.size(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override { return create(data_.get()); }

private:
    explicit Timeline(RefPtr<TimelineData> data) : data_(std::move(data)) {}

    struct Binding {
        Node* node;
        RefPtr<Node> keep; // descendants only: holding the root would keep it alive through its own action
        const TimelineTrack* track;
        int shownKey = -1; // for picture tracks: the key applied last
    };

    void bind(Node* root);
    void applyFrame(double frame);
    void applyTrack(Binding& b, double frame);
    // Events and the last-frame call of one frame; false when a callback
    // restarted, stopped or unbound the timeline.
    bool enterFrame(int frame);

    RefPtr<TimelineData> data_; // shared, never changed
    std::vector<Binding> bindings_;
    std::function<void()> lastFrame_;
    std::function<void(const FrameEvent&)> frameEvent_;
    int start_ = 0;
    int reached_ = 0; // last whole frame entered
    double pos_ = 0;  // playhead, in frames
    bool loop_ = false;
    bool playing_ = false;
    bool pendingEnter_ = false; // play() came before the timeline had a node
    bool hasFrame_ = false;     // play() or gotoFrameAndPause() was called
    uint64_t generation_ = 0;
};

} // namespace engine
