#include "hosts/desktop/SceneDump.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/NodeSelector.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace shop::detail {
// A game-like class in a namespace: the dump names it without the namespace.
class StoreLayer : public Layer {};
} // namespace shop::detail

namespace {

class SceneDumpTest : public EngineFixture {
protected:
    // scene
    //   StoreLayer tag 7 name "store" at (10, 20), scaled 2 x 0.5, z 3
    //     Node "box" 30x40, anchor centre, at (50, 60), rotated 90, opacity 128, red
    //   Node "back", z -1, hidden
    RefPtr<Scene> scene = Scene::create();
    RefPtr<shop::detail::StoreLayer> store = makeRef<shop::detail::StoreLayer>();
    RefPtr<Node> box = makeRef<Node>(), back = makeRef<Node>();

    void SetUp() override {
        EngineFixture::SetUp();
        store->setTag(7);
        store->setName("store");
        store->setPosition(10, 20);
        store->setScaleX(2);
        store->setScaleY(0.5f);
        box->setName("box");
        box->setContentSize(Size(30, 40));
        box->setAnchorPoint(Vec2(0.5f, 0.5f));
        box->setPosition(50, 60);
        box->setRotation(90);
        box->setOpacity(128);
        box->setColor(kRed);
        store->addChild(box);
        back->setName("back");
        back->setVisible(false);
        scene->addChild(store, 3);
        scene->addChild(back, -1);
    }
};

} // namespace

TEST_F(SceneDumpTest, NodesCarryTheirIdentityGeometryAndLookInDrawingOrder) {
    const JsonValue tree = SceneDump::nodeTree(*scene);
    EXPECT_EQ(tree["class"].asString(), "Scene");
    ASSERT_EQ(tree["children"].size(), 2u);
    const JsonValue& first = tree["children"][0];
    EXPECT_EQ(first["name"].asString(), "back"); // z -1 draws first
    EXPECT_FALSE(first["visible"].asBool());
    EXPECT_TRUE(first["image"].isNull());
    EXPECT_TRUE(first["text"].isNull());

    const JsonValue& s = tree["children"][1];
    EXPECT_EQ(s["class"].asString(), "StoreLayer");
    EXPECT_EQ(s["tag"].asInt(), 7);
    EXPECT_EQ(s["z"].asInt(), 3);
    EXPECT_EQ(s["x"].asDouble(), 10);
    EXPECT_EQ(s["scale"].toCompactString(), "[2.0,0.5]");

    const JsonValue& b = s["children"][0];
    EXPECT_EQ(b["class"].asString(), "Node");
    EXPECT_EQ(b["tag"].asInt(), -1);
    EXPECT_EQ(b["rotation"].asDouble(), 90);
    EXPECT_EQ(b["opacity"].asInt(), 128);
    EXPECT_EQ(b["color"].toCompactString(), "[255,0,0]");
    EXPECT_EQ(b["fontSize"].asDouble(), 0);
    // Turned 90°, the 30x40 box stands 40 wide and 30 high around (50, 60) in the layer, which
    // scales about its centre (320, 480) and moves by (10, 20): 80 x 15 around (-210, 290).
    EXPECT_EQ(b["box"].toCompactString(), "[-250.0,282.5,80.0,15.0]");
    EXPECT_EQ(b["children"].size(), 0u);
}

TEST_F(SceneDumpTest, SelectorsPickTheTopMostVisibleMatch) {
    auto over = makeRef<Node>();
    over->setName("box");
    store->addChild(over, 5);
    std::string error;
    struct Case {
        const char* terms;
        Node* want;
    };
    const Case cases[] = {
        {"name=box", over.get()},
        {"name=box class=Node tag=-1", over.get()},
        {"class=StoreLayer", store.get()},
        {"tag=7 name=store", store.get()},
        {"name=back", nullptr}, // hidden
        {"name=box tag=3", nullptr},
    };
    for (const Case& c : cases) {
        auto selector = NodeSelector::parse(c.terms, error);
        ASSERT_TRUE(selector) << error;
        EXPECT_EQ(selector->findTopMost(*scene), c.want) << c.terms;
    }
    over->setVisible(false);
    EXPECT_EQ(NodeSelector::parse("name=box", error)->findTopMost(*scene), box.get());
    auto shadow = makeRef<Node>(); // drawn before its parent, so under it
    shadow->setName("box");
    box->addChild(shadow, -1);
    EXPECT_EQ(NodeSelector::parse("name=box", error)->findTopMost(*scene), box.get());
    store->setVisible(false); // a hidden parent hides its children
    EXPECT_EQ(NodeSelector::parse("name=box", error)->findTopMost(*scene), nullptr);
}
