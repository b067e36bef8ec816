#pragma once

#include "core/HeroType.h"
#include "core/SavedLinks.h"
#include "core/ZhuangBeiType.h"

#include "engine/base/JsonValue.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class SavePositions;

/// The player's state: the profile (kept in the settings store) and the owned cards and
/// equipment (kept in "myhero.json" and "myzhuangbei.json"). Every operation that changes
/// something saves it at once, every file it changed in one commit (SaveOperation).
class GameData {
public:
    /// The files of the player's data.
    enum SaveTarget { kRoster, kEquipment, kSettings, kSaveTargets };
    /// The single player state; the first call loads the profile, the equipment, then the roster.
    static GameData* shareGameData();
    /// Tests only: drops the state so the next shareGameData() loads everything again.
    static void resetForTests();
    /// Saves what waits to be saved and what failed to, and returns once all of it is on disk or
    /// has failed again (the game is leaving the screen or ending).
    static void saveBeforeExit();
    /// Shows a notice to the player at once; false when nothing can show it yet (no scene runs).
    using NoticeShower = std::function<bool(const std::string& text)>;
    /// The game installs the shower at start; without one every notice waits.
    static void setNoticeShower(NoticeShower shower);
    /// The notices that came up while none could be shown (a file that could not be read, a
    /// failed save), once each in order; the next call returns only newer ones.
    std::vector<std::string> takeWaitingNotices();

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
    /// Calls visit with every owned card in roster order, without copying the roster; visit must
    /// not change the roster.
    void forEachHero(const std::function<void(const HeroType&)>& visit) const;
    /// Copies of the team's cards (team position above 0) in roster order, without copying the
    /// roster.
    std::vector<HeroType> getTeam() const;
    std::vector<ZhuangBeiType> getZhuangbei() const { return zhuangbei; }
    /// A copy of the owned card or item with the id (HeroType::id, ZhuangBeiType::id), as it is
    /// now; none once it has left the roster or the inventory. Pages keep ids, never positions,
    /// and read the record afresh with these before they act.
    std::optional<HeroType> heroWithId(int id) const;
    std::optional<ZhuangBeiType> zhuangBeiWithId(int id) const;

    /// Appends a card, with an id of its own; returns 1.
    int addKapai(HeroType c);
    /// Removes the card with c's id; the items it wore are worn by nobody.
    void removeKapai(HeroType c);
    /// Gives the card with c's id c's team position; returns 1.
    int addHero(HeroType c);
    /// Same as addHero.
    void updateHero(HeroType c);
    /// Raises the level of the card with c's id.
    void setHero(HeroType c);
    /// Raises the grade of the card with b's id in memory only (the caller then removes the
    /// material card, which saves).
    void QianghuaHero(HeroType a, HeroType b);
    /// Puts the card with chosen's id into the team in place of the one with cur's id, as they are
    /// now: they swap list positions, chosen takes cur's team position and equipment, cur leaves
    /// the team with empty slots.
    void changeHero(HeroType cur, HeroType chosen);
    /// Equips the owned item with item's id into slot 0 to 5 of the card with card's id (as they
    /// are now), taking it off whoever wore it there; nothing when either has gone.
    void changeZhuangBei(HeroType card, ZhuangBeiType item, int slot);
    /// Appends an owned item, worn by nobody, with an id of its own; refuses (returns 0) when more
    /// than 200 are owned, else returns 1.
    int addZhuangBei(ZhuangBeiType e);
    /// Raises the level of the owned item with e's id (its bonuses rescaled) and of the slot that
    /// wears it.
    void updateZhuang(ZhuangBeiType e);

    /// Recomputes every catalogue card's stats from its level, grade and equipment.
    void updateHeros();
    /// Write the roster, the equipment. A failed write keeps the change in memory, shows a
    /// notice and is tried again at every later save and at exit; a file that could not be read
    /// at start is never written over.
    void saveHero();
    void saveZhuangBei();
    void readJson();
    void readZhuangbei();
    /// Saves the roster of a new player (in memory by then: cards 3 and 108 in team positions 1
    /// and 2), in the commit of the load.
    void saveDefault();

    /// Opens one player operation that changes the files: false, and a notice to the player, when
    /// one of them could not be read at start (the operation must then change nothing). Until the
    /// matching endOperation, saves only gather; the outermost end writes them in one commit.
    /// Use SaveOperation rather than these.
    bool beginOperation(std::initializer_list<SaveTarget> changes);
    void endOperation();
    /// True when the file could not be read at start: no operation may change it in this run.
    bool isBlocked(SaveTarget target) const { return m_saves[target].blocked; }

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

private:
    struct SaveState {
        bool blocked = false; ///< could not be read at start: never written over
        bool pending = false; ///< memory holds what the file does not
    };

    GameData();
    void loadProfile();
    /// Marks a file changed; outside an operation, writes every changed one.
    void save(SaveTarget target);
    /// Every changed file that may be written, in one commit.
    void writePending();
    /// The equipment file's list: the owned items, then the kept records of unknown types.
    engine::JsonValue equipmentList(const SavePositions& positions) const;
    void seedStartingEquipment();
    /// A fading notice on the running scene, or kept for the next scene that shows them.
    void tell(const std::string& text);
    /// After loading both files: the links they read as numbers become ids, with their repairs.
    void linkSavedNumbers();
    /// A slot holding a saved number that named nothing takes the record now at that place, if of
    /// its type: the one a new start would read it as naming.
    void linkSlotsToPlaces();
    /// The id of the owned item or kept record at the place in the equipment file, if of the
    /// type; 0 otherwise.
    int recordAt(size_t place, int type) const;
    /// Every owned item's wearer from the slots; true when the equipment file's "user" numbers
    /// have changed since the last call (a card that wears something moved, or a wearer changed).
    bool settleWearers();

    /// The owned card or item with the id; null for 0 or one that has gone.
    HeroType* cardWithId(int id);
    ZhuangBeiType* itemWithId(int id);
    /// Gives every card, item and kept record that has none an id of its own (after loading).
    void giveIds();
    /// Whether a slot names a kept record (whose place an added item moves).
    bool slotNamesKeptRecord() const;

    std::vector<HeroType> heros;
    std::vector<ZhuangBeiType> zhuangbei;
    engine::JsonValue m_unknownItems;  ///< equipment records whose type the catalogue lacks, as read
    std::vector<int> m_unknownItemIds; ///< their ids, which slots naming them hold
    SavedLinks m_savedLinks;           ///< while loading: the numbers read, until linked
    std::vector<int> m_fileUsers; ///< the equipment file's "user" numbers as the last operation left them
    bool m_slotsWithSavedNumbers = false; ///< some slot may still hold a number that names nothing
    bool m_equipmentFileMissing = false;
    bool m_rosterFileMissing = false; ///< the starting roster stands in for it, to be saved
    bool m_equipmentFileRead = false; ///< it held a list, so a slot naming an item it lacks is damage
    bool m_loading = false;           ///< notices wait for the scene that shows them
    int m_openOperations = 0;
    std::array<SaveState, kSaveTargets> m_saves{};
    std::vector<std::string> m_waitingNotices;
};
