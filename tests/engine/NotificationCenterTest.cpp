/*
 * Checks how the notification center delivers posts to the handlers registered per node and name,
 * and how it keeps its history. Handlers made by logAs write into the fixture's log, so a test
 * compares one list to see who was called, in what order and with which value. Two of the tests
 * change the registrations from inside a handler, where order and lifetime matter.
 */
#include "engine/scene/NotificationCenter.h"
#include "tests/engine/SceneProbes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class NotificationCenterTest : public EngineFixture {
protected:
    NotificationCenter& center() { return NotificationCenter::instance(); }
    std::vector<std::string> log;
    // A handler that logs its label and the object.
    NotificationCenter::Handler logAs(std::string label) {
        // The label is copied into the handler, but the log is reached through the fixture. A post
        // without a value logs the bare label, one with 7 logs "page 7".
        return [this, label](std::optional<int> object) {
            log.push_back(label + (object ? " " + std::to_string(*object) : ""));
        };
    }
};
} // namespace

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderAndIgnoresRepeats) {
    auto page = makeRef<Node>(), scene = makeRef<Node>();
    center().addObserver(page.get(), logAs("page"), "change");
    center().addObserver(scene.get(), logAs("scene"), "change");
    // The page already observes "change", so this is dropped and the first handler stays. The next
    // line uses another name and is a separate registration.
    center().addObserver(page.get(), logAs("page again"), "change");
    center().addObserver(page.get(), logAs("page other"), "heroupdate");
    center().postNotification("change", 7);
    // A post that nobody observes must pass without effect.
    center().postNotification("nobody");
    EXPECT_EQ(log, (std::vector<std::string>{"page 7", "scene 7"}));

    center().removeObserver(page.get(), "change");
    // Once removed, the page may register again, but it joins at the end, so "scene" now comes
    // before it.
    center().addObserver(page.get(), logAs("page again"), "change");
    center().postNotification("change");
    EXPECT_EQ(log, (std::vector<std::string>{"page 7", "scene 7", "scene", "page again"}));
}

TEST_F(NotificationCenterTest, ChangesDuringDeliveryApplyToTheNextPost) {
    auto a = makeRef<Node>(), b = makeRef<Node>(), c = makeRef<Node>();
    center().addObserver(
        a.get(),
        [&](std::optional<int>) {
            log.push_back("a");
            center().removeObserver(a.get(), "buy");
            // b is registered and its turn is still to come in this same post, yet once removed it
            // must not be called.
            center().removeAllObservers(b.get());
            // c joins during the first post and must wait for the second, so the log holds one "a"
            // and one "c".
            center().addObserver(c.get(), logAs("c"), "buy");
        },
        "buy");
    center().addObserver(b.get(), logAs("b"), "buy");
    center().postNotification("buy");
    center().postNotification("buy");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ObserverThatRemovesItsOwnNodeStaysAliveWhileCalled) {
    // The battle layer leaves on "battle": it stops observing and removes itself.
    bool alive = false;
    auto battle = addToRunningScene<LifeProbe<>>(&alive);
    Node* raw = battle.get();
    // From here the running scene holds the last handle to the node.
    battle.reset();
    bool aliveWhileCalled = false;
    center().addObserver(
        raw,
        [&, raw](std::optional<int>) {
            center().removeObserver(raw, "battle");
            // This drops the scene's handle. The delivery must keep the node alive until the
            // handler returns, since the handler is still working for it.
            raw->removeFromParent(true);
            aliveWhileCalled = alive;
        },
        "battle");
    center().postNotification("battle");
    EXPECT_TRUE(aliveWhileCalled);
    EXPECT_FALSE(alive);
    // The handler's raw pointer dangles now, so this post must not find the handler any more.
    center().postNotification("battle");
}

TEST_F(NotificationCenterTest, HistoryRecordsEveryPostInOrder) {
    auto scene = makeRef<Node>();
    center().addObserver(
        scene.get(), [&](std::optional<int>) { center().postNotification("battle"); }, "menuvisible");
    center().postNotification("menuvisible");
    center().postNotification("addhero", 3);
    using Posted = NotificationCenter::Posted;
    // The nested "battle" comes after the "menuvisible" that caused it, so a post is recorded
    // before its handlers run.
    EXPECT_EQ(center().history(),
              (std::vector<Posted>{{"menuvisible", std::nullopt}, {"battle", std::nullopt}, {"addhero", 3}}));
    center().clearHistory();
    EXPECT_TRUE(center().history().empty());
}

TEST_F(NotificationCenterTest, PostsStillArriveWhileNotRecording) {
    auto page = makeRef<Node>();
    center().addObserver(page.get(), logAs("page"), "levelupdate");
    center().setRecording(false);
    center().postNotification("levelupdate", 2);
    EXPECT_EQ(log, std::vector<std::string>{"page 2"});
    EXPECT_TRUE(center().history().empty());
    // The reset also switches recording back on, so the next post appears in the history.
    center().reset();
    center().postNotification("levelupdate");
    EXPECT_EQ(center().history().size(), 1u);
}
