#ifdef CINNABAR_EXE

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

using namespace engine;

namespace {

/// The texts of the shown nodes of a dump's scene tree below the home page (tag 101), in
/// drawing order; nodes under a hidden parent are left out.
void collectTexts(const JsonValue& node, bool belowHome, std::vector<std::string>& texts) {
    if (!node["visible"].asBool()) return;
    belowHome = belowHome || node["tag"].asInt() == 101;
    if (belowHome && node["text"].isString()) texts.push_back(node["text"].asString());
    for (size_t i = 0; i < node["children"].size(); ++i)
        collectTexts(node["children"][i], belowHome, texts);
}

/// The headless program through the home page for a player who has seen the opening story.
TEST(HomeRoadTest, TheAllowanceAndAGiftShowOnTheHomePageAndTheBackKeyEndsTheProgram) {
    const std::string dir = testpaths::freshTempDir();
    std::ofstream(dir + "settings.json") << R"({"first": true})";
    const std::string command = "cd " + dir + " && " + CINNABAR_EXE + " --headless --seed 7 --res " +
                                testpaths::resDir() + " --data " + dir + " --script " +
                                testpaths::sourceDir() + "tests/game/scripts/home_road.txt >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    auto texts = [&](const std::string& name) {
        auto dump = JsonValue::parse(FileUtils::instance().getStringFromFile(dir + name));
        std::vector<std::string> found;
        if (dump) collectTexts((*dump)["scene"], false, found);
        return found;
    };
    // level, experience, silver, premium; then the notice of the first claim ever
    EXPECT_EQ(texts("start.json"), (std::vector<std::string>{"1", "1/330", "20000", "1000"}));
    EXPECT_EQ(texts("allowance.json"),
              (std::vector<std::string>{"1", "1/330", "40000", "1200", "银子:20000\n元宝:200"}));
    // the extra gift: 50000 silver and 500 premium on top
    EXPECT_EQ(texts("back.json"), (std::vector<std::string>{"1", "1/330", "90000", "1700"}));

    auto settings = JsonValue::parse(FileUtils::instance().getStringFromFile(dir + "settings.json"));
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["money"].asInt(), 90000);
    EXPECT_EQ((*settings)["coin"].asInt(), 1700);
    EXPECT_TRUE((*settings)["support"].asBool());
    EXPECT_TRUE(std::ifstream(dir + "myhero.json").good());      // the home page wrote the starting roster
    EXPECT_FALSE(std::ifstream(dir + "after_back.json").good()); // the back key ended the program
}

} // namespace

#endif
