#include "tests/game/GameFixture.h"

#include "headless/HeadlessBattle.h"

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

#include <filesystem>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class HeadlessBattleTest : public GameFixture {
protected:
    void TearDown() override {
        Platform::instance().setImageDecoder(nullptr);
        GameFixture::TearDown();
    }
};

} // namespace

// Battle after battle shows the same pictures: a headless run reads each file once, so a second
// round of battles over stages of several cities (more pictures than a bounded cache keeps)
// misses none of the first round's pictures with the files gone, and plays the same.
TEST_F(HeadlessBattleTest, ASecondRoundOfBattlesReadsNoPictureFileAgain) {
    const fs::path res = fs::path(testpaths::freshTempDir()) / "res";
    fs::copy(testpaths::resDir(), res, fs::copy_options::recursive);
    HeadlessBattle runner(res.string());
    std::vector<JsonValue> stages;
    for (const char* file : {"map_0.json", "map_5.json", "map_10.json", "map_15.json", "map_20.json"}) {
        const auto json = JsonValue::parse(FileUtils::instance().getStringFromFile((res / file).string()));
        ASSERT_TRUE(json) << file;
        stages.push_back((*json)["data"][0]);
    }
    auto round = [&] {
        std::vector<long> frames;
        for (const JsonValue& stage : stages)
            frames.push_back(runner.run(stage, 1, 120).frames);
        return frames;
    };

    const std::vector<long> first = round();
    ASSERT_TRUE(missingResources().empty());
    for (const auto& entry : fs::recursive_directory_iterator(res))
        if (entry.path().extension() == ".png") fs::remove(entry.path());

    EXPECT_EQ(round(), first);
    EXPECT_EQ(missingResources(), std::vector<std::string>{}) << "pictures read again";
}
