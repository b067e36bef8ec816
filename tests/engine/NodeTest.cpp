/*
 * Checks the scene node tree: child order, removal, timers and actions of detached nodes, enter
 * and exit calls, coordinate conversion, drawing order and observer lifetime. Tests that need a
 * running scene hand one to the shared Director first, while the others work on loose trees.
 * Swatch makes the drawing order readable from a draw list, Visitor makes the enter and exit order
 * readable from a shared log, and tags or names identify the nodes.
 */
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/actions/DelayTime.h"
#include "tests/engine/SceneProbes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class NodeTest : public EngineFixture {};

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (auto& child : parent.getChildren())
        tags.push_back(child->getTag());
    return tags;
}

// Emits one fill command whose red channel is its tag, so a draw list shows the drawing order.
class Swatch : public Node {
public:
    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Fill;
        c.transform = world;
        // The tag is narrowed to eight bits, so tags must stay within 0 to 255 to be told apart.
        // The alpha is the opacity handed in, which lets a test see what the ancestors
        // contributed.
        c.color = Color4B{uint8_t(getTag()), 0, 0, opacity};
        list.add(c);
    }
};

// Records its enter and exit calls into a shared log.
class Visitor : public Node {
public:
    explicit Visitor(std::vector<std::string>* log) : m_log(log) {}
    void onEnter() override {
        // Logged before the base call, which passes the enter on to the children, so a parent's
        // line comes before theirs. onExit does the reverse and logs after the base call, so a
        // parent's line comes last.
        m_log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        m_log->push_back("exit " + getName());
    }

private:
    // Not owned: the log must outlive every visitor that may still enter or exit.
    std::vector<std::string>* m_log;
};
} // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    auto parent = makeRef<Node>();
    parent->addChild(makeRef<Node>(), 2, 1);
    parent->addChild(makeRef<Node>(), -1, 2);
    parent->addChild(makeRef<Node>(), 2, 3);
    parent->addChild(makeRef<Node>(), 0, 4);
    // Ascending z gives -1 (tag 2), 0 (tag 4), then the two children at z 2 in the order they were
    // added, 1 before 3.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));

    // Changing z on a child already in the tree must reorder its parent's list: tag 2 moves from
    // the front to the back.
    parent->getChildByTag(2)->setZOrder(5);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 1, 3, 2}));
}

TEST_F(NodeTest, RemoveByTagTakesOneChildPerCallInArrivalOrder) {
    auto parent = makeRef<Node>();
    auto map = makeRef<Node>(), handbook = makeRef<Node>(), other = makeRef<Node>();
    // The later arrival sorts first by z, but the earlier arrival goes first.
    parent->addChild(map, 1, 104);
    parent->addChild(other, 1, 101);
    parent->addChild(handbook, 0, 104);

    EXPECT_EQ(parent->getChildByTag(104), map.get());
    parent->removeChildByTag(104);
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_EQ(parent->getChildByTag(104), handbook.get());
    parent->removeChildByTag(104);
    // No child with tag 104 is left by now, so this call must do nothing and leave tag 101 in
    // place.
    parent->removeChildByTag(104);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{101}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreesActionsAndTimersAndReleasesIt) {
    auto parent = makeRef<Node>();
    bool alive = false;
    auto child = makeRef<LifeProbe<>>(&alive);
    auto grandchild = makeRef<Node>();
    child->addChild(grandchild);
    parent->addChild(child);
    int ticks = 0;
    grandchild->schedule([&](float) { ++ticks; }, 0, "tick");
    // Ten seconds is far longer than the test runs, so a count of zero below can only come from
    // the cleanup, not from the action finishing.
    grandchild->runAction(DelayTime::create(10));
    stepFrames(1);
    ASSERT_EQ(ticks, 1);

    // Cleanup is asked of the child, but the timer and the action belong to the grandchild, so it
    // has to reach the whole subtree.
    parent->removeChild(child.get(), true);
    EXPECT_EQ(grandchild->numberOfRunningActions(), 0u);
    stepFrames(1);
    EXPECT_EQ(ticks, 1);

    // The parent has already let go, so this is the last handle to the child and must destroy it.
    child.reset();
    EXPECT_FALSE(alive);
    // The grandchild outlives its parent through the local handle, so its parent pointer must be
    // cleared rather than left dangling.
    EXPECT_EQ(grandchild->getParent(), nullptr);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsTimersRunning) {
    auto parent = makeRef<Node>();
    auto child = makeRef<Node>();
    parent->addChild(child);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    // Without cleanup the child is only detached. Its timer has interval 0 and fires once per
    // frame, so two frames give two ticks.
    parent->removeChild(child.get(), false);
    stepFrames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    auto page = makeRef<Visitor>(&log);
    page->setName("page");
    auto button = makeRef<Visitor>(&log);
    button->setName("button");
    page->addChild(button);
    EXPECT_TRUE(log.empty()) << "no enter outside the running scene";

    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    // Joining the running scene enters the page and then the button that was already inside it.
    scene->addChild(page);
    auto late = makeRef<Visitor>(&log);
    late->setName("late");
    // The page is running by now, so a child added to it enters at once.
    page->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // Leaving exits the whole subtree, children in order before the page itself.
    page->removeFromParent();
    EXPECT_FALSE(button->isRunning());

    EXPECT_EQ(log, (std::vector<std::string>{"enter page", "enter button", "enter late", "exit button",
                                             "exit late", "exit page"}));
}

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldSpace) {
    auto parent = makeRef<Node>();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = makeRef<Node>();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90); // clockwise: the node's +y points to world +x
    parent->addChild(child);

    auto expectNear = [](Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    };
    // The anchor (centre) sits at the position, scaled by the parent.
    expectNear(child->convertToWorldSpace({20, 10}), {120, 70});
    // (20, 20) is 10 above the anchor point (20, 10). The rotation turns that into 10 to the
    // right, so the point is (20, 10) in the parent, and scaling by 2 and adding (100, 50) gives
    // (140, 70).
    expectNear(child->convertToWorldSpace({20, 20}), {140, 70});
    expectNear(child->convertToNodeSpace({140, 70}), {20, 20});

    // The box is in the parent's space, before the parent's scale. Turned by 90 degrees, the 40 ×
    // 20 node is 20 wide and 40 high around (10, 10), so x runs from 0 to 20 and y from -10 to 30.
    Rect box = child->boundingBox();
    EXPECT_NEAR(box.minX(), 0, 1e-3);
    EXPECT_NEAR(box.minY(), -10, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);

    child->setRotation(0);
    // Now the lower left corner, not the anchor, sits at (10, 10), which the parent maps to (100 +
    // 20, 50 + 20).
    child->setIgnoreAnchorPointForPosition(true);
    expectNear(child->convertToWorldSpace({0, 0}), {120, 70});
}

TEST_F(NodeTest, DrawingVisitsBehindParentFrontAndSkipsHiddenSubtrees) {
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto root = makeRef<Swatch>();
    scene->addChild(root, 0, 10);
    auto add = [](Node* parent, int z, int tag) {
        auto s = makeRef<Swatch>();
        parent->addChild(s, z, tag);
        return s;
    };
    add(root.get(), 1, 11);
    add(root.get(), -1, 12);
    auto hidden = add(root.get(), 0, 13);
    add(hidden.get(), 0, 14);
    hidden->setVisible(false);
    auto clear = add(root.get(), 0, 15);
    add(clear.get(), 0, 16);
    // Opacity 0 counts as hidden for the subtree: neither 15 nor its child 16 may emit a command.
    clear->setOpacity(0);
    auto half = add(root.get(), 2, 17);
    half->setOpacity(128);
    add(half.get(), 0, 18)->setOpacity(128);

    DrawList list;
    Director::instance().drawScene(list);
    std::vector<int> order;
    std::vector<int> alpha;
    for (auto& c : list.commands()) {
        order.push_back(c.color.r);
        alpha.push_back(c.color.a);
    }
    // Tag 12 has z -1 and is drawn before its parent 10. The children at z 0 or more follow the
    // parent, and 18 comes right after its own parent 17.
    EXPECT_EQ(order, (std::vector<int>{12, 10, 11, 17, 18}));
    // Opacity multiplies down the tree: 128 × 128 / 255 is about 64 for tag 18.
    EXPECT_EQ(alpha, (std::vector<int>{255, 255, 255, 128, 64}));
}

TEST_F(NodeTest, DestroyedNodeStopsObserving) {
    int calls = 0;
    {
        // The node dies at the end of this block while its handler is still registered. The
        // counter outlives it, so a delivery after its death would show up as a call.
        auto node = makeRef<Node>();
        NotificationCenter::instance().addObserver(
            node.get(), [&](std::optional<int>) { ++calls; }, "heroupdate");
    }
    NotificationCenter::instance().postNotification("heroupdate");
    EXPECT_EQ(calls, 0);
}
