#pragma once

#ifdef CINNABAR_EXE

#include "scenes/PageTags.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <vector>

/// The nodes of a dump's scene tree, depth-first, that match and whose ancestors are all visible.
inline void collect(const engine::JsonValue& node,
                    const std::function<bool(const engine::JsonValue&)>& matches,
                    std::vector<const engine::JsonValue*>& found) {
    if (!node["visible"].asBool()) return;
    if (matches(node)) found.push_back(&node);
    for (size_t i = 0; i < node["children"].size(); ++i)
        collect(node["children"][i], matches, found);
}

/// The shown nodes of a class in a dump.
inline std::vector<const engine::JsonValue*> shown(const engine::JsonValue& dump,
                                                   const std::string& className) {
    std::vector<const engine::JsonValue*> found;
    collect(
        dump["scene"], [&](const engine::JsonValue& n) { return n["class"].asString() == className; }, found);
    return found;
}

/// The texts of the shown nodes of a dump, in drawing order.
inline std::vector<std::string> shownTexts(const engine::JsonValue& dump) {
    std::vector<const engine::JsonValue*> nodes;
    collect(
        dump["scene"], [](const engine::JsonValue& n) { return n["text"].isString(); }, nodes);
    std::vector<std::string> texts;
    for (const engine::JsonValue* node : nodes)
        texts.push_back((*node)["text"].asString());
    return texts;
}

/// Whether a shown node of the dump shows the text.
inline bool showsText(const engine::JsonValue& dump, const std::string& text) {
    const std::vector<std::string> texts = shownTexts(dump);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

/// The name of a hero type in the shipped catalogue (the save file keeps only the type).
inline std::string heroName(int type) {
    auto catalogue = engine::JsonValue::parse(
        engine::FileUtils::instance().getStringFromFile(testpaths::resDir() + "hero.json"));
    if (!catalogue) return "no catalogue";
    const engine::JsonValue& heroes = (*catalogue)["data"];
    for (size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i]["type"].asInt() == type) return heroes[i]["name"].asString();
    return "no hero";
}

/// Whether the main scene's bottom menu is shown.
inline bool bottomMenuShown(const engine::JsonValue& dump) {
    const engine::JsonValue& children = dump["scene"]["children"];
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["tag"].asInt() == kBottomMenuTag) return children[i]["visible"].asBool();
    return false;
}

/// Runs a script of tests/game/scripts in the headless program on the built resources with a
/// fixed seed, for a player who has seen the opening story; the script's dumps and pictures, and
/// the player's files, land in a fresh directory.
class ScriptRunTest : public ::testing::Test {
protected:
    int runScript(const std::string& script, int seed = 7) {
        // The directory is both the working and the writable directory, so that the script's
        // relative file names land in it whichever of the two the host resolves them against.
        std::ofstream(m_out + "settings.json") << m_settings;
        const std::string command = "cd " + m_out + " && " + CINNABAR_EXE + " --headless --seed " +
                                    std::to_string(seed) + " --res " + testpaths::resDir() + " --data " +
                                    m_out + " --script " + testpaths::sourceDir() + "tests/game/scripts/" +
                                    script + " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// A JSON file the run wrote (a dump or a save file).
    engine::JsonValue dump(const std::string& name) const {
        auto parsed = engine::JsonValue::parse(engine::FileUtils::instance().getStringFromFile(m_out + name));
        EXPECT_TRUE(parsed) << name;
        return parsed ? *parsed : engine::JsonValue();
    }

    std::string m_out = testpaths::freshTempDir();
    /// The settings the run starts with.
    std::string m_settings = R"({"first": true})";
};

#endif
