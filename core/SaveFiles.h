#pragma once

#include "core/HeroType.h"
#include "core/SavePositions.h"
#include "core/ZhuangBeiType.h"

#include "engine/base/JsonValue.h"

#include <functional>
#include <string>
#include <vector>

// The two save files in the writable directory and the records the game seeds them with.

inline constexpr const char* kRosterFile = "myhero.json";
inline constexpr const char* kEquipmentFile = "myzhuangbei.json";

/// Far above any career: a roster file holding more cards is damage, kept aside like a corrupt one.
inline constexpr size_t kMaxRosterCards = 100000;
/// The inventory stops at about 200 items; the file also carries records of types the catalogue
/// lacks, but never this many.
inline constexpr size_t kMaxEquipmentRecords = 10000;
/// Bytes a record may take in a save file, white space included, for the bound on the file's size.
inline constexpr size_t kMaxRecordBytes = 1024;

/// A slot as stored is its item's type × this + its level.
inline constexpr int kSlotCodeFactor = 1000;
/// The members of a card's record that name its slots: item type × 1000 + level, and item index.
inline constexpr const char* kSlotCodeKeys[kHeroSlots] = {"zhuang0", "zhuang1", "zhuang2",
                                                          "zhuang3", "zhuang4", "zhuang5"};
inline constexpr const char* kSlotIndexKeys[kHeroSlots] = {"index0", "index1", "index2",
                                                           "index3", "index4", "index5"};
/// Members of a card's record: six values and two for each slot.
inline constexpr size_t kRosterMembers = 6 + 2 * kHeroSlots;

/// A slot as stored: item type × 1000 + level (saturating when the numbers are out of range).
int slotCode(int type, int level);

/// The roster file's array, numbered by positions (of these cards and of the items they are
/// about); an empty list is null.
engine::JsonValue rosterJson(const std::vector<HeroType>& cards, const SavePositions& positions);
/// The same list as compact text, written straight from the cards (a long roster saves without
/// building the document first).
std::string rosterText(const std::vector<HeroType>& cards, const SavePositions& positions);
/// The equipment file's array of the owned items, numbered by positions; an empty list is null.
engine::JsonValue equipmentJson(const std::vector<ZhuangBeiType>& items, const SavePositions& positions);

/// A new player's two cards: types 3 and 108 at team positions 1 and 2, each wearing the six
/// placeholders 300 to 800 at level 0 (slot indexes -1).
std::vector<HeroType> startingRoster();
/// The opening story's gift: items 301, 401, 501, 601 and 701 at level 1, worn by nobody.
std::vector<ZhuangBeiType> startingEquipment();

/// Writes a save file whole and crash-safe; false (with one logged line) when it cannot.
bool writeSaveFile(const std::string& name, const engine::JsonValue& list);
/// The opening story's end: the starting equipment and roster in one commit.
bool writeStartingFiles();

/// What reading a save file found.
struct SaveFileContents {
    bool exists = false;
    bool unreadable = false; ///< there, but could not be read (or kept aside): never write over it
    bool listed = false;     ///< it held a JSON array (or null): the elements handed over are its list
};

/// True when either save file is in the writable directory (readable or not).
bool anySaveFileExists();

/// Reads a save file, handing its list over an element at a time (`count` first hears how many)
/// so that a long roster never stands whole in memory twice. One read whole that does not hold a
/// list is kept aside as name + ".bad" (".bad2", ".bad3"... when taken; one logged line), so that
/// no later save can overwrite the player's data: the elements handed over then count for nothing.
/// One that cannot be read stays where it is. A file of more than maxElements records (or larger
/// than they can take) is kept aside the same way, before any record is handed over.
SaveFileContents readSaveFile(const std::string& name, size_t maxElements,
                              const std::function<void(size_t)>& count,
                              const std::function<void(engine::JsonValue)>& element);
