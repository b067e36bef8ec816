/*
 * Checks the battle effects: the angle that turns a picture towards its target, the frames and
 * timing of effects played on the spot or in flight, and how a sheet's texture leaves the cache
 * and returns. play() creates an Effect, initialises it by number and explodes it on a layer of
 * the running scene. The tests then look at the layer's children and move time on with step(). A
 * finished effect leaves no child behind, so the child count shows whether one is still running.
 */
#include "battle/Effect.h"
#include "engine/base/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

TEST(EffectDirection, PointsAnUpwardSpriteAtTheTarget) {
    struct Case {
        engine::Vec2 from, to;
        float degrees;
    };
    // Gives the heights 360 and 600, which the play() calls below use as well.
    const float half = 480;
    // Angles run clockwise from straight up, with y growing upwards: a target to the right gives
    // 90 and one to the left 270. Up and to the left gives 315, not -45, and two equal points give
    // 0.
    const Case cases[] = {
        {{320, half - 120}, {320, half + 120}, 0},
        {{320, half + 120}, {320, half - 120}, 180},
        {{110, 600}, {530, 600}, 90},
        {{530, 600}, {110, 600}, 270},
        {{0, 0}, {1, 1}, 45},
        {{0, 0}, {-1, 1}, 315},
        {{5, 5}, {5, 5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Effect::CalDirection(c.from.x, c.from.y, c.to.x, c.to.y), c.degrees, 1e-3)
            << c.from.x << "," << c.from.y << " → " << c.to.x << "," << c.to.y;
}

class EffectPlay : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The director is shared, so a scene is started only when none is running.
        if (!engine::Director::instance().getRunningScene())
            engine::Director::instance().runWithScene(engine::Scene::create());
        // A new layer for each test lets the child counts start from zero.
        m_field = engine::create<engine::Layer>();
        engine::Director::instance().getRunningScene()->addChild(m_field);
    }

    // The effect is initialised before it explodes, as the number selects its frames. The local
    // reference ends with this function, while the sprite plays on as a child of the field.
    void play(int number, engine::Vec2 from, engine::Vec2 to) {
        engine::RefPtr<Effect> effect = Effect::create();
        effect->init(number);
        effect->explode(m_field.get(), from, to);
        EXPECT_EQ(effect->targetPoint(), to);
    }

    engine::RefPtr<engine::Layer> m_field;
};

TEST_F(EffectPlay, InPlaceEffectPlaysAtTheTarget) {
    // Effect 10: ten frames at the hit unit, one second.
    play(10, {110, 360}, {530, 600});
    ASSERT_EQ(m_field->getChildrenCount(), 1u);
    engine::Node::Ptr blast = m_field->getChildren()[0];
    EXPECT_EQ(blast->getPosition(), engine::Vec2(530, 600));
    EXPECT_EQ(blast->displayedImage(), "10000.png");
    EXPECT_FLOAT_EQ(blast->getRotation(), 0);
    EXPECT_NE(engine::AnimationCache::instance().animationByName("effect10"), nullptr);
    // 0.95 s is just short of the ten frames of 0.1 s; the next step brings the time to 1.05 s and
    // the sprite is gone.
    step(0.95f);
    EXPECT_EQ(m_field->getChildrenCount(), 1u);
    step(0.1f);
    EXPECT_EQ(m_field->getChildrenCount(), 0u);
}

// No time passes between the two calls, and both hits share a target; the second must not replace
// the first.
TEST_F(EffectPlay, SameEffectTwiceInOneFrameGivesTwoSprites) {
    play(4, {110, 360}, {320, 600});
    play(4, {320, 360}, {320, 600});
    EXPECT_EQ(m_field->getChildrenCount(), 2u);
}
TEST_F(EffectPlay, ProjectileFliesAfterItsFrames) {
    // Effect 18 (the heals): three frames at the healer, then half a second of flight.
    play(18, {110, 360}, {530, 160});
    ASSERT_EQ(m_field->getChildrenCount(), 1u);
    engine::Node::Ptr shot = m_field->getChildren()[0];
    EXPECT_EQ(shot->displayedImage(), "1800.png");
    EXPECT_EQ(shot->getPosition(), engine::Vec2(110, 360));
    EXPECT_NEAR(shot->getRotation(), Effect::CalDirection(110, 360, 530, 160), 1e-4);
    // At 0.25 s the third frame is showing (0.2 to 0.3 s) and the flight has not begun.
    step(0.25f);
    EXPECT_EQ(shot->getPosition(), engine::Vec2(110, 360));
    EXPECT_EQ(shot->displayedImage(), "1802.png");
    step(0.45f); // 0.4 s of the flight
    EXPECT_EQ(m_field->getChildrenCount(), 1u);
    // The flight began at 0.3 s and the time is now 0.7 s, so 0.4 of 0.5 s is 0.8 of the way:
    // about (446, 200).
    EXPECT_NEAR(shot->getPosition().x, 110 + 0.8f * 420, 4);
    EXPECT_NEAR(shot->getPosition().y, 360 - 0.8f * 200, 4);
    step(0.15f);
    EXPECT_EQ(m_field->getChildrenCount(), 0u);
}

TEST_F(EffectPlay, FramesFollowTheirPattern) {
    struct Case {
        int number;
        const char* firstFrame;
        size_t frames;
    };
    // The first frame's name is the number followed by 000 for effects 1 and 9, but by 00 for 11
    // and 17.
    for (const Case c :
         {Case{1, "1000.png", 6}, Case{9, "9000.png", 9}, Case{11, "1100.png", 9}, Case{17, "1700.png", 8}}) {
        play(c.number, {110, 360}, {320, 600});
        auto animation =
            engine::AnimationCache::instance().animationByName("effect" + std::to_string(c.number));
        ASSERT_NE(animation, nullptr) << c.number;
        ASSERT_EQ(animation->frames().size(), c.frames) << c.number;
        for (const auto& frame : animation->frames())
            EXPECT_NE(frame, nullptr) << c.number;
        EXPECT_FLOAT_EQ(animation->delayPerUnit(), 0.1f);
        // Time stands still in this loop, so earlier effects remain on the field and the newest is
        // the last child.
        EXPECT_EQ(m_field->getChildren().back()->displayedImage(), c.firstFrame);
    }
}

// Once its hits are gone a sheet's picture is the texture cache's to let go like any other; the
// next battle's hit reads only the picture again (not the property list), pixel for pixel.
TEST_F(EffectPlay, HitSheetGoesWithItsHitsAndComesBackTheSame) {
    int plistReads = 0;
    engine::FileUtils::instance().setFaultHook([&plistReads](engine::FileOp op, const std::string& path) {
        if (op == engine::FileOp::Open && path.ends_with("effect10.plist")) ++plistReads;
        return 0;
    });
    auto& cache = engine::TextureCache::instance();
    // Initialises an effect without playing it, just to reach its sheet; the field gets no extra
    // sprite.
    auto sheetOf = [](int number) {
        engine::RefPtr<Effect> effect = Effect::create();
        effect->init(number);
        return effect->sheetTexture();
    };
    play(10, {110, 360}, {530, 600});
    engine::RefPtr<engine::Texture> sheet = sheetOf(10);
    ASSERT_TRUE(sheet);
    const std::string name = sheet->name();
    const uint64_t firstId = sheet->id();
    const std::vector<uint8_t> pixels = sheet->image().rgba;
    // The test's own reference would keep the sheet in use after the hit has ended, so it goes
    // before the cache is squeezed.
    sheet.reset();

    cache.setByteLimit(0);
    EXPECT_TRUE(cache.holds(name)) << "a hit on the field holds its sheet";
    step(1.1f);
    ASSERT_EQ(m_field->getChildrenCount(), 0u);
    // Squeezes the cache again now that the hit, one second long, has left the field.
    cache.setByteLimit(0);
    EXPECT_FALSE(cache.holds(name)) << "nothing but the frames' names is left of it";
    EXPECT_EQ(cache.bytes(), 0u);

    cache.setByteLimit(engine::TextureCache::kDefaultByteLimit);
    play(10, {110, 360}, {530, 600});
    sheet = sheetOf(10);
    ASSERT_TRUE(sheet);
    EXPECT_NE(sheet->id(), firstId) << "decoded again";
    EXPECT_EQ(sheet->image().rgba, pixels);
    EXPECT_EQ(m_field->getChildren()[0]->displayedImage(), "10000.png");
    EXPECT_EQ(plistReads, 1);
    engine::FileUtils::instance().setFaultHook({});
}
