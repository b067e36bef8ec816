#pragma once

#include "core/HeroType.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class ProgressTimer;
}

/// One card on the battlefield, a hero of the player's team or an enemy of the stage: its
/// picture in a card frame, the hero's name, a health bar, and its battle numbers. It acts and
/// takes hits when the battle layer says so; it decides nothing itself.
class role : public engine::Sprite {
public:
    role();
    ~role() override;

    /// Builds the unit from a card record: frame, name (heroes only), health bar, scale 0.7.
    /// False only when the sprite cannot initialise.
    bool init(const HeroType& record);
    /// The pictures a unit of the record shows from its first frame: its own, its frame, its bar.
    static std::vector<std::string> picturesOf(const HeroType& record);
    /// The digit pictures of its hit numbers (damage, heal).
    static std::vector<std::string> numberPictures();
    /// Shows the picture file as the unit's own image.
    void initArm(const std::string& file);
    /// A player's unit acts: wiggles, plays the move's sound; returns the attack or skill id.
    int attack();
    /// An enemy acts; the same as attack().
    int attackRole(const std::vector<engine::RefPtr<role>>& units);
    /// One hit: damage (positive) or a heal (negative); the number shows 1.0 s later.
    void hurt(int attackId, int amount, engine::Vec2 from, engine::Vec2 to);
    /// Plays the hit animation of the attack id on the parent, from the attacker to this unit.
    void hurtEffect(int attackId, engine::Vec2 from, engine::Vec2 to);
    /// Shows the amount of the last hit as a fading number on the parent.
    void addFont(engine::Node* sender);
    /// Shows hp against max hp on the health bar.
    void healthBarLogic(float dt);
    /// Plays the attack sound of the id, if it has one.
    void playMusic(int attackId);

    int getPositionNumber() const { return m_positionNumber; }
    void setPositionNumber(int position) { m_positionNumber = position; }
    int getHp() const { return m_hp; }
    int getMaxHp() const { return m_maxHp; }
    int getLastAmount() const { return m_lastAmount; }
    int getAttackId() const { return m_attackId; }
    int getSkillId() const { return m_skillId; }
    /// Raised by 2 at each action; below 4 the action uses the attack id, else the skill id.
    int getAttackCounter() const { return m_attackCounter; }
    void setAttackCounter(int counter) { m_attackCounter = counter; }
    engine::Vec2 getNumberPosition() const { return m_numberPosition; }
    const HeroType& getCard() const { return m_card; }
    const std::string& getPictureName() const { return m_pictureName; }
    engine::ProgressTimer* getHealthBar() const { return m_healthBar; }

private:
    std::string m_pictureName;
    int m_skillId = 0;
    int m_attackId = 0;
    int m_attackCounter = 1;
    int m_positionNumber = 0;
    int m_hp = 0;
    int m_lastAmount = 0;
    int m_maxHp = 0;
    engine::Vec2 m_numberPosition;
    HeroType m_card;
    engine::ProgressTimer* m_healthBar = nullptr; // a child of this unit
};
