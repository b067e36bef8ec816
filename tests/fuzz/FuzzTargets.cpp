/*
 * Hands each fuzz input to one reader of outside data, either as bytes in memory or as a file put
 * in the scratch directory for the engine to load. prepare has to run first, because it sets the
 * writable path that asFile writes to. Input that a reader refuses is an ordinary outcome; a
 * target fails by crashing, and json also by aborting on a broken round trip. One process runs
 * many inputs against the same singletons, so several targets clear caches or files around the
 * call.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "core/Config.h"
#include "core/GameData.h"
#include "core/SaveFiles.h"
#include "hosts/desktop/AutomationScript.h"

#include "engine/base/FileCommit.h"
#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/base/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/ui/LayoutReader.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz {

namespace {

// The length is passed along because the input has no terminating zero and may itself hold zero
// bytes, which stay in the string.
std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The input as a file of the scratch directory; its full path.
std::string asFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = engine::FileUtils::instance().getWritablePath() + name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a reader opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

/// Loads the player from the scratch directory as a start would, then saves everything back.
void loadAndSavePlayer() {
    // The player outlives an input; without the reset the file just written would go unread.
    GameData::resetForTests();
    GameData* player = GameData::shareGameData();
    player->updateHeros();
    player->saveHero();
    player->saveZhuangBei();
    for (const char* name : {kRosterFile, kEquipmentFile})
        for (const char* kept : {".bad", ".bad2"})
            std::remove((engine::FileUtils::instance().getWritablePath() + name + kept).c_str());
}

} // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"json", json},       {"spritesheet", spriteSheet},     {"layout", layout},
        {"roster", roster},   {"equipment", equipment},         {"settings", settings},
        {"journal", journal}, {"automation", automationScript}, {"png", png},
    };
    return all;
}

void prepare(const std::string& resourceDir, const std::string& scratchDir) {
    engine::installHeadlessPlatform();
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({resourceDir});
    files.setWritablePath(scratchDir);
    // Comes after setWritablePath, the directory where the settings target later puts its
    // settings.json.
    engine::SettingsStore::instance().reload();
    Config::sharedConfig();
}

void json(const uint8_t* data, size_t size) {
    std::optional<engine::JsonValue> doc = engine::JsonValue::parse(text(data, size));
    if (!doc) return;
    // What is written reads back as the same document.
    const std::string written = doc->toCompactString();
    std::optional<engine::JsonValue> again = engine::JsonValue::parse(written);
    // Compares with the first output and not with the input, whose spacing may differ from the
    // compact form.
    if (!again || again->toCompactString() != written) std::abort();
    for (const std::string& key : doc->memberNames())
        (void)(*doc)[key].asInt();
}

void spriteSheet(const uint8_t* data, size_t size) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    // Frames of an earlier input could otherwise still answer the lookup below.
    cache.removeAll();
    cache.addSpriteFramesWithFile(asFile("fuzz.plist", data, size));
    cache.spriteFrameByName("1300.png");
    cache.removeAll();
    engine::TextureCache::instance().removeAll();
}

void layout(const uint8_t* data, size_t size) {
    engine::ui::LayoutReader::widgetFromJsonFile(asFile("fuzz.json", data, size));
}

void roster(const uint8_t* data, size_t size) {
    asFile(kRosterFile, data, size);
    // Saving after an earlier input may have left this file; with it gone, the load depends on the
    // present input alone.
    std::remove((engine::FileUtils::instance().getWritablePath() + kEquipmentFile).c_str());
    loadAndSavePlayer();
}

void equipment(const uint8_t* data, size_t size) {
    asFile(kEquipmentFile, data, size);
    std::remove((engine::FileUtils::instance().getWritablePath() + kRosterFile).c_str());
    loadAndSavePlayer();
}

void settings(const uint8_t* data, size_t size) {
    asFile("settings.json", data, size);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.reload();
    // A missing key gives 20000 / 2 = 10000; halving cannot overflow, whatever integer the file
    // held.
    store.setIntegerForKey("money", store.getIntegerForKey("money", 20000) / 2);
    store.getBoolForKey("first");
    store.flush();
    std::remove((engine::FileUtils::instance().getWritablePath() + "settings.json.bad").c_str());
}

void journal(const uint8_t* data, size_t size) {
    // A temporary file that a journal may name, so that finishing a commit is reached too.
    static const uint8_t kNewContents[] = {'n', 'e', 'w'};
    const std::string temporary = asFile("a.json.tmp.AAAAAA", kNewContents, sizeof kNewContents);
    const std::string journalPath = asFile(engine::FileCommit::kJournalName, data, size);
    engine::FileCommit::recover(engine::FileUtils::instance().getWritablePath());
    // How far the recovery got decides which of the three still exist; removing an absent one does
    // no harm, and the next input starts without leftovers.
    for (const std::string& path :
         {temporary, journalPath, engine::FileUtils::instance().getWritablePath() + "a.json"})
        std::remove(path.c_str());
}

void automationScript(const uint8_t* data, size_t size) {
    std::string error;
    AutomationScript::parse(text(data, size), "fuzz.txt", error);
}

void png(const uint8_t* data, size_t size) {
    // The decode the texture cache runs on its threads: it also frees what SDL keeps for the
    // thread (the error text of a refused file).
    engine::SdlImageDecoder decoder;
    decoder.concurrentDecode()(std::vector<uint8_t>(data, data + size));
}

} // namespace fuzz
