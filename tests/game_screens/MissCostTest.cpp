// What a wrong tap costs, on the shipped layouts: the cross shows "-30" where
// the tap was made, and the task card says it once before the level.
#include "tests/game_screens/DialogTestSupport.h"

#include "engine/core/Sprite.h"
#include "game/app/ObjEffectExp.h"
#include "game/screens/LayerStoryAni.h"
#include "game/screens/LayerTask.h"

namespace {

// Checks that the price of a wrong tap is shown both at the tap and on the task card before the
// level. One test finds a harmless spot in the upper picture, taps it and follows the effect until
// it leaves the layer. The other waits for the story to end and measures the card's line against
// its neighbours. Both compare boxes in world space, since the nodes have different parents, and
// recognise pictures by the end of the texture key.
bool endsWith(const std::string& s, const std::string& tail)
{
    // The size test must come first: with a longer tail the unsigned subtraction would wrap round
    // and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A node's box in world space.
engine::Rect worldBox(engine::Node* node)
{
    // The bounding box is in the parent's space, so the parent converts it and the node must have
    // one. Two opposite corners are enough only while nothing above is rotated.
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 high =
        node->getParent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
    return {low, engine::Size(high.x - low.x, high.y - low.y)};
}

class MissCostTest : public DialogTest {
protected:
    // A point of the upper picture that lies in no difference.
    engine::Vec2 missSpot() const
    {
        const engine::Rect& picture = layer->rectUp;
        // Tries points 20 units apart, away from the picture's edges, and returns the first
        // outside all clue areas. If none is free the result is (-1, -1), which the caller has to
        // rule out before tapping.
        for (float y = picture.minY() + 40; y < picture.maxY() - 40; y += 20)
            for (float x = picture.minX() + 120; x < picture.maxX() - 120; x += 20) {
                bool inBlock = false;
                for (const auto& block : layer->blocks)
                    inBlock = inBlock || LayerFind::CheckIsTouchBlock(
                                             {x, y}, layer->getClueRectInScreen(layer->panelUp,
                                                                                layer->imageUp, block.get()));
                if (!inBlock) return {x, y};
            }
        return {-1, -1};
    }
};

TEST_F(MissCostTest, AWrongTapShowsMinusThirtyRisingFromWhereItWasMade)
{
    ASSERT_NE(startLevel(57), nullptr);
    const engine::Vec2 at = missSpot();
    ASSERT_GT(at.x, 0);
    const float before = layer->timeLeft;
    tap(at);
    // Compared before a frame is stepped, so only the penalty can have changed the time.
    ASSERT_FLOAT_EQ(layer->timeLeft, before - LayerFind::kMissPenaltySeconds);

    engine::RefPtr<ObjEffectExp> miss; // held, to see it leave its parent
    // Other effects can be children of the layer as well, so the kind is checked besides the type.
    for (const auto& child : layer->getChildren())
        if (auto* effect = dynamic_cast<ObjEffectExp*>(child.get());
            effect && effect->kind == ObjEffectExp::kMiss)
            miss = effect;
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(miss->getPosition(), at);
    auto* cost = dynamic_cast<engine::Sprite*>(find(miss->content, "Sprite_penalty"));
    ASSERT_NE(cost, nullptr);
    ASSERT_NE(cost->getTexture(), nullptr);
    EXPECT_TRUE(endsWith(cost->getTexture()->key(), "res/effects/miss_minus30.png"));

    stepSeconds(0.3f);
    EXPECT_TRUE(cost->isVisible());
    // Still nearly opaque on a scale that ends at 255, so the cost can be read at this moment.
    EXPECT_GT(cost->getOpacity(), 200);
    const engine::Rect shown = worldBox(cost);
    EXPECT_GT(shown.minY(), at.y) << "above the finger, where it can be read";
    EXPECT_LT(std::abs(shown.midX() - at.x), 1.0f);
    stepSeconds(1);
    // Reached 1.3 seconds after the tap. The reference held by miss keeps the effect alive, so its
    // parent can still be asked for.
    EXPECT_EQ(miss->getParent(), nullptr) << "gone once it has been read";
}

TEST_F(MissCostTest, TheTaskCardSaysOnceWhatAWrongTapCosts)
{
    ASSERT_NE(startLevel(10), nullptr);
    // Waits for the story to finish, at most 1800 frames, so a story that never ends fails the
    // test instead of hanging it.
    for (int frame = 0; frame < 60 * 30 && childOf<LayerStoryAni>(layer.get()); ++frame) step();
    settle();
    LayerTask* card = childOf<LayerTask>(layer.get());
    ASSERT_NE(card, nullptr);
    int lines = 0;
    engine::Node* line = nullptr;
    for (const auto& child : card->rootNode->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (sprite && sprite->getTexture() &&
            endsWith(sprite->getTexture()->key(), "res/ui/text_miss_cost.png")) {
            ++lines;
            line = sprite;
        }
    }
    // Also protects the code below: with no match line would still be null.
    ASSERT_EQ(lines, 1);
    const engine::Rect box = worldBox(line);
    const engine::Rect cardBox = worldBox(find(card->rootNode, "Sprite_card"));
    // Both corners must lie inside; checking one would pass a line that sticks out on the other
    // side.
    EXPECT_TRUE(cardBox.containsPoint(box.origin) &&
                cardBox.containsPoint(box.origin + engine::Vec2(box.size.width, box.size.height)))
        << "on the card";
    for (const char* other : {"Button_0", "Sprite_hint", "Image_clue_0"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(worldBox(find(card->rootNode, other)).intersectsRect(box)) << "overlaps";
    }
}

} // namespace
