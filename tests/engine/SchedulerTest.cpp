/*
 * Checks when the scheduler calls timers, per-frame updates and actions, and how it copes with
 * nodes that change or vanish during a call. Time is simulated: step takes seconds and stepFrames
 * takes frames, at 60 frames per second, so the expected counts are exact. The last test measures
 * the scheduler's own work counter to keep the cost of removal linear.
 */
#include "engine/scene/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/Sequence.h"
#include "tests/engine/SceneProbes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class SchedulerTest : public EngineFixture {};

// Logs its per-frame update.
class Ticker : public Node {
public:
    explicit Ticker(std::vector<std::string>* log) : m_log(log) {}
    void update(float) override { m_log->push_back("update"); }

private:
    std::vector<std::string>* m_log;
};
} // namespace

// A delayed removal must be seen by the per-frame end test before the every-frame countdown
// runs in the same frame.
TEST_F(SchedulerTest, OneFrameRunsActionsThenUpdatesThenTimers) {
    std::vector<std::string> log;
    // Registered in the opposite order to the frame order.
    auto node = makeRef<Ticker>(&log);
    node->schedule([&](float) { log.push_back("timer"); }, 0, "countdown");
    node->scheduleUpdate();
    node->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { log.push_back("action"); })}));

    step(0.5f);
    // Guards the iterator arithmetic below, which needs at least three entries.
    ASSERT_GE(log.size(), 3u);
    // Earlier frames log just "update" and "timer". The delay ends in the last frame, so its three
    // entries show the order within one frame.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"action", "update", "timer"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "action"), 1);
}

TEST_F(SchedulerTest, IntervalTimersKeepTheRemainderAndFireAtMostOncePerFrame) {
    struct Case {
        float interval;
        // An interval of 0.025 s is one and a half frames. Carrying the remainder gives 40 calls,
        // while dropping it would fire on every second frame and give 30. An interval of 1/120 s
        // is due twice per frame but is held to one call, hence 60.
        int firesPerSecond;
    } cases[] = {{0, 60}, {0.1f, 10}, {0.025f, 40}, {1.0f / 120, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        auto node = makeRef<Node>();
        int fires = 0;
        node->schedule([&](float) { ++fires; }, c.interval, "t");
        step(1);
        EXPECT_EQ(fires, c.firesPerSecond);
    }
}

TEST_F(SchedulerTest, TimerGetsTheTimeSinceItLastFired) {
    auto node = makeRef<Node>();
    std::vector<float> passed;
    node->schedule([&](float dt) { passed.push_back(dt); }, 0.05f, "t");
    step(0.1f);
    ASSERT_EQ(passed.size(), 2u);
    // 0.05 s is three frames, and the timer receives all of that time rather than the length of
    // the last frame.
    EXPECT_NEAR(passed[0], 3.0f / 60, 1e-5);
}

TEST_F(SchedulerTest, RescheduleChangesTheIntervalAndUnscheduleFromInsideStops) {
    auto node = makeRef<Node>();
    int fires = 0;
    node->schedule(
        [&](float) {
            // Removes the timer that is being called. The rest of the second must add no more
            // calls.
            if (++fires == 3) node->unschedule("t");
        },
        0, "t");
    step(1);
    EXPECT_EQ(fires, 3);

    fires = 0;
    node->schedule([&](float) { ++fires; }, 0, "u");
    // The key is the same, so this replaces the interval and adds no second timer. At 0.5 s it
    // fires twice, where the old interval would have fired 60 times.
    node->schedule([&](float) { ++fires; }, 0.5f, "u");
    step(1);
    EXPECT_EQ(fires, 2);
}

TEST_F(SchedulerTest, AnEmptyTimerFunctionIsIgnoredInsteadOfThrowingInTheFrame) {
    auto node = makeRef<Node>();
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 0, "t");
    // An empty function must neither replace the one stored under "t" nor, under a new key on the
    // next line, create a timer with nothing to call. The 0.05 s step is three frames, so "t"
    // fires three times.
    node->schedule(nullptr, 0, "t");
    node->schedule(nullptr, 0, "empty");
    EXPECT_NO_THROW(step(0.05f));
    EXPECT_EQ(fires, 3) << "the earlier function of the key stays";
}

TEST_F(SchedulerTest, NodeRemovedByItsOwnTimerStaysAliveUntilTheCallbackReturns) {
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    bool alive = false;
    auto unit = makeRef<LifeProbe<>>(&alive);
    scene->addChild(unit);
    Node* raw = unit.get();
    // Leaves the scene as the node's last owner, so the removal in the timer would destroy it at
    // once if the scheduler did not hold on to it.
    unit.reset();
    bool aliveAfterRemoval = false;
    int calls = 0;
    raw->schedule(
        [&, raw](float) {
            ++calls;
            raw->removeFromParent();
            // The node is detached at once but still exists, so its members can be read until the
            // callback returns.
            aliveAfterRemoval = alive && raw->getParent() == nullptr;
        },
        0, "bar");
    step(0.1f);
    // The step covers six frames, but the timer went with the node after the first.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_FALSE(alive);
}

TEST_F(SchedulerTest, WorkAddedDuringAFrameStartsNextFrame) {
    auto node = makeRef<Node>();
    int inner = 0;
    node->schedule(
        [&](float) {
            node->schedule([&](float) { ++inner; }, 0, "inner");
            // Without this the outer timer would set "inner" again in every frame.
            node->unschedule("outer");
        },
        0, "outer");
    stepFrames(1);
    // Even with interval 0, a timer added while timers are running has to wait for the next frame.
    EXPECT_EQ(inner, 0);
    stepFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, TenSimulatedMinutesAdvanceTheVirtualClock) {
    auto node = makeRef<Node>();
    int seconds = 0;
    node->schedule([&](float) { ++seconds; }, 1, "clock");
    step(600);
    // Over 36,000 frames the rounding of the frame time must not gain or lose a single call.
    EXPECT_EQ(seconds, 600);
    EXPECT_NEAR(Director::instance().getTotalTime(), 600, 1e-3);
    EXPECT_EQ(Director::instance().getFrameCount(), 36000u);
}

// Removing one node's timers, update and actions must not walk everyone else's: with 20,000
// nodes, quadratic bookkeeping would look at some 10^8 entries. Counted, not timed.
TEST_F(SchedulerTest, RemovingManyNodesCostsWorkLinearInTheirNumber) {
    constexpr size_t kNodes = 20000;
    // Both orders are tried because a search from one end of a list is cheap in one direction and
    // walks the whole list in the other.
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "newest first" : "oldest first");
        Scheduler& scheduler = *Director::instance().getScheduler();
        std::vector<RefPtr<Node>> nodes;
        for (size_t i = 0; i < kNodes; ++i) {
            auto node = makeRef<Node>();
            node->schedule([](float) {}, 1, "a");
            node->schedule([](float) {}, 2, "b");
            node->scheduleUpdate();
            node->runAction(DelayTime::create(100));
            nodes.push_back(node);
        }
        stepFrames(1);
        // Read after the setup and one frame, so that the cost of adding is left out.
        const size_t before = scheduler.bookkeepingWork();
        if (reverse) std::reverse(nodes.begin(), nodes.end());
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (i % 2) nodes[i]->unschedule("b"); // the keyed removal too
            nodes[i]->stopAllActions();
            nodes[i].reset(); // the destructor drops the rest
        }
        // This frame is counted too, so that work put off until the next frame cannot escape the
        // limit.
        stepFrames(1);
        // The limit is 20 steps per node, 400,000 in all, far below what a walk over all nodes for
        // each removal would take.
        EXPECT_LT(scheduler.bookkeepingWork() - before, 20 * kNodes);
    }
}
