#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

using namespace engine;

namespace {

/// The texts of the shown nodes of a dump's scene tree below the home page, in
/// drawing order; nodes under a hidden parent are left out.
void collectTexts(const JsonValue& node, bool belowHome, std::vector<std::string>& texts) {
    if (!node["visible"].asBool()) return;
    belowHome = belowHome || node["tag"].asInt() == kHomePageTag;
    if (belowHome && node["text"].isString()) texts.push_back(node["text"].asString());
    for (size_t i = 0; i < node["children"].size(); ++i)
        collectTexts(node["children"][i], belowHome, texts);
}

class HomeRoadTest : public ScriptRunTest {};

/// The headless program through the home page for a player who has seen the opening story.
TEST_F(HomeRoadTest, TheAllowanceAndAGiftShowOnTheHomePageAndTheBackKeyPressedTwiceEndsTheProgram) {
    ASSERT_EQ(runScript("home_road.txt"), 0);
    const std::string& dir = m_out;

    auto texts = [&](const std::string& name) {
        std::vector<std::string> found;
        collectTexts(dump(name)["scene"], false, found);
        return found;
    };
    // level, experience, silver, premium; then the notice of the first claim ever
    EXPECT_EQ(texts("start.json"), (std::vector<std::string>{"1", "1/330", "20000", "1000"}));
    EXPECT_EQ(texts("allowance.json"),
              (std::vector<std::string>{"1", "1/330", "20000", "1000", "银子:20000\n元宝:200"}))
        << "under the notice the balances wait";
    EXPECT_EQ(texts("clockback.json"),
              (std::vector<std::string>{"1", "1/330", "40000", "1200", "银子:0\n元宝:0"}));
    // the extra gift: 50000 silver and 500 premium on top
    EXPECT_EQ(texts("back.json"), (std::vector<std::string>{"1", "1/330", "90000", "1700", "+50000", "+500"}))
        << "the gift's balances counted up once its page closed, their gains floating beside them";

    const JsonValue settings = dump("settings.json");
    EXPECT_EQ(settings["money"].asInt(), 90000);
    EXPECT_EQ(settings["coin"].asInt(), 1700);
    EXPECT_TRUE(settings["support"].asBool());
    EXPECT_EQ(settings["hour"].asInt(), 12); // the claim set back kept the time of the first
    EXPECT_EQ(settings["minute"].asInt(), 0);
    EXPECT_TRUE(std::ifstream(dir + "myhero.json").good()); // the home page wrote the starting roster
    EXPECT_EQ(texts("warned.json").back(), "再按一次退出");
    EXPECT_FALSE(std::ifstream(dir + "after_back.json").good()); // the second press ended the program
}

} // namespace

#endif
