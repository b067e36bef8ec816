/*
 * Checks how a battle unit looks, attacks, loses and regains health and shows hit numbers. Each
 * test puts a role built from a cardOf card on a fresh layer in the running scene, acts on it, and
 * reads back its children, its getters or the audio history. Health and attack ids are checked
 * right after the call, while the bar, the wiggle and the numbers are checked after step has moved
 * time on. GameData and the audio history outlive a single test, so the fixture resets the first
 * around each test and the test that expects silence clears the second.
 */
#include "battle/role.h"
#include "core/GameData.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
// Its ids and position are the values the tests expect back, for example 5 and then 200 from two
// attacks. hp ends up as both the current and the maximum health of the unit.
HeroType cardOf(int type, int exlevel, int hp = 100) {
    HeroType card;
    card.type = type;
    card.exlevel = exlevel;
    card.name = "卢俊义";
    card.picture = "jiang1.png";
    card.totalhp = hp;
    card.attackid = 5;
    card.skillsid = 200;
    card.pos = 2;
    return card;
}

std::string lastEffectSound() {
    // Goes from the newest entry backwards and skips other kinds, so something else played later
    // does not hide the effect.
    for (auto it = engine::AudioEngine::instance().history().rbegin();
         it != engine::AudioEngine::instance().history().rend(); ++it)
        if (it->kind == engine::AudioEngine::Played::Kind::Effect) return it->file;
    return "";
}
} // namespace

class Role : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameData::resetForTests();
        // A scene that is already running is kept and just gets another layer.
        if (!engine::Director::instance().getRunningScene())
            engine::Director::instance().runWithScene(engine::Scene::create());
        m_field = engine::create<engine::Layer>();
        engine::Director::instance().getRunningScene()->addChild(m_field);
    }
    void TearDown() override {
        GameData::resetForTests();
        EngineFixture::TearDown();
    }

    engine::RefPtr<role> place(const HeroType& card, engine::Vec2 at = {320, 600}) {
        engine::RefPtr<role> unit = engine::create<role>(card);
        unit->setPosition(at);
        m_field->addChild(unit);
        return unit;
    }

    // Searches the field, not the unit, because a hit number is added beside the unit with tag 2.
    // Null means that none is showing: not yet due, or already faded.
    engine::LabelAtlas* number() const {
        return dynamic_cast<engine::LabelAtlas*>(m_field->getChildByTag(2));
    }

    engine::RefPtr<engine::Layer> m_field;
};

TEST_F(Role, FrameAndNameByKindAndGrade) {
    struct Case {
        int type, exlevel;
        const char* frame;
        bool named;
    };
    // The pairs sit on both sides of two limits: grade 2 against 3 changes the frame, and type 199
    // against 200 drops the name. From 200 on the grade no longer matters, as 200 with grade 5
    // still gets cardbg1.png.
    for (const Case c :
         {Case{3, 2, "cardbg1.png", true}, Case{3, 3, "cardbg.png", true}, Case{199, 7, "cardbg.png", true},
          Case{200, 5, "cardbg1.png", false}, Case{203, 1, "cardbg1.png", false}}) {
        engine::RefPtr<role> unit = place(cardOf(c.type, c.exlevel));
        int frames = 0, labels = 0;
        for (const auto& child : unit->getChildren()) {
            if (child->displayedImage() == c.frame && child->getZOrder() == 10) ++frames;
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                ++labels;
                EXPECT_EQ(label->getString(), "卢俊义");
                EXPECT_EQ(label->getColor(), engine::kRed);
            }
        }
        EXPECT_EQ(frames, 1) << c.type << "+" << c.exlevel;
        EXPECT_EQ(labels, c.named ? 1 : 0) << c.type;
        EXPECT_FLOAT_EQ(unit->getScale(), 0.7f);
        EXPECT_EQ(unit->getPositionNumber(), 2);
        EXPECT_EQ(unit->getHp(), 100);
        EXPECT_EQ(unit->getMaxHp(), 100);
    }
}

TEST_F(Role, AttackAndSkillTakeTurns) {
    engine::RefPtr<role> unit = place(cardOf(3, 0));
    EXPECT_EQ(unit->attack(), 5);
    EXPECT_EQ(lastEffectSound(), "attack1.mp3");
    EXPECT_EQ(unit->attack(), 200);
    EXPECT_EQ(lastEffectSound(), "attack2.mp3");
    unit->setAttackCounter(0); // what the battle loop does when it resolves the skill
    // attackRole follows the same counter as attack, so after the reset it begins again with 5 and
    // then gives 200.
    EXPECT_EQ(unit->attackRole({}), 5);
    EXPECT_EQ(unit->attackRole({}), 200);
    step(0.5f); // the wiggle ends at the unit's own scale, upright
    EXPECT_FLOAT_EQ(unit->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(unit->getRotation(), 0.0f);
}

TEST_F(Role, SilentIdsPlayNothing) {
    HeroType card = cardOf(3, 0);
    for (int id : {10, 500}) {
        card.attackid = id;
        engine::RefPtr<role> unit = place(card);
        // Cleared after place and just before the attack, so that sounds from creating the unit or
        // from the previous id cannot count.
        engine::AudioEngine::instance().clearHistory();
        unit->attack();
        EXPECT_EQ(lastEffectSound(), "") << id;
    }
}

TEST_F(Role, HealthBarClampsToItsEnds) {
    engine::RefPtr<role> unit = place(cardOf(3, 0, 100));
    engine::ProgressTimer* bar = unit->getHealthBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    unit->hurt(5, 40, {}, {320, 600});
    step(0.2f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60);
    // Health itself is not clamped: 60 - 100 leaves -40, and the heal of 300 below brings it to
    // 260 of 100. Just the bar stops at 0 and 100.
    unit->hurt(5, 100, {}, {320, 600});
    step(0.2f);
    EXPECT_LT(unit->getHp(), 0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    unit->hurt(10, -300, {}, {320, 600}); // no upper limit on a heal
    step(0.2f);
    EXPECT_EQ(unit->getHp(), 260);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(Role, HitNumberComesLateAndFades) {
    engine::RefPtr<role> unit = place(cardOf(3, 0));
    unit->hurt(5, 1, {110, 360}, {320, 600});
    EXPECT_EQ(unit->getLastAmount(), 1);
    EXPECT_EQ(unit->getHp(), 99);
    // Health has already dropped, but the number is due about a second after the hit: absent at
    // 0.95, present at 1.05.
    step(0.95f);
    EXPECT_EQ(number(), nullptr);
    step(0.1f);
    engine::LabelAtlas* shown = number();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "1");
    EXPECT_EQ(shown->displayedImage(), "fonts.png");
    // One digit moves it 21 left of 320, and it sits 15 below 600. The point (110, 360) plays no
    // part in the result.
    EXPECT_EQ(shown->getPosition(), engine::Vec2(299, 585));
    EXPECT_EQ(shown->getZOrder(), 2);
    EXPECT_FLOAT_EQ(shown->getScale(), 1.0f);
    step(0.2f);
    EXPECT_EQ(shown->getOpacity(), 255);
    // The field lets go of the number once it has faded; this reference keeps it alive so that its
    // opacity and parent can still be read.
    engine::RefPtr<engine::LabelAtlas> held(shown);
    step(0.4f);
    EXPECT_EQ(held->getOpacity(), 0);
    EXPECT_EQ(held->getParent(), nullptr) << "a faded number leaves the field";
    EXPECT_EQ(number(), nullptr);
}

TEST_F(Role, HealNumberIsGreenAndSitsFurtherLeft) {
    engine::RefPtr<role> unit = place(cardOf(3, 0));
    unit->hurt(10, -95, {110, 360}, {320, 600});
    step(1.05f);
    engine::LabelAtlas* shown = number();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "-95");
    EXPECT_EQ(shown->displayedImage(), "greennum.png");
    // The minus sign counts as a character, so three of them take 63, and a heal takes 20 more: x
    // is 237.
    EXPECT_EQ(shown->getPosition(), engine::Vec2(320 - 21 * 3 - 20, 585));
}

TEST_F(Role, RemovalStopsThePendingNumber) {
    engine::RefPtr<role> unit = place(cardOf(3, 0));
    unit->hurt(5, 7, {}, {320, 600});
    // The test still holds the unit, so the number must be stopped by leaving the field and not by
    // the unit's destruction. The 1.5 seconds go well past the moment it would have appeared.
    unit->removeFromParent(true);
    step(1.5f);
    EXPECT_EQ(number(), nullptr);
}
