// Set-up, end test, speed button and leaving of the battle layer; the turns and the resolution
// of moves are in BattleLoop.cpp.
#include "battle/BattleScene.h"

#include "battle/AttackLook.h"
#include "battle/BattleGrid.h"
#include "battle/DropRoll.h"
#include "battle/Effect.h"
#include "battle/GameOver.h"
#include "core/Config.h"
#include "core/GameData.h"
#include "core/SaveOperation.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>

namespace {
constexpr int kTouchPriority = -127; // just after the menus, so the speed button still works
const char* const kSpeedKey = "battlespeed";

struct Speed {
    int interval;
    const char* image;
};
// Speed steps 1 to 3.
constexpr Speed kSpeeds[] = {{3, "menu1.png"}, {2, "menu2.png"}, {1, "menu3.png"}};
constexpr int kSpeedSteps = 3;
// Of a battle frame (1.5 to 2.5 ms of drawing), what making the hit pictures ready may take: the
// three seconds before the first action leave plenty of frames for them.
constexpr double kPreparingMilliseconds = 0.5;
constexpr float kHitsReadyAhead = 1.0f; // seconds before the first action

// One of the five backdrops, by a random draw.
std::string backdropOf(uint32_t draw) { return "warbg" + std::to_string(draw % 5) + ".png"; }

// v grown by the stage level: v + v × level / divisor, without overflow.
int scaledByLevel(int v, int level, int divisor) {
    // Both factors are widened before multiplying, so the product cannot wrap, and the division
    // truncates: 103 at level 3 with divisor 5 gives 103 + 309 / 5 = 164.
    int64_t r = int64_t(v) + int64_t(v) * level / divisor;
    return r > INT_MAX ? INT_MAX : r < INT_MIN ? INT_MIN : int(r);
}
} // namespace

BattleScene::BattleScene() = default;

bool BattleScene::init(const engine::JsonValue& stageRecord, int, int mapMode) {
    if (!Layer::init()) return false;
    m_mapMode = mapMode;
    m_enemyList.clear();
    m_teamList.clear();
    m_speedStep = keptSpeedStep();
    m_actionInterval = kSpeeds[m_speedStep - 1].interval;
    // The first action waits one interval of the chosen speed (3 s at the first step).
    m_actionTimer = float(m_actionInterval);
    m_heroTurn = 1;
    m_enemyTurn = 7;
    m_heroPhase = true;
    m_battleOver = false;
    m_victory = false;
    setTouchEnabled(true);

    const engine::Size win = engine::Director::instance().getWinSize();
    char name[32];
    auto background = engine::Sprite::create(backdropOf(engine::random32()));
    background->setPosition(win.width / 2, win.height / 2);
    background->setScaleX(win.width / 640);
    background->setScaleY(win.height / 960);
    addChild(background, 0);

    initRole();
    // A reward never takes anything away: a negative one in a bad stage file would make a balance negative.
    m_silver = std::max(0, stageRecord["coin"].asInt());
    m_experience = std::max(0, stageRecord["xp"].asInt());
    m_cardValue = stageRecord["card"].asInt();
    m_equipmentValue = stageRecord["sword"].asInt();
    initAttackData(stageRecord);

    std::snprintf(name, sizeof name, "warbg%u.mp3", unsigned(engine::random32() & 3));
    engine::AudioEngine::instance().playBackgroundMusic(name, true);

    const char* image = kSpeeds[m_speedStep - 1].image;
    // The first step shows the second picture while pressed, as it always has.
    auto speed = engine::MenuItemImage::create(image, m_speedStep == 1 ? "menu2.png" : image,
                                               [this](engine::Node* sender) { changeSpeed(sender); });
    speed->setTag(kSpeedButtonTag);
    auto menu = engine::Menu::createWithItems({speed});
    menu->setPosition(40, 30);
    addChild(menu, 1);

    scheduleUpdate();
    schedule([this](float dt) { BeginFight(dt); }, 0, "BeginFight");
    prepareHits();
    return true;
}

void BattleScene::initRole() {
    const float height = engine::Director::instance().getWinSize().height;
    for (const HeroType& card : GameData::shareGameData()->getTeam()) {
        engine::RefPtr<role> unit = engine::create<role>(card);
        // A card whose unit cannot be created is skipped, so the list holds no null entries and
        // may be shorter than the team.
        if (!unit) continue;
        unit->setPosition(BattleGrid::pointOf(card.pos, false, height));
        addChild(unit, 0);
        m_teamList.push_back(unit);
    }
}

void BattleScene::initAttackData(engine::JsonValue stageRecord) {
    const float height = engine::Director::instance().getWinSize().height;
    for (const auto& [position, record] : enemiesOf(stageRecord)) {
        engine::RefPtr<role> unit = engine::create<role>(record);
        if (!unit) continue;
        unit->setPositionNumber(position);
        addChild(unit, 0);
        unit->setPosition(BattleGrid::pointOf(position, true, height));
        m_enemyList.push_back(unit);
    }
}

std::vector<std::pair<int, HeroType>> BattleScene::enemiesOf(const engine::JsonValue& stageRecord) {
    std::vector<std::pair<int, HeroType>> placed;
    const int level = stageRecord["chalevel"].asInt();
    const Config* catalogue = Config::sharedConfig();
    const engine::JsonValue& slots = stageRecord["startData"];
    for (int k = 0; k < 6; ++k) {
        char key[16];
        std::snprintf(key, sizeof key, "chaPos%d", k + 1);
        const int named = slots[key].asInt(); // an enemy type plus 200
        if (named < INT_MIN + 200) continue;
        const EnemyType* found = catalogue->findEnemy(named - 200);
        if (!found) continue;
        const EnemyType& e = *found;
        HeroType record;
        record.type = named;
        record.picture = e.picture;
        record.name = e.name;
        record.hp = record.totalhp = scaledByLevel(e.hp, level, 5);
        record.ap = record.totalap = scaledByLevel(e.ap, level, 5);
        record.magicdefend = scaledByLevel(e.magicdefend, level, 10);
        record.defend = scaledByLevel(e.defend, level, 10);
        record.attackid = e.attackid;
        record.skillsid = e.skillsid;
        record.exlevel = 1;
        placed.emplace_back(BattleGrid::kFirstEnemy + k, record);
    }
    return placed;
}

std::vector<std::string> BattleScene::firstFramePictures(const engine::JsonValue& stages) {
    std::vector<std::string> names{backdropOf(engine::peekRandom32()), kSpeeds[keptSpeedStep() - 1].image};
    auto addUnit = [&names](const HeroType& record) {
        for (std::string& name : role::picturesOf(record))
            names.push_back(std::move(name));
    };
    for (const HeroType& card : GameData::shareGameData()->getTeam())
        addUnit(card);
    for (size_t k = 0; k < stages.size(); ++k)
        for (const auto& [position, record] : enemiesOf(stages[k]))
            addUnit(record);
    return names;
}

void BattleScene::prepareHits() {
    schedule(
        [this, queued = false](float) mutable {
            // From a second before the first action: a loaded sheet stays, and a battle left
            // sooner needs none.
            if (!queued) {
                if (m_actionTimer > kHitsReadyAhead) return;
                queued = true;
                queueHitPictures();
            }
            m_hitPictures.step(kPreparingMilliseconds);
            if (m_hitPictures.done()) unschedule("prepareHits");
        },
        0, "prepareHits");
}

void BattleScene::queueHitPictures() {
    std::set<int> effects;
    for (const RoleList* list : {&m_teamList, &m_enemyList})
        for (const auto& unit : *list)
            for (int id : {unit->getAttackId(), unit->getSkillId()})
                effects.insert(AttackLook::effectNumberOf(id));
    for (int number : effects)
        m_hitPictures.add([number] {
            engine::RefPtr<Effect> effect = Effect::create();
            effect->init(number);
            return effect->sheetTexture();
        });
    for (const std::string& name : role::numberPictures())
        m_hitPictures.addImage(name);
}

void BattleScene::prepareResult() {
    auto allDown = [](const RoleList& list) {
        return !list.empty() && std::all_of(list.begin(), list.end(), [](const engine::RefPtr<role>& unit) {
            return unit->getHp() < 1;
        });
    };
    // A side whose every unit is down leaves the field 1.5 s on, and the result shows: its
    // pictures are made ready over those frames, and held only from then, not through the battle.
    if (!m_resultQueued && (allDown(m_teamList) || allDown(m_enemyList))) {
        m_resultQueued = true;
        for (const std::string& name : GameOver::firstFramePictures(m_cardValue, m_equipmentValue))
            m_resultPictures.addImage(name);
    }
    if (!m_resultPictures.done()) m_resultPictures.step(kPreparingMilliseconds);
}

void BattleScene::update(float) {
    if (m_battleOver) return;
    prepareResult();
    if (!m_teamList.empty() && !m_enemyList.empty()) return;
    m_battleOver = true;
    showResult();
    engine::NotificationCenter::instance().addObserver(
        this, [this](std::optional<int>) { removeself(); }, "battle");
}

void BattleScene::showResult() {
    m_victory = !m_teamList.empty();
    // Won or lost, the battle's music ends with it: the screens behind it have none of their own.
    engine::AudioEngine::instance().stopBackgroundMusic();
    if (!m_victory) {
        addChild(engine::makeRef<GameOver>(false), 10);
        return;
    }
    // The drop, the silver and experience and the conquest in one commit; none of them when a
    // file they change could not be read at start.
    SaveOperation op({GameData::kSettings, GameData::kRoster, GameData::kEquipment});
    const bool paid = m_rewardsPaid && !op.refused();
    if (paid) DropRoll::roll(m_cardValue, m_equipmentValue);
    if (m_victoryHandler && !op.refused()) m_victoryHandler();
    auto result = engine::makeRef<GameOver>(true);
    if (paid) result->setData(m_experience, m_silver, m_cardValue, m_equipmentValue);
    addChild(result, 10);
    if (op.refused()) return;
    if (m_mapMode == 1) engine::NotificationCenter::instance().postNotification("countrysucess");
    if (m_mapMode == 2) engine::NotificationCenter::instance().postNotification("threesucess");
}

void BattleScene::changeSpeed(engine::Node* sender) {
    m_speedStep = m_speedStep % kSpeedSteps + 1;
    m_actionInterval = kSpeeds[m_speedStep - 1].interval;
    // Written when the battle is left (or with an earlier save, such as a victory's), not here:
    // a settings write with its fsync would hold up a frame of the battle.
    engine::SettingsStore::instance().setIntegerForKey(kSpeedKey, m_speedStep);
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(sender)) {
        item->setNormalImageFile(kSpeeds[m_speedStep - 1].image);
        item->setSelectedImageFile(kSpeeds[m_speedStep - 1].image);
    }
}

int BattleScene::keptSpeedStep() {
    const int step = engine::SettingsStore::instance().getIntegerForKey(kSpeedKey, 1);
    return step >= 1 && step <= kSpeedSteps ? step : 1;
}

void BattleScene::removeself() {
    saveSettingsStore();
    engine::NotificationCenter::instance().removeObserver(this, "battle");
    removeFromParent(true);
}

void BattleScene::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Claiming every touch, together with the swallow flag set at registration, keeps touches from
// reaching layers that are asked later.
bool BattleScene::onTouchBegan(engine::Touch*) { return true; }
