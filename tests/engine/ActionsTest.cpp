/*
 * Checks the scene actions by running them on a node, moving time on with step or stepFrames and
 * reading the node back. Expected frame numbers rest on 60 frames a second, so a time of 1.5 s is
 * frame 90. Only the removal test builds a scene, because its node needs a parent to be removed
 * from; the other nodes run their actions without one.
 */
#include "engine/render/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Animate.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/CallFuncN.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/EaseBounceInOut.h"
#include "engine/scene/actions/FadeOut.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/RotateTo.h"
#include "engine/scene/actions/ScaleBy.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "tests/engine/SceneProbes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {
class ActionsTest : public EngineFixture {};

// One row of the table test: prepare sets the state to start from, make builds the action, and
// read picks the one number compared with half after 0.5 s and with end after 1 s.
struct IntervalCase {
    const char* name;
    std::function<void(Node&)> prepare;
    std::function<RefPtr<Action>()> make; // each lasts 1 s
    std::function<float(const Node&)> read;
    float half, end;
};
} // namespace

TEST_F(ActionsTest, IntervalActionsInterpolateFromTheStateAtTheirStart) {
    // Half is the mean of start and end: the move gives (10 + 110) / 2 = 60, and the fade starts
    // from 200, not from full opacity, so it gives 100. From 350 to 10 degrees the short way is 20
    // upwards, passing 360 at half time, and the end must read 10, not 370. Scaling by 1.2
    // multiplies the present 0.5 to 0.6. The bounce curve may stray in between but crosses the
    // middle at half time.
    const IntervalCase cases[] = {
        {"move", [](Node& n) { n.setPosition(10, 0); },
         [] {
             return MoveTo::create(1, {110, 40});
         },
         [](const Node& n) { return n.getPositionX(); }, 60, 110},
        {"fade", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(1); },
         [](const Node& n) { return float(n.getOpacity()); }, 100, 0},
        {"rotate", [](Node& n) { n.setRotation(10); }, [] { return RotateTo::create(1, 30); },
         [](const Node& n) { return n.getRotation(); }, 20, 30},
        {"rotate the short way", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(1, 10); },
         [](const Node& n) { return n.getRotation(); }, 360, 10},
        {"scale to", [](Node& n) { n.setScale(2); }, [] { return ScaleTo::create(1, 0.7f); },
         [](const Node& n) { return n.getScaleY(); }, 1.35f, 0.7f},
        {"scale to x, y", [](Node&) {}, [] { return ScaleTo::create(1, 3, 5); },
         [](const Node& n) { return n.getScaleY(); }, 3, 5},
        {"scale by", [](Node& n) { n.setScale(0.5f); }, [] { return ScaleBy::create(1, 1.2f); },
         [](const Node& n) { return n.getScaleX(); }, 0.55f, 0.6f},
        {"bounce ease lands on the ends", [](Node&) {},
         [] { return EaseBounceInOut::create(RotateTo::create(1, 30)); },
         [](const Node& n) { return n.getRotation(); }, 15, 30},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = makeRef<Node>();
        // Must precede runAction, since the action takes its start values from the node as it
        // starts.
        c.prepare(*node);
        node->runAction(c.make());
        step(0.5f);
        EXPECT_NEAR(c.read(*node), c.half, 1e-3);
        step(0.5f);
        EXPECT_NEAR(c.read(*node), c.end, 1e-3);
        // A finished action must also have left the node, not just have reached its end value.
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, DelayedCallRunsInTheFrameItsDelayEnds) {
    auto node = makeRef<Node>();
    uint64_t calledAt = 0;
    node->runAction(Sequence::create({DelayTime::create(1.5f), CallFunc::create([&] {
                                          calledAt = Director::instance().getFrameCount();
                                      })}));
    // Runs to twice the delay, so that a late call would still be recorded with its frame;
    // calledAt stays 0 if there is no call at all.
    step(3);
    EXPECT_EQ(calledAt, 90u);
}

TEST_F(ActionsTest, SequenceHandsOverWithinAFrame) {
    // A projectile: frames at the attacker, then a flight, then its removal.
    auto node = makeRef<Node>();
    Node* seen = nullptr;
    uint64_t arrivedAt = 0;
    node->runAction(Sequence::create(
        {DelayTime::create(0.3f), MoveTo::create(0.5f, {100, 0}), CallFuncN::create([&](Node* n) {
             seen = n;
             arrivedAt = Director::instance().getFrameCount();
         })}));
    step(0.4f);
    // At 0.4 s the delay of 0.3 s is over and 0.1 s of the 0.5 s flight is done: a fifth of 100 is
    // 20.
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    step(1);
    EXPECT_EQ(seen, node.get());
    // 0.3 s + 0.5 s = 0.8 s, which is frame 48; a frame lost at either handover would make it
    // later.
    EXPECT_EQ(arrivedAt, 48u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionsTest, NodeRemovedByItsOwnSequenceStaysAliveAndStopsTheRest) {
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    bool alive = false;
    // The probe reports through the flag whether the node still exists.
    auto sprite = makeRef<LifeProbe<>>(&alive);
    scene->addChild(sprite);
    bool aliveInCallback = false;
    int after = 0;
    sprite->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                            n->removeFromParent(true);
                                            // Read after the removal, so a true value shows that
                                            // the node outlives its own removal while the callback
                                            // runs.
                                            aliveInCallback = alive;
                                        }),
                                        CallFunc::create([&] { ++after; })}));
    // Gives up the test's own reference; otherwise the node would stay alive whatever the engine
    // does, and the checks would prove nothing.
    sprite.reset();
    step(1);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_FALSE(alive);
    EXPECT_EQ(after, 0) << "cleanup stops the rest of the sequence";
}

TEST_F(ActionsTest, StoppedActionsLeaveTheNodeWhereTheyWere) {
    auto node = makeRef<Node>();
    Action* move = node->runAction(MoveTo::create(1, {60, 0}));
    node->runAction(RotateTo::create(1, 90));
    step(0.5f);
    // The pointer from runAction names the one action to stop; the rotation must go on until
    // stopAllActions.
    node->stopAction(move);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    step(1);
    // Both actions were stopped halfway, at 60 / 2 and 90 / 2. The further second would have taken
    // them to 60 and 90 had either still been running.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
}

TEST_F(ActionsTest, AnimateShowsEachFrameForItsDelayAndKeepsTheLast) {
    // Four pixels in a row at four bytes each make the 16 bytes; the frames below are cut from it
    // one pixel wide.
    auto texture = makeRef<Texture>(Image{4, 1, std::vector<uint8_t>(16, 255)}, "strip");
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(makeRef<SpriteFrame>(texture, Rect(float(i), 0, 1, 1), false, Vec2(), Size(1, 1),
                                              "10" + std::to_string(i) + ".png"));
    // The list is now 100, 101, null, 102, each lasting 0.1 s or 6 frames. The null entry keeps
    // its time but changes nothing, so 101 stays for 12 frames and the changes fall at frames 0, 6
    // and 18.
    frames.insert(frames.begin() + 2, nullptr); // a frame missing from its sheet
    auto sprite = Sprite::createWithSpriteFrame(frames[0]);
    auto nameShown = [&] { return sprite->displayFrame() ? sprite->displayFrame()->name() : ""; };

    sprite->runAction(Animate::create(makeRef<Animation>(frames, 0.1f)));
    std::vector<std::pair<int, std::string>> changes; // frame number, frame shown
    // Recorded before any step, as the first picture must show from frame 0.
    changes.emplace_back(0, nameShown());
    // The animation takes 4 * 6 = 24 frames; the six after that show that the last picture stays.
    for (int frame = 1; frame <= 30; ++frame) {
        stepFrames(1);
        if (changes.back().second != nameShown()) changes.emplace_back(frame, nameShown());
    }
    using Change = std::pair<int, std::string>;
    EXPECT_EQ(changes, (std::vector<Change>{{0, "100.png"}, {6, "101.png"}, {18, "102.png"}}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}
