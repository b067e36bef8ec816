#pragma once

#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"

#include <vector>

/// The player's state: the profile (kept in the settings store) and the owned cards and
/// equipment (kept in "myhero.json" and "myzhuangbei.json"). Every operation that changes
/// something writes it back at once.
class GameData {
public:
    /// The single player state; the first call loads the profile, the equipment, then the roster.
    static GameData* shareGameData();
    /// Tests only: drops the state so the next shareGameData() loads everything again.
    static void resetForTests();

    // --- profile (settings store) ---------------------------------------------------------
    int level = 1;
    int maplevel = 1;     ///< loaded; no other use
    int countrylevel = 1; ///< city last conquered in the country modes; memory only
    int xp = 1;           ///< experience toward the next player level
    int money = 20000;    ///< silver
    int coin = 1000;      ///< premium currency
    int numbertime = 3;   ///< how long battle damage numbers stay, in tenths of a second

    void setMoney(int v);
    void setCoin(int v);
    void setCountryLevel(int city);
    void setThreeLevel(int city);
    /// Experience needed at level n on the curve with growth x (the game uses 1.1).
    static int getexp(float x, int n);
    /// Applies a battle reward: m and e are the new silver and experience totals; levels up at
    /// most once.
    void setData(int m, int e);

    // --- roster and equipment -------------------------------------------------------------
    std::vector<HeroType> getHeros() const { return heros; }
    std::vector<ZhuangBeiType> getZhuangbei() const { return zhuangbei; }

    /// Appends a card numbered after the last one; returns 1.
    int addKapai(HeroType c);
    /// Removes the card with c's index and renumbers the rest; the items they wear follow them, the
    /// removed card's items are worn by nobody.
    void removeKapai(HeroType c);
    /// Gives the card with c's index c's team position; returns 1.
    int addHero(HeroType c);
    /// Same as addHero.
    void updateHero(HeroType c);
    /// Raises the level of the card with c's index.
    void setHero(HeroType c);
    /// Raises the grade of the card with b's index in memory only (the caller then removes the
    /// material card, which saves).
    void QianghuaHero(HeroType a, HeroType b);
    /// Puts chosen into the team in place of cur: they swap list positions, chosen takes cur's
    /// team position and equipment, cur leaves the team with empty slots.
    void changeHero(HeroType cur, HeroType chosen);
    /// Equips an owned item into slot 0 to 5 of a card, taking it off whoever wore it there.
    void changeZhuangBei(HeroType card, ZhuangBeiType item, int slot);
    /// Appends an owned item; refuses (returns 0) when more than 200 are owned, else returns 1.
    int addZhuangBei(ZhuangBeiType e);
    /// Raises the level of an owned item and of the slots that wear it.
    void updateZhuang(ZhuangBeiType e);

    /// Recomputes every catalogue card's stats from its level, grade and equipment.
    void updateHeros();
    void saveHero();
    void saveZhuangBei();
    void readJson();
    void readZhuangbei();
    /// Writes the default roster: cards 3 and 108 in team positions 1 and 2.
    void saveDefault();

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

private:
    GameData();
    void loadProfile();
    /// After loading: an item worn by several cards stays on one (the card it names, else the
    /// first), the wearer's copy takes the item's level, an item worn but naming nobody names its
    /// wearer; then recomputes.
    void settleWornItems();

    std::vector<HeroType> heros;
    std::vector<ZhuangBeiType> zhuangbei;
};
