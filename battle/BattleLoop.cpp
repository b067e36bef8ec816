// The running battle: countdown and turn order, target lookups, and the resolution of moves.
#include "battle/BattleGrid.h"
#include "battle/BattleScene.h"
#include "engine/base/Random.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/Sequence.h"

#include <algorithm>

namespace {
// With 3 s between actions, the dead have left the lists before the next turn looks for targets.
constexpr float kRemovalDelay = 1.5f;
// Counting 3 s down in 1/60 s float steps leaves a few millionths: without this slack every
// action would come one frame late.
constexpr float kTimerSlack = 1e-3f;

// Null when the place is empty. The list keeps its reference, so use the pointer only while the
// unit stays listed.
role* firstAt(const BattleScene::RoleList& list, int position) {
    for (const auto& unit : list)
        if (unit->getPositionNumber() == position) return unit.get();
    return nullptr;
}

// Front row 1 to 3 or 7 to 9; back row 4 to 6 or 10 to 12; side by the first position.
bool inRow(int position, int sideFirst, bool frontRow) {
    int first = sideFirst + (frontRow ? 0 : 3);
    return position >= first && position <= first + 2;
}
} // namespace

// Each run takes dt off the timer and lets at most one unit act when it runs out. Hero and enemy
// alternate; when the hero's place is empty, the enemy acts in the same frame instead.
void BattleScene::BeginFight(float dt) {
    // Both sides empty ends the battle without a victory; only a surviving team sets it.
    if (m_teamList.empty() || m_enemyList.empty()) {
        m_battleOver = true;
        if (!m_teamList.empty()) m_victory = true;
        unschedule("BeginFight");
        return;
    }
    if (m_battleOver) return;
    m_actionTimer -= dt;
    if (m_actionTimer > kTimerSlack) return;
    // Set before the turn is taken, since the missing-enemy case below overwrites it.
    m_actionTimer = float(m_actionInterval);

    role* hero = m_heroPhase ? getAttackRole(m_heroTurn) : nullptr;
    if (hero) {
        hero->attack();
        attack(hero, BattleGrid::kFirstEnemy);
        m_heroPhase = false;
    } else {
        if (role* enemy = getEnemyRole(m_enemyTurn)) {
            enemy->attackRole(m_teamList);
            enemyattack(enemy, 1);
        } else {
            m_actionTimer = -1.0f; // a missing enemy costs one frame only
        }
        m_heroPhase = true;
        // Both turns advance after the enemy's part: hero 1 and enemy 7 are followed by 2 and 8.
        // Past enemy 12 both go back, to 1 and 7, so the next round starts in step.
        ++m_heroTurn;
        ++m_enemyTurn;
        if (m_enemyTurn > BattleGrid::kLast) {
            m_enemyTurn = BattleGrid::kFirstEnemy;
            m_heroTurn = 1;
        } else if (m_heroTurn > 6) {
            m_heroTurn = 1;
        }
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRemovalDelay), engine::CallFunc::create([this] { updateRole(); })}));
}

void BattleScene::attack(role* attacker, int) { resolve(attacker, true); }

void BattleScene::enemyattack(role* attacker, int) { resolve(attacker, false); }

void BattleScene::resolve(role* attacker, bool playerSide) {
    int id = attacker->getAttackId();
    // From a count of 4 the skill replaces the ordinary attack, and the count starts over.
    if (attacker->getAttackCounter() >= 4) {
        id = attacker->getSkillId();
        attacker->setAttackCounter(0);
    }
    const Move move = playerSide ? Move::ofPlayer(id) : Move::ofEnemy(id);
    const RoleList& own = playerSide ? m_teamList : m_enemyList;
    const RoleList& opposing = playerSide ? m_enemyList : m_teamList;
    const int opposingFirst = playerSide ? BattleGrid::kFirstEnemy : 1;
    const int a = attacker->getPositionNumber();

    switch (move.reach) {
    case Move::Reach::Nobody:
        return;
    case Move::Reach::Target: {
        // search() answers 0 when it finds no target, and the move then passes without a hit.
        const int q = searchFor(opposing).search(a);
        if (role* target = q ? firstAt(opposing, q) : nullptr) hit(attacker, target, id, move);
        return;
    }
    case Move::Reach::TargetAndBehind: {
        const int q = searchFor(opposing).search(a);
        if (q == 0) return;
        role* target = firstAt(opposing, q);
        // The place behind is 3 further on: target 8 has 11 behind it. A target in the back row,
        // say 11, leads to 14, where nobody stands, so only the target is hit.
        role* behind = firstAt(opposing, q + 3);
        // Hits go in list order, which draws the percentages in that order too.
        for (const auto& unit : opposing)
            if (unit.get() == target || unit.get() == behind) hit(attacker, unit.get(), id, move);
        return;
    }
    case Move::Reach::AllOpponents:
        for (const auto& unit : opposing)
            hit(attacker, unit.get(), id, move);
        return;
    case Move::Reach::FrontRowFirst:
    case Move::Reach::BackRowFirst: {
        // The row is decided once, before anyone is hit.
        const bool preferFront = move.reach == Move::Reach::FrontRowFirst;
        const TargetSearch search = searchFor(opposing);
        const int preferredFirst = opposingFirst + (preferFront ? 0 : 3);
        // True means the front row. Preferring front with someone there gives true == true;
        // preferring back with nobody there gives false == false, so front again; the other two
        // cases give the back row.
        const bool front = search.holdsAnyOf(preferredFirst, preferredFirst + 2) == preferFront;
        for (const auto& unit : opposing)
            if (inRow(unit->getPositionNumber(), opposingFirst, front)) hit(attacker, unit.get(), id, move);
        return;
    }
    case Move::Reach::HealOne: {
        const int n = int(own.size()); // never 0: the healer itself is listed
        const int position = 1 + engine::random31() % std::max(n, 1);
        if (role* target = firstAt(own, position)) hit(attacker, target, id, move);
        return;
    }
    case Move::Reach::HealAll:
        for (const auto& unit : own)
            hit(attacker, unit.get(), id, move);
        return;
    }
}

// Healing passes through here as well as damage. One random number is drawn per target, so a
// change in who is hit, or in which order, shifts the draws that follow. The observer is told
// after hurt() has run.
void BattleScene::hit(role* attacker, role* target, int attackId, const Move& move) {
    const HeroType& defender = target->getCard();
    const int amount =
        move.amount(engine::random31(), attacker->getCard().totalap, defender.magicdefend, defender.defend);
    target->hurt(attackId, amount, attacker->getPosition(), target->getPosition());
    if (m_hitObserver) m_hitObserver(*attacker, *target, amount);
}

void BattleScene::updateRole() {
    auto removeDead = [](RoleList& list) {
        // Stable, because the order of the survivors is the order in which later moves hit and
        // draw random numbers.
        auto dead = std::stable_partition(
            list.begin(), list.end(), [](const engine::RefPtr<role>& unit) { return unit->getHp() >= 1; });
        // Units leave the scene while the list still holds its references; erasing first would
        // take away the pointers this loop needs.
        for (auto it = dead; it != list.end(); ++it)
            (*it)->removeFromParent(true);
        list.erase(dead, list.end());
    };
    removeDead(m_enemyList);
    removeDead(m_teamList);
}

role* BattleScene::getAttackRole(int position) const { return firstAt(m_teamList, position); }

role* BattleScene::getEnemyRole(int position) const { return firstAt(m_enemyList, position); }

const BattleScene::RoleList& BattleScene::opposingListOf(int attackerPosition) const {
    return BattleGrid::isPlayerSide(attackerPosition) ? m_enemyList : m_teamList;
}

// Gathers the occupied places as one bit each. A fallen unit still counts until updateRole() drops
// it.
TargetSearch BattleScene::searchFor(const RoleList& opposing) {
    uint32_t occupied = 0;
    for (const auto& unit : opposing)
        occupied |= TargetSearch::bit(unit->getPositionNumber());
    return TargetSearch(occupied);
}

// The side comes from the attacker's place a: below 7 the search covers the enemies, otherwise the
// team. The occupied places are gathered anew on each call, so the answer fits the current lists.
int BattleScene::findAttackPos(int a, int s) const {
    return searchFor(opposingListOf(a)).findAttackPos(a, s);
}

int BattleScene::findAttackBottomPos(int a, int s) const {
    return searchFor(opposingListOf(a)).findAttackBottomPos(a, s);
}

int BattleScene::findAttackLeft(int a, int q) const {
    return searchFor(opposingListOf(a)).findAttackLeft(a, q);
}
