#pragma once

#include "battle/Move.h"
#include "battle/TargetSearch.h"
#include "battle/role.h"
#include "engine/base/JsonValue.h"
#include "engine/render/PreparedTextures.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// The layer on which one automatic battle runs: the player's team at positions 1 to 6 against
/// the stage's enemies at 7 to 12, one action per action interval in the order 1, 7, 2, 8, ...,
/// until one side is empty and the result layer takes over.
class BattleScene : public engine::Layer {
public:
    static constexpr int kSpeedButtonTag = 111;

    using RoleList = std::vector<engine::RefPtr<role>>;
    /// Told of every hit (the amount is negative for a heal), for tools that measure battles.
    using HitObserver = std::function<void(const role& attacker, const role& target, int amount)>;

    BattleScene();
    /// Sets the battle up from a stage record; the second argument is not used; the map mode
    /// (0 stage list, 1 country, 2 three-country) decides the victory notification.
    virtual bool init(const engine::JsonValue& stageRecord, int unused, int mapMode);
    /// Places the cards of the player's team (pos 1 to 6) from the roster.
    void initRole();
    /// Places the stage's enemies, scaled to the stage level.
    void initAttackData(engine::JsonValue stageRecord);

    /// The countdown and turn order; a timer every frame.
    void BeginFight(float dt);
    /// Resolves the move of a player's unit that has just acted.
    void attack(role* attacker, int firstOpposing);
    /// Resolves the move of an enemy that has just acted.
    void enemyattack(role* attacker, int firstOpposing);
    /// Removes units whose health has run out, 1.5 s after each action.
    void updateRole();
    /// The end test: once a side is empty, pays and shows the result.
    void update(float dt) override;
    /// The speed button: action interval 3, 2, 1, 3, ... seconds. The step is kept for the
    /// next battle (settings key "battlespeed"), written when the battle is left.
    void changeSpeed(engine::Node* sender);
    /// Leaves the battle: writes the settings kept during it (the speed, a first-play step),
    /// then removes the layer, its units and the result.
    void removeself();
    /// The speed step the next battle starts with: the one last chosen, 1 by default.
    static int keptSpeedStep();
    /// The pictures the first frame of a battle of any of these stage records (an array) draws
    /// with the current team: its units, their frames and bars, the speed button and the
    /// backdrop the next battle will draw (unless a random number is drawn before it starts).
    static std::vector<std::string> firstFramePictures(const engine::JsonValue& stages);

    /// The first unit of the player's team list at the position, or null.
    role* getAttackRole(int position) const;
    /// The first unit of the enemy list at the position, or null.
    role* getEnemyRole(int position) const;
    /// Target search helpers over the opposing list of the attacker at a.
    int findAttackPos(int a, int s) const;
    int findAttackBottomPos(int a, int s) const;
    int findAttackLeft(int a, int q) const;

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    const RoleList& getTeamList() const { return m_teamList; }
    const RoleList& getEnemyList() const { return m_enemyList; }
    bool isBattleOver() const { return m_battleOver; }
    bool isVictory() const { return m_victory; }
    int getActionInterval() const { return m_actionInterval; }
    int getSpeedStep() const { return m_speedStep; }
    int getCardValue() const { return m_cardValue; }
    int getEquipmentValue() const { return m_equipmentValue; }
    void setHitObserver(HitObserver observer) { m_hitObserver = std::move(observer); }
    /// Called once when the battle is won, before the result shows (the stage list marks the
    /// stage won).
    void setVictoryHandler(std::function<void()> handler) { m_victoryHandler = std::move(handler); }
    /// Off: a victory shows its result but pays nothing and drops nothing, so that tools which
    /// replay battles start each one from the same player state without reloading it.
    void setRewardsPaid(bool paid) { m_rewardsPaid = paid; }
    /// The pictures of the result made ready so far, from when a side is down.
    const engine::PreparedTextures& resultPictures() const { return m_resultPictures; }

private:
    void resolve(role* attacker, bool playerSide);
    void hit(role* attacker, role* target, int attackId, const Move& move);
    const RoleList& opposingListOf(int attackerPosition) const;
    static TargetSearch searchFor(const RoleList& opposing);
    void showResult();
    /// The enemies of a stage record at their positions (7 to 12), scaled to its level.
    static std::vector<std::pair<int, HeroType>> enemiesOf(const engine::JsonValue& stageRecord);
    /// Makes the hit animations and numbers of every unit's moves ready over the frames of the
    /// second before the first action.
    void prepareHits();
    void queueHitPictures();
    /// Makes the result's pictures ready over the frames between the fall of a side's last unit
    /// and the result.
    void prepareResult();

    RoleList m_enemyList;
    RoleList m_teamList;
    float m_actionTimer = 3.0f;
    int m_actionInterval = 3;
    bool m_battleOver = false;
    bool m_heroPhase = true;
    int m_heroTurn = 1;
    int m_enemyTurn = 7;
    bool m_victory = false;
    int m_silver = 0;
    int m_experience = 0;
    int m_cardValue = 0;
    int m_equipmentValue = 0;
    int m_speedStep = 1;
    std::function<void()> m_victoryHandler;
    int m_mapMode = 0;
    HitObserver m_hitObserver;
    bool m_rewardsPaid = true;
    engine::PreparedTextures m_hitPictures;
    engine::PreparedTextures m_resultPictures;
    bool m_resultQueued = false;
};
