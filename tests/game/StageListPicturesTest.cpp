#include "GameFixture.h"

#include "battle/BattleScene.h"
#include "campaign/BattleStart.h"
#include "campaign/FightLayer.h"
#include "campaign/StageRecords.h"

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

class StageListPicturesTest : public GameFixture {};

// While the stage list shows, it makes ready what its battles draw first, so a battle's first
// frame neither waits for a decode nor uploads: every picture of that frame is one the list
// prepared, decoded and held however the cache trims (the backdrop too: the one the next random
// number draws).
TEST_F(StageListPicturesTest, EveryPictureOfABattlesFirstFrameWasMadeReadyByItsList) {
    constexpr int kCity = 4;
    const engine::JsonValue stages = readStageRecords("map_" + std::to_string(kCity) + ".json");
    ASSERT_GE(stages.size(), 6u);
    ASSERT_FALSE(GameData::shareGameData()->getTeam().empty());
    for (size_t stage : {size_t(0), size_t(5)}) {
        SCOPED_TRACE(stage);
        auto scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        auto list = engine::create<FightLayer>(kCity);
        scene->addChild(list);
        // From the list's second frame on: its first decodes and draws only the list's own.
        stepFrames(1);
        EXPECT_TRUE(list->battlePictures().textures().empty());
        // Frames here take no time; the decoding threads are given it.
        stepFrames(1);
        for (int frame = 0; frame < 2000 && !list->battlePictures().done(); ++frame) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(list->battlePictures().done());
        engine::TextureCache::instance().setByteLimit(0);
        engine::TextureCache::instance().addImage("zhanyi.png"); // a load trims what nobody holds

        BattleScene* battle = startBattle(stages[stage], 0);
        ASSERT_NE(battle, nullptr);
        std::set<const engine::Texture*> prepared;
        for (const auto& texture : list->battlePictures().textures()) {
            EXPECT_TRUE(texture->isDecoded()) << texture->name();
            prepared.insert(texture.get());
        }
        engine::DrawList drawn;
        battle->visit(drawn, engine::AffineTransform{}, 255);
        size_t pictures = 0;
        for (const engine::DrawCommand& command : drawn.commands()) {
            // Label texts are rendered, not read from a file.
            if (!command.texture || !engine::TextureCache::instance().holds(command.texture->name()))
                continue;
            ++pictures;
            EXPECT_TRUE(prepared.count(command.texture)) << command.texture->name();
        }
        // The backdrop, the speed button, and each unit's picture, frame, bar and its mask.
        const size_t units = battle->getTeamList().size() + battle->getEnemyList().size();
        EXPECT_EQ(pictures, 2 + 4 * units);
        battle->removeFromParent(true);
        engine::TextureCache::instance().setByteLimit(engine::TextureCache::kDefaultByteLimit);
    }
}
