#include "core/GameData.h"

#include "core/Config.h"
#include "core/Formatted.h"
#include "core/GrowthCurve.h"
#include "core/IntMath.h"
#include "core/ItemBonuses.h"
#include "core/ProfileValue.h"
#include "core/SaveFiles.h"
#include "core/SaveOperation.h"
#include "core/SavePositions.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/FileCommit.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>

namespace {

std::unique_ptr<GameData> s_gameData;
// Counts on across resetForTests, so that an id is never given twice in a process: a page holding
// the id of a card that has gone finds nothing, never another card.
int s_lastId = 0;
GameData::NoticeShower s_noticeShower;

/// Experience the first level needs; the curve grows from it.
constexpr int kExperienceStart = 300;
constexpr const char* kSaveFailedNotice = "保存失败，稍后会再试";
constexpr const char* kUnreadableNotice = "存档读取失败，本次不会写入存档";
constexpr const char* kRefusedNotice = "存档读取失败，此操作无法保存";

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

/// A slot's bonuses scaled to its level, added to the card's totals.
void wearSlot(HeroType& card, ZhuangBeiType& slot, const ZhuangBeiType& entry) {
    scaleBonuses(slot, entry);
    card.totalap = addSaturating(card.totalap, slot.ap);
    card.totalhp = addSaturating(card.totalhp, slot.hp);
    card.defend = addSaturating(card.defend, slot.defend);
    card.magicdefend = addSaturating(card.magicdefend, slot.magic);
}

/// Health and attack from the catalogue values, level and grade, before any equipment.
void setBaseStats(HeroType& card, const HeroType& entry) {
    const double grade = 1.0 + card.exlevel / 10.0;
    card.hp = truncateToInt(double(scaleByLevelWide(entry.hp, card.level)) * grade);
    card.ap = truncateToInt(double(scaleByLevelWide(entry.ap, card.level)) * grade);
    card.totalhp = card.hp;
    card.totalap = card.ap;
    card.defend = 0;
    card.magicdefend = 0;
}

/// Whether the slot counts as wearing the owned item.
bool wears(const ZhuangBeiType& slot, const ZhuangBeiType& owned) { return slot.worn && slot.id == owned.id; }

// Placeholders (300, 400... 800) are what an empty slot shows; no owned item is one of them.
bool isPlaceholder(int itemType) { return itemType % 100 == 0; }

/// A saved number below what the game can produce (a negative balance or level) is raised to the
/// lowest it can; repairs counts it.
int atLeast(int value, int lowest, int& repairs) {
    if (value >= lowest) return value;
    ++repairs;
    return lowest;
}

/// Team positions are 1 to 6; anything else is out of the team.
constexpr int kTeamPositions = 6;

/// A card from its saved record; each slot keeps the number it names in savedIndex until the
/// load links it (SavedLinks).
HeroType cardFromSave(const engine::JsonValue& v, int& repairs) {
    const Config* config = Config::sharedConfig();
    const HeroType* entry = config->findHero(v["type"].asInt());
    // The catalogue entry gives every copied field; the saved values and the stats go over it.
    HeroType card = entry ? *entry : HeroType{};
    card.level = atLeast(v["level"].asInt(), 0, repairs);
    card.exlevel = atLeast(v["exlevel"].asInt(), 0, repairs);
    card.type = v["type"].asInt();
    card.xp = atLeast(v["xp"].asInt(), 0, repairs);
    card.pos = v["pos"].asInt();
    if (card.pos < 0 || card.pos > kTeamPositions) {
        card.pos = 0;
        ++repairs;
    }
    if (entry) setBaseStats(card, *entry);
    for (int i = 0; i < kHeroSlots; ++i) {
        const int code = v[kSlotCodeKeys[i]].asInt();
        ZhuangBeiType& slot = card.zhuang[i];
        const ZhuangBeiType* item = entry ? config->findZhuangBei(code / kSlotCodeFactor) : nullptr;
        // Files from the opening story carry no slot indexes, and older saves wrote 0 for the
        // placeholders: an empty slot must not name owned item 0.
        const bool named = v.hasMember(kSlotIndexKeys[i]) && !isPlaceholder(code / kSlotCodeFactor);
        slot.savedIndex = named ? v[kSlotIndexKeys[i]].asInt() : -1;
        if (!item) {
            // Kept as read, counting for nothing, so that the next save writes it back unchanged.
            if (code == 0) {
                slot.savedIndex = -1; // empty
                continue;
            }
            slot.type = code / kSlotCodeFactor;
            slot.level = code % kSlotCodeFactor;
            continue;
        }
        slot.type = item->type;
        slot.level = atLeast(code % kSlotCodeFactor, 0, repairs);
        slot.star = item->star;
        slot.name = item->name;
        slot.picture = item->picture;
        slot.worn = true;
        wearSlot(card, slot, *item);
    }
    return card;
}

/// An owned item from its saved record and the catalogue entry of its type.
ZhuangBeiType itemFromSave(const engine::JsonValue& v, const ZhuangBeiType& entry, int& repairs) {
    ZhuangBeiType item = entry;
    item.level = atLeast(v["level"].asInt(), 0, repairs);
    item.exlevel = atLeast(v["exlevel"].asInt(), 0, repairs);
    scaleBonuses(item, entry);
    return item;
}

/// The record with the id in a list of cards or items (const or not), or null; id 0 is no record's.
template <class List> auto* withId(List& list, int id) {
    auto found = std::find_if(list.begin(), list.end(), [id](const auto& record) { return record.id == id; });
    return id == 0 || found == list.end() ? nullptr : &*found;
}
} // namespace

GameData* GameData::shareGameData() {
    if (!s_gameData) s_gameData.reset(new GameData());
    return s_gameData.get();
}

void GameData::resetForTests() {
    engine::CommitWriter& writer = engine::CommitWriter::instance();
    writer.forgetFailures(); // a new process knows nothing of them
    writer.setFailureListener({});
    s_gameData.reset();
}

void GameData::saveBeforeExit() {
    if (s_gameData) s_gameData->writePending();
    engine::CommitWriter::instance().finish();
}

void GameData::setNoticeShower(NoticeShower shower) { s_noticeShower = std::move(shower); }

std::vector<std::string> GameData::takeWaitingNotices() { return std::exchange(m_waitingNotices, {}); }

void GameData::tell(const std::string& text) {
    // While loading, the running scene may be the story that is about to go.
    if (!m_loading && s_noticeShower && s_noticeShower(text)) return;
    if (std::find(m_waitingNotices.begin(), m_waitingNotices.end(), text) == m_waitingNotices.end())
        m_waitingNotices.push_back(text);
}

bool GameData::beginOperation(std::initializer_list<SaveTarget> changes) {
    for (SaveTarget target : changes)
        if (m_saves[target].blocked) {
            tell(kRefusedNotice);
            return false;
        }
    ++m_openOperations;
    return true;
}

void GameData::endOperation() {
    if (--m_openOperations > 0) return;
    linkSlotsToPlaces();
    // The equipment file names wearers by their places: a card that moved changes it too.
    if (settleWearers()) m_saves[kEquipment].pending = true;
    writePending();
}

void GameData::save(SaveTarget target) {
    m_saves[target].pending = true;
    if (m_openOperations == 0) writePending();
}

void GameData::writePending() {
    // Pages flush some keys themselves; what they could not save goes along with the next save.
    if (store().hasUnsavedChanges()) m_saves[kSettings].pending = true;
    engine::FileCommit commit(engine::FileUtils::instance().getWritablePath());
    auto wanted = [this](SaveTarget t) { return m_saves[t].pending && !m_saves[t].blocked; };
    if (wanted(kRoster) || wanted(kEquipment)) {
        const SavePositions positions(heros, zhuangbei, m_unknownItemIds);
        if (wanted(kRoster)) commit.write(kRosterFile, rosterText(heros, positions));
        if (wanted(kEquipment)) commit.write(kEquipmentFile, equipmentList(positions).toCompactString());
    }
    const bool settings = wanted(kSettings);
    if (settings && !store().addTo(commit)) m_saves[kSettings].blocked = true; // unreadable since
    if (commit.empty()) return;
    // From here the writer owns these contents: it keeps a commit that fails and puts it in place
    // with the next one, or at exit (CommitWriter).
    for (SaveTarget t : {kRoster, kEquipment, kSettings})
        if (wanted(t)) m_saves[t].pending = false;
    if (settings) store().markSaved();
    commit.commitInBackground();
}

engine::JsonValue GameData::equipmentList(const SavePositions& positions) const {
    engine::JsonValue list = equipmentJson(zhuangbei, positions);
    for (size_t i = 0; i < m_unknownItems.size(); ++i) {
        // Kept as read but for the two numbers, which follow its place and its wearer.
        engine::JsonValue record = m_unknownItems[i];
        const int place = int(zhuangbei.size() + i);
        const int user = positions.users()[size_t(place)];
        const bool numbered = record["index"].isInt() && record["index"].asInt() == place &&
                              record["user"].isInt() && record["user"].asInt() == user;
        if (!numbered) {
            record.set("index", place);
            record.set("user", user);
        }
        list.append(std::move(record));
    }
    return list;
}

GameData::GameData() {
    m_loading = true;
    engine::CommitWriter::instance().setFailureListener([this] { tell(kSaveFailedNotice); });
    // A commit of this run that could not put every file in place (the story's end) is finished
    // first, so that the files read are the committed ones.
    engine::FileUtils& files = engine::FileUtils::instance();
    files.recoverDirectory(files.getWritablePath());
    loadProfile();
    readZhuangbei();
    readJson();
    linkSavedNumbers();
    if (m_rosterFileMissing) {
        SaveOperation seeding(*this, {kRoster}); // the roster and the seeded items, in one commit
        if (m_equipmentFileMissing) seedStartingEquipment();
        saveDefault();
    }
    m_loading = false;
}

void GameData::linkSavedNumbers() {
    giveIds();
    const SavedLinks::Result linked =
        m_savedLinks.link(heros, zhuangbei, m_unknownItems, m_unknownItemIds, m_equipmentFileRead);
    m_savedLinks = {};
    updateHeros();
    if (linked.droppedSlots > 0) {
        engine::logLine(std::string(kRosterFile) + ": " + std::to_string(linked.droppedSlots) +
                        " slots named items the equipment file does not hold; emptied");
        m_saves[kRoster].pending = true;
    }
    // A number that named nothing as saved may name what is now at that place.
    m_slotsWithSavedNumbers = true;
    linkSlotsToPlaces();
    settleWearers();
    // The wearers are places in the roster: while it cannot be read they are left as saved.
    const bool equipmentRenumbered = linked.equipmentRenumbered && !m_saves[kRoster].blocked;
    if (linked.rosterRenumbered || equipmentRenumbered) {
        // A new roster is written with the equipment renumbered, nothing to say.
        if (!m_rosterFileMissing)
            engine::logLine("save files number cards or items apart from their places; renumbered");
        if (linked.rosterRenumbered) m_saves[kRoster].pending = true;
        if (equipmentRenumbered) m_saves[kEquipment].pending = true;
    }
}

void GameData::linkSlotsToPlaces() {
    if (!m_slotsWithSavedNumbers) return;
    m_slotsWithSavedNumbers = false;
    for (HeroType& card : heros)
        for (ZhuangBeiType& slot : card.zhuang) {
            if (slot.id != 0 || slot.savedIndex < 0) continue;
            slot.id = recordAt(size_t(slot.savedIndex), slot.type);
            if (slot.id != 0)
                slot.savedIndex = -1;
            else
                m_slotsWithSavedNumbers = true;
        }
}

int GameData::recordAt(size_t place, int type) const {
    if (place < zhuangbei.size()) return zhuangbei[place].type == type ? zhuangbei[place].id : 0;
    const size_t kept = place - zhuangbei.size(); // the kept records follow the owned items
    if (kept >= m_unknownItemIds.size() || m_unknownItems[kept]["type"].asInt() != type) return 0;
    return m_unknownItemIds[kept];
}

bool GameData::settleWearers() {
    const SavePositions positions(heros, zhuangbei, m_unknownItemIds);
    for (size_t i = 0; i < zhuangbei.size(); ++i) {
        const int user = positions.users()[i];
        zhuangbei[i].wearer = user < 0 ? 0 : heros[size_t(user)].id;
    }
    const bool changed = positions.users() != m_fileUsers;
    m_fileUsers = positions.users();
    return changed;
}

// --- profile --------------------------------------------------------------------------------

void GameData::loadProfile() {
    m_saves[kSettings] =
        SaveState{store().fileState() == engine::SettingsStore::FileState::Unreadable, false};
    if (m_saves[kSettings].blocked) tell(kUnreadableNotice);
    int repairs = 0;
    level = atLeast(profile::kLevel.read(), 0, repairs);
    maplevel = profile::kMapLevel.read();
    countrylevel = profile::kCountryLevel.read();
    xp = atLeast(profile::kExperience.read(), 0, repairs);
    money = atLeast(profile::kSilver.read(), 0, repairs);
    coin = atLeast(profile::kCoin.read(), 0, repairs);
    if (repairs == 0) return;
    engine::logLine("settings.json: " + std::to_string(repairs) +
                    " values below what the game allows, raised");
    // The store holds what the game reads back: the raised values go with the next save.
    profile::kLevel.write(level);
    profile::kExperience.write(xp);
    profile::kSilver.write(money);
    profile::kCoin.write(coin);
}

void GameData::setMoney(int v) {
    SaveOperation op(*this, {kSettings});
    if (op.refused()) return;
    money = v;
    profile::kSilver.write(v);
    save(kSettings);
}

void GameData::setCoin(int v) {
    SaveOperation op(*this, {kSettings});
    if (op.refused()) return;
    coin = v;
    profile::kCoin.write(v);
    save(kSettings);
}

void GameData::setCountryLevel(int city) {
    SaveOperation op(*this, {kSettings});
    if (op.refused()) return;
    countrylevel = city;
    store().setBoolForKey(formatted(profile::kCountryConquestKey, city), true);
    save(kSettings);
}

void GameData::setThreeLevel(int city) {
    SaveOperation op(*this, {kSettings});
    if (op.refused()) return;
    countrylevel = city;
    store().setBoolForKey(formatted(profile::kThreeCountryConquestKey, city), true);
    save(kSettings);
}

int GameData::getexp(float x, int n) { return growthCurve(kExperienceStart, x, n); }

void GameData::setData(int m, int e) {
    SaveOperation op(*this, {kSettings});
    if (op.refused()) return;
    money = m;
    xp = e;
    const int need = getexp(kGrowth, level);
    if (xp >= need) {
        xp = addSaturating(xp, -int64_t(need));
        level = addSaturating(level, 1);
    }
    profile::kLevel.write(level);
    profile::kSilver.write(money);
    profile::kExperience.write(xp);
    save(kSettings);
}

// --- roster and equipment -------------------------------------------------------------------

std::vector<HeroType> GameData::getTeam() const {
    std::vector<HeroType> team;
    for (const HeroType& card : heros)
        if (card.pos > 0) team.push_back(card);
    return team;
}

void GameData::forEachHero(const std::function<void(const HeroType&)>& visit) const {
    for (const HeroType& card : heros)
        visit(card);
}

std::optional<HeroType> GameData::heroWithId(int id) const {
    if (const HeroType* card = withId(heros, id)) return *card;
    return std::nullopt;
}

std::optional<ZhuangBeiType> GameData::zhuangBeiWithId(int id) const {
    if (const ZhuangBeiType* item = withId(zhuangbei, id)) return *item;
    return std::nullopt;
}

HeroType* GameData::cardWithId(int id) { return withId(heros, id); }

ZhuangBeiType* GameData::itemWithId(int id) { return withId(zhuangbei, id); }

void GameData::giveIds() {
    for (HeroType& card : heros)
        if (card.id == 0) card.id = ++s_lastId;
    for (ZhuangBeiType& item : zhuangbei)
        if (item.id == 0) item.id = ++s_lastId;
    while (m_unknownItemIds.size() < m_unknownItems.size())
        m_unknownItemIds.push_back(++s_lastId);
}

bool GameData::slotNamesKeptRecord() const {
    const std::set<int> kept(m_unknownItemIds.begin(), m_unknownItemIds.end());
    return std::any_of(heros.begin(), heros.end(), [&kept](const HeroType& card) {
        return std::any_of(card.zhuang.begin(), card.zhuang.end(),
                           [&kept](const ZhuangBeiType& slot) { return kept.count(slot.id) > 0; });
    });
}

int GameData::addKapai(HeroType c) {
    SaveOperation op(*this, {kRoster});
    if (op.refused()) return 0;
    c.id = ++s_lastId; // a new card, even when it was copied from an owned one
    heros.push_back(std::move(c));
    saveHero();
    return 1;
}

void GameData::removeKapai(HeroType c) {
    SaveOperation op(*this, {kRoster, kEquipment});
    if (op.refused()) return;
    const HeroType* removed = cardWithId(c.id);
    const int removedPlace = removed ? int(removed - heros.data()) : -1;
    for (size_t i = 0; i < heros.size(); ++i) {
        engine::logLine("index===" + std::to_string(i) + "," + std::to_string(removedPlace));
        if (int(i) == removedPlace) break;
    }
    if (!removed) {
        updateHeros();
        saveHero();
        return;
    }
    // The items worn by the removed card (free again: its slots go with it) and by the cards after
    // it (one place on) are written anew.
    std::unordered_set<int> moved;
    for (auto it = heros.begin() + removedPlace; it != heros.end(); ++it)
        moved.insert(it->id);
    const bool itemsMoved =
        std::any_of(zhuangbei.begin(), zhuangbei.end(),
                    [&moved](const ZhuangBeiType& item) { return moved.count(item.wearer) > 0; });
    heros.erase(heros.begin() + removedPlace);
    updateHeros();
    saveHero();
    if (itemsMoved) saveZhuangBei();
}

int GameData::addHero(HeroType c) {
    updateHero(std::move(c));
    return 1;
}

void GameData::updateHero(HeroType c) {
    SaveOperation op(*this, {kRoster});
    if (op.refused()) return;
    if (HeroType* card = cardWithId(c.id)) card->pos = c.pos;
    updateHeros();
    saveHero();
}

void GameData::setHero(HeroType c) {
    SaveOperation op(*this, {kRoster});
    if (op.refused()) return;
    if (HeroType* card = cardWithId(c.id)) card->level = addSaturating(card->level, 1);
    updateHeros();
    saveHero();
}

void GameData::QianghuaHero(HeroType, HeroType b) {
    SaveOperation op(*this, {kRoster});
    if (op.refused()) return;
    if (HeroType* card = cardWithId(b.id)) card->exlevel = addSaturating(card->exlevel, 1);
}

void GameData::changeHero(HeroType cur, HeroType chosen) {
    SaveOperation op(*this, {kRoster, kEquipment});
    if (op.refused()) return;
    auto positionOf = [this](int id) {
        const HeroType* card = cardWithId(id);
        return card ? int(card - heros.data()) : -1;
    };
    const int pc = positionOf(cur.id);
    const int pch = positionOf(chosen.id);
    if (pc < 0 || pch < 0) return; // a card that is not owned: nothing to swap

    // The cards swap places as they are now: a copy handed in may be older than its record.
    const HeroType current = heros[size_t(pc)];
    HeroType joining = heros[size_t(pch)];
    HeroType leaving = current;
    leaving.pos = 0;
    for (ZhuangBeiType& slot : leaving.zhuang)
        slot.emptySlot();
    heros[size_t(pch)] = std::move(leaving);

    joining.pos = current.pos;
    for (int i = 0; i < kHeroSlots; ++i) {
        const ZhuangBeiType& from = current.zhuang[i];
        ZhuangBeiType& slot = joining.zhuang[i];
        slot.type = from.type;
        slot.id = from.id;
        slot.savedIndex = from.savedIndex;
        slot.level = from.level;
        slot.star = from.star;
        slot.name = from.name;
        slot.picture = from.picture;
        slot.defend = from.defend;
        slot.magic = from.magic;
        slot.ap = from.ap;
        slot.hp = from.hp;
        slot.worn = true;
    }
    heros[size_t(pc)] = std::move(joining);

    updateHeros();
    saveHero();
}

void GameData::changeZhuangBei(HeroType card, ZhuangBeiType item, int slot) {
    SaveOperation op(*this, {kRoster, kEquipment});
    if (op.refused()) return;
    if (slot < 0 || slot >= kHeroSlots) return; // no such slot
    HeroType* wearer = cardWithId(card.id);
    ZhuangBeiType* owned = itemWithId(item.id);
    if (!wearer || !owned) return; // no longer owned: nothing to equip
    for (HeroType& c : heros)
        for (int s = 0; s < kHeroSlots; ++s) {
            // A save file may hold the item in another slot number: it still leaves that card.
            const ZhuangBeiType& worn = c.zhuang[s];
            if (worn.id == owned->id && (s == slot || worn.worn)) c.zhuang[s].emptySlot();
        }
    ZhuangBeiType& worn = wearer->zhuang[slot];
    worn = *owned; // its id now names the item
    worn.wearer = 0;
    worn.worn = true;
    owned->wearer = wearer->id;
    updateHeros();
    saveHero();
    saveZhuangBei();
}

int GameData::addZhuangBei(ZhuangBeiType e) {
    SaveOperation op(*this, {kEquipment});
    if (op.refused()) return 0;
    if (zhuangbei.size() > 200) return 0;
    e.id = ++s_lastId; // a new item, even when it was copied from an owned one
    e.wearer = 0;
    e.worn = false;
    e.savedIndex = -1;
    zhuangbei.push_back(std::move(e));
    saveZhuangBei();
    // The kept records come after the owned items in the file: the slots naming them now name
    // the next place.
    if (slotNamesKeptRecord()) saveHero();
    return 1;
}

void GameData::updateZhuang(ZhuangBeiType e) {
    SaveOperation op(*this, {kRoster, kEquipment});
    if (op.refused()) return;
    const Config* config = Config::sharedConfig();
    if (ZhuangBeiType* found = itemWithId(e.id)) {
        ZhuangBeiType& owned = *found;
        owned.level = addSaturating(owned.level, 1);
        // Rescaled as a load does, so the figures shown now are those shown after a restart.
        if (const ZhuangBeiType* entry = config->findZhuangBei(owned.type)) scaleBonuses(owned, *entry);
        for (HeroType& c : heros)
            for (ZhuangBeiType& slot : c.zhuang)
                if (wears(slot, owned)) slot.level = owned.level;
    }
    saveZhuangBei();
    updateHeros();
    saveHero();
}

void GameData::updateHeros() {
    const Config* config = Config::sharedConfig();
    for (HeroType& card : heros) {
        const HeroType* entry = config->findHero(card.type);
        if (!entry) continue;
        setBaseStats(card, *entry);
        for (ZhuangBeiType& slot : card.zhuang) {
            if (!slot.worn) continue;
            if (const ZhuangBeiType* item = config->findZhuangBei(slot.type)) wearSlot(card, slot, *item);
        }
    }
}

void GameData::saveHero() { save(kRoster); }

void GameData::saveZhuangBei() { save(kEquipment); }

void GameData::readJson() {
    std::vector<HeroType> cards;
    std::vector<int> numbers;
    int repairs = 0;
    const SaveFileContents file = readSaveFile(
        kRosterFile, kMaxRosterCards,
        [&](size_t n) {
            cards.reserve(n);
            numbers.reserve(n);
        },
        [&](engine::JsonValue v) {
            cards.push_back(cardFromSave(v, repairs));
            numbers.push_back(v["index"].asInt());
        });
    if (!file.listed) {
        cards = {};
        numbers = {};
    }
    m_saves[kRoster] = SaveState{file.unreadable, repairs > 0};
    if (file.unreadable) tell(kUnreadableNotice);
    if (repairs > 0)
        engine::logLine(std::string(kRosterFile) + ": " + std::to_string(repairs) +
                        " values outside what the game allows, brought into range");
    heros = std::move(cards);
    m_savedLinks.cardIndex = std::move(numbers);
    if (!file.exists) {
        // A new player, or one whose opening story never finished writing: the starting set, kept
        // in memory so that a write that fails still leaves the player with it.
        const std::vector<HeroType> starting = startingRoster();
        const engine::JsonValue list = rosterJson(starting, SavePositions(starting, {}));
        for (size_t i = 0; i < list.size(); ++i) {
            heros.push_back(cardFromSave(list[i], repairs));
            m_savedLinks.cardIndex.push_back(list[i]["index"].asInt());
        }
        m_rosterFileMissing = true; // saved once the equipment is linked to it
    }
}

void GameData::readZhuangbei() {
    std::vector<ZhuangBeiType> items;
    engine::JsonValue unknown;
    SavedLinks& numbers = m_savedLinks;
    const Config* config = Config::sharedConfig();
    int repairs = 0;
    const SaveFileContents file = readSaveFile(
        kEquipmentFile, kMaxEquipmentRecords, [&items](size_t n) { items.reserve(n); },
        [&](engine::JsonValue v) {
            if (const ZhuangBeiType* entry = config->findZhuangBei(v["type"].asInt())) {
                items.push_back(itemFromSave(v, *entry, repairs));
                numbers.itemIndex.push_back(v["index"].asInt());
                numbers.itemUser.push_back(v["user"].asInt());
            } else if (v.isObject()) {
                unknown.append(std::move(v)); // a bad or older catalogue must not delete the player's things
            }
        });
    if (!file.listed) {
        items = {};
        unknown = engine::JsonValue();
        numbers.itemIndex = numbers.itemUser = {};
    }
    zhuangbei = std::move(items);
    m_unknownItems = std::move(unknown);
    m_equipmentFileMissing = !file.exists;
    m_saves[kEquipment] = SaveState{file.unreadable, repairs > 0};
    m_equipmentFileRead = file.listed;
    if (file.unreadable) tell(kUnreadableNotice);
    if (repairs > 0)
        engine::logLine(std::string(kEquipmentFile) + ": " + std::to_string(repairs) +
                        " values outside what the game allows, brought into range");
}

void GameData::seedStartingEquipment() {
    const std::vector<ZhuangBeiType> starting = startingEquipment();
    const engine::JsonValue list = equipmentJson(starting, SavePositions({}, starting));
    const Config* config = Config::sharedConfig();
    int repairs = 0; // none: the starting set is in range
    for (size_t i = 0; i < list.size(); ++i)
        if (const ZhuangBeiType* entry = config->findZhuangBei(list[i]["type"].asInt()))
            zhuangbei.push_back(itemFromSave(list[i], *entry, repairs));
    giveIds();
    saveZhuangBei();
}

void GameData::saveDefault() { save(kRoster); }
