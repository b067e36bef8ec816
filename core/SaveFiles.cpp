/*
 * Turns cards and equipment into the JSON of the two save files and reads such files back record
 * by record. Links between cards and items are written as numbers taken from SavePositions, which
 * must therefore be built from the same lists that are being written. Files are written through a
 * FileCommit, whose result goes back to the caller. Reading hands the records to callbacks and
 * moves a damaged file aside, so that a later save does not replace it.
 */
#include "core/SaveFiles.h"

#include "core/IntMath.h"

#include "engine/base/FileCommit.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <cerrno>
#include <charconv>
#include <sys/stat.h>

namespace {

std::string savePath(const std::string& name) {
    return engine::FileUtils::instance().getWritablePath() + name;
}

} // namespace

// Computed in 64 bits, so a huge type saturates instead of overflowing. A level of kSlotCodeFactor
// or more would carry into the type part.
int slotCode(int type, int level) { return clampToInt(int64_t(type) * kSlotCodeFactor + level); }

namespace {

/// Room a card takes in the roster file, about.
constexpr size_t kCardTextBytes = 256;

/// Every member of the record of the card at place, in file order: member(name, value).
template <class Member>
void cardMembers(const HeroType& c, int place, const SavePositions& positions, Member&& member) {
    // Both rosterJson and rosterText take their members from here, so a change reaches both forms.
    // The card's id is left out because it holds only while the game runs.
    member("type", c.type);
    member("level", c.level);
    member("exlevel", c.exlevel);
    member("xp", c.xp);
    member("pos", c.pos);
    member("index", place);
    for (int i = 0; i < kHeroSlots; ++i) {
        member(kSlotCodeKeys[i], slotCode(c.zhuang[i].type, c.zhuang[i].level));
        member(kSlotIndexKeys[i], positions.slotNumber(c.zhuang[i]));
    }
}

} // namespace

engine::JsonValue rosterJson(const std::vector<HeroType>& cards, const SavePositions& positions) {
    engine::JsonValue list;
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::JsonValue card = engine::JsonValue::object(kRosterMembers);
        cardMembers(cards[i], int(i), positions,
                    [&card](const char* name, int value) { card.set(name, value); });
        list.append(std::move(card));
    }
    return list;
}

std::string rosterText(const std::vector<HeroType>& cards, const SavePositions& positions) {
    // Without this the loop would add nothing and leave a lone closing bracket, which is not JSON.
    if (cards.empty()) return "null";
    std::string text;
    text.reserve(cards.size() * kCardTextBytes);
    // The bracket goes before the first card and a comma before each later one, so no comma
    // trails.
    char opening = '[';
    for (size_t i = 0; i < cards.size(); ++i) {
        text += opening;
        opening = ',';
        char before = '{';
        cardMembers(cards[i], int(i), positions, [&](const char* name, int value) {
            text += before;
            before = ',';
            // Names go in unescaped, so they must hold no quote or backslash.
            text += '"';
            text += name;
            text += "\":";
            // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
            char digits[16];
            text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        });
        text += '}';
    }
    text += ']';
    return text;
}

engine::JsonValue equipmentJson(const std::vector<ZhuangBeiType>& items, const SavePositions& positions) {
    engine::JsonValue list;
    for (size_t i = 0; i < items.size(); ++i) {
        const ZhuangBeiType& z = items[i];
        engine::JsonValue item = engine::JsonValue::object();
        item.set("type", z.type);
        item.set("level", z.level);
        item.set("exlevel", z.exlevel);
        item.set("index", int(i));
        // The wearers are looked up by place, so users() must run parallel to items.
        item.set("user", positions.users()[i]);
        list.append(std::move(item));
    }
    return list;
}

std::vector<HeroType> startingRoster() {
    std::vector<HeroType> cards(2);
    const int types[2] = {3, 108};
    for (int n = 0; n < 2; ++n) {
        HeroType& c = cards[n];
        c.type = types[n];
        c.level = 1;
        // Positions start at 1, since 0 means not in the team: card 3 gets 1 and card 108 gets 2.
        c.pos = n + 1;
        for (int i = 0; i < kHeroSlots; ++i)
            c.zhuang[i].type = (i + 3) * 100;
    }
    return cards;
}

std::vector<ZhuangBeiType> startingEquipment() {
    std::vector<ZhuangBeiType> items(5);
    for (int i = 0; i < 5; ++i) {
        // Gives 301, 401, 501, 601 and 701, one item for each of slots 0 to 4; slot 5 takes
        // category 8 and gets none.
        items[i].type = (i + 3) * 100 + 1;
        items[i].level = 1;
    }
    return items;
}

bool writeSaveFile(const std::string& name, const engine::JsonValue& list) {
    engine::FileCommit commit(engine::FileUtils::instance().getWritablePath());
    commit.write(name, list.toCompactString());
    return commit.commit();
}

bool writeStartingFiles() {
    const std::vector<HeroType> cards = startingRoster();
    const std::vector<ZhuangBeiType> items = startingEquipment();
    const SavePositions positions(cards, items);
    // The slot numbers in one file and the user numbers in the other fit only as a pair, so both
    // go into one commit.
    engine::FileCommit commit(engine::FileUtils::instance().getWritablePath());
    commit.write(kEquipmentFile, equipmentJson(items, positions).toCompactString());
    commit.write(kRosterFile, rosterJson(cards, positions).toCompactString());
    return commit.commit();
}

bool anySaveFileExists() {
    struct stat info {};
    // Only ENOENT counts as absent. A file that cannot be examined, for example for lack of
    // permission, is reported as existing.
    for (const char* name : {kRosterFile, kEquipmentFile})
        if (::stat(savePath(name).c_str(), &info) == 0 || errno != ENOENT) return true;
    return false;
}

SaveFileContents readSaveFile(const std::string& name, size_t maxElements,
                              const std::function<void(size_t)>& count,
                              const std::function<void(engine::JsonValue)>& element) {
    const std::string path = savePath(name);
    auto& files = engine::FileUtils::instance();
    const engine::FileRead file = files.readSavedFile(path, maxElements * kMaxRecordBytes);
    SaveFileContents contents;
    contents.exists = file.status != engine::FileRead::Status::Missing;
    // A failed read says nothing about the contents, so the file stays where it is and unreadable
    // tells the caller not to write over it.
    if (file.status == engine::FileRead::Status::Failed) {
        contents.unreadable = true;
        engine::logLine(name + " cannot be read; it is left as it is and not written over");
        return contents;
    }
    if (!contents.exists) return contents;
    std::string damage = "is unreadable";
    if (file.status == engine::FileRead::Status::TooLarge) {
        damage = "is larger than a save file can be";
    } else {
        bool tooMany = false;
        contents.listed = engine::JsonValue::parseElements(
            file.bytes,
            [&](size_t n) {
                // Exactly maxElements records are still accepted. Above that neither callback is
                // passed anything, and listed is cleared below even if the text parsed well.
                tooMany = n > maxElements;
                if (!tooMany) count(n);
            },
            [&](engine::JsonValue v) {
                if (!tooMany) element(std::move(v));
            });
        if (tooMany) {
            contents.listed = false;
            damage = "holds more than " + std::to_string(maxElements) + " records";
        }
        if (contents.listed) return contents;
    }
    // Reached when the file is too large, does not parse as a list or holds too many records. Once
    // it is moved aside, unreadable stays false, so a new file may take its name, while exists
    // stays true.
    const std::string kept = files.keepAside(path);
    if (!kept.empty()) {
        engine::logLine(name + " " + damage + "; kept as " + kept.substr(kept.rfind('/') + 1));
    } else {
        contents.unreadable = true; // still in place: a save would replace it
        engine::logLine(name + " " + damage + " and could not be kept aside");
    }
    return contents;
}
