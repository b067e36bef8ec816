/*
 * Checks the number that counts up in a label and the change that floats beside it. The fixture
 * puts one label in a scene, and count wires countUp to write into its text, so shown can read the
 * progress back. Tests advance time with stepFrames and find the floats among the scene's children
 * by their tag.
 */
#include "engine/scene/CountUp.h"
#include "engine/scene/Label.h"
#include "tests/engine/NodeFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class CountUpTest : public NodeFixture {
protected:
    void SetUp() override {
        NodeFixture::SetUp();
        label = Label::create("100", "", 24);
        label->setPosition(320, 480);
        scene()->addChild(label);
    }

    void count(int64_t from, int64_t to) {
        countUp(*label, from, to, [this](int64_t v) { label->setString(std::to_string(v)); });
    }

    int64_t shown() const { return std::stoll(label->getString()); }
    // Null when nothing floats. The cast relies on this tag being used for labels only.
    Label* floating() const { return static_cast<Label*>(scene()->getChildByTag(kCountUpFloatTag)); }
    std::vector<std::string> floats() const {
        std::vector<std::string> texts;
        for (const auto& child : scene()->getChildren())
            if (child->getTag() == kCountUpFloatTag)
                texts.push_back(static_cast<Label*>(child.get())->getString());
        return texts;
    }

    RefPtr<Label> label;
};

TEST_F(CountUpTest, CountsToTheNewValueWithinHalfASecond) {
    struct Case {
        int64_t from, to;
        const char* change;
    };
    // Each case runs the full 60 frames, so the first float has gone before the second case looks
    // for its own.
    for (const Case& c : {Case{100, 2100, "+2000"}, Case{1000, 700, "-300"}}) {
        count(c.from, c.to);
        EXPECT_EQ(shown(), c.from) << "starts where it was";
        ASSERT_NE(floating(), nullptr);
        EXPECT_EQ(floating()->getString(), c.change);
        EXPECT_GT(floating()->getPositionX(), label->boundingBox().maxX()) << "beside the label";

        // Halfway through the 30 frames the value must lie strictly between the ends, whichever
        // way it counts: above 700 and below 1000 in the second case.
        stepFrames(15);
        EXPECT_GT(shown(), std::min(c.from, c.to));
        EXPECT_LT(shown(), std::max(c.from, c.to));
        EXPECT_GT(floating()->getPositionY(), 480) << "floats up";
        stepFrames(15);
        EXPECT_EQ(shown(), c.to) << "there at 30 frames";
        stepFrames(30);
        EXPECT_EQ(floating(), nullptr) << "gone after a second";
        EXPECT_EQ(shown(), c.to);
    }
}

TEST_F(CountUpTest, NewCountTakesOverAndNoChangeFloatsNothing) {
    count(0, 1000);
    stepFrames(10);
    // Starts from whatever the first count has reached after 10 frames, as a change arriving in
    // mid-count would.
    count(shown(), 50);
    stepFrames(30);
    EXPECT_EQ(shown(), 50) << "the second count wins";
    // Lets the second count's float disappear, so that the null check below speaks only for the
    // count from 50 to 50.
    stepFrames(60);

    count(50, 50);
    EXPECT_EQ(shown(), 50);
    EXPECT_EQ(floating(), nullptr);
}

TEST_F(CountUpTest, ChangesInQuickSuccessionFloatAsOneSumAndEachLabelKeepsItsOwn) {
    RefPtr<Label> other = Label::create("7", "", 24);
    other->setPosition(100, 200);
    scene()->addChild(other);
    floatChange(*label, -2);
    floatChange(*other, 1);
    stepFrames(10);
    floatChange(*label, -2);
    // The label's two changes add up to -4 in a single float. It now comes after the other label's
    // +1 among the children, though its first change came earlier.
    EXPECT_EQ(floats(), (std::vector<std::string>{"+1", "-4"}));
    // -4 and 4 make 0, so the label's float goes away and the other label's stays.
    floatChange(*label, 4);
    EXPECT_EQ(floats(), std::vector<std::string>{"+1"}) << "changes that cancel float nothing";
    stepFrames(60);
    floatChange(*label, 3);
    EXPECT_EQ(floats(), std::vector<std::string>{"+3"}) << "one after the last has gone stands alone";
}

// A page rebuilt while a change floats makes its label anew, often where the old one lay in
// memory (as here, freed a frame before): the new label's change is its own.
TEST_F(CountUpTest, ALabelMadeAnewFloatsItsOwnChangeBesideTheOldLabels) {
    floatChange(*label, -2);
    // The -2 float is a child of the scene, not of the label, and so outlives it.
    label->removeFromParent();
    label = nullptr;
    stepFrames(1);
    label = Label::create("100", "", 24);
    label->setPosition(320, 480);
    scene()->addChild(label);
    floatChange(*label, 3);
    EXPECT_EQ(floats(), (std::vector<std::string>{"-2", "+3"}));
}

} // namespace
