/*
 * Shows a scrollable map of cities in three modes and leads a tap on a city to its stage list or
 * straight into a battle. Each mode loads its layout anew and then dresses the cities, so flags,
 * locks, names and tap handlers last only as long as that map. Stage mode opens a FightLayer; the
 * two conquest modes keep the tapped city in m_selectedCity, and a notification later records it
 * as taken and plants its flag. Cities are looked up by tag, index plus one, but stage mode retags
 * them with the plain index.
 */
#include "campaign/GameMapLayer.h"

#include "campaign/BattleStart.h"
#include "campaign/FightLayer.h"
#include "campaign/StageProgress.h"
#include "campaign/StageRecords.h"
#include "core/CityNames.h"
#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/SaveOperation.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "rules/Conquest.h"
#include "ui/FadingNotice.h"
#include "ui/Pointer.h"
#include "ui/WidgetRelease.h"

#include <string>

namespace {
constexpr int kTouchPriority = 0;
constexpr float kMapPanelWidth = 640;
constexpr float kMapPanelY = 100;
constexpr float kMapPanelAboveCentre = 180;
constexpr float kMapSize = 1024;
constexpr float kModeButtonsAboveCentre = 310;
constexpr float kTitleFontSize = 32;
constexpr float kCityLabelFontSize = 24;
constexpr float kCityLabelY = -40;
constexpr const char* kFlagImage = "qi4.png";
constexpr const char* kLockImage = "lock.png";
// A locked city's plate and title are greyed, with its seal at the plate's upper right corner.
constexpr engine::Color3B kLockedTint{178, 170, 160};
constexpr engine::Color3B kLockedTitle{84, 64, 54};
constexpr float kLockInset = 12;
constexpr float kPointerAbovePlate = 4;

// City decorations are placed from the city's anchor, its centre, so a flag sits on the fort and
// the name plate under it, whatever the city widget's size.
void addToCity(engine::ui::Widget* city, const engine::RefPtr<engine::Node>& child,
               engine::Vec2 offset = {}) {
    child->setPosition(city->getAnchorPointInPoints() + offset);
    city->addChild(child);
}

struct ModeButton {
    int tag;
    const char* title;
};
constexpr ModeButton kModeButtons[] = {{GameMapLayer::kStageModeTag, "闯荡江湖"},
                                       {GameMapLayer::kCountryModeTag, "占山为王"},
                                       {GameMapLayer::kThreeCountryModeTag, "天下太平"}};
} // namespace

std::vector<std::string> GameMapLayer::firstPictures() {
    // The pointer shows over the next city to conquer.
    return {"worldmap.png", "button1.png", "city1.png", "lock.png", "pointer.png"};
}

bool GameMapLayer::init() {
    if (!Layer::init()) return false;
    m_widgetLayer = engine::ui::WidgetLayer::create();
    addChild(m_widgetLayer);

    const engine::Size win = engine::Director::instance().getWinSize();
    for (size_t i = 0; i < std::size(kModeButtons); ++i) {
        auto button = engine::ui::Button::create("button1.png", "button2.png");
        button->setTitleFontSize(kTitleFontSize);
        button->setTouchEnabled(true);
        button->setTag(kModeButtons[i].tag);
        button->setTitleText(kModeButtons[i].title);
        onRelease(button.get(), [this](engine::ui::Widget* w) { menuCallback(w); });
        const float w = button->getSize().width;
        // Each pass works out all three places from its own button's width and uses one: for a
        // width of 200 they are 100, 305 and 500.
        const float x[] = {w / 2, w + 105, 2 * w + 100};
        button->setPosition(x[i], win.height / 2 + kModeButtonsAboveCentre);
        m_widgetLayer->addWidget(button);
    }

    setTouchEnabled(true);

    m_mapPanel = engine::ui::ScrollView::create();
    m_mapPanel->setDirection(engine::ui::ScrollView::Direction::Both);
    m_mapPanel->setTouchEnabled(true);
    m_mapPanel->setBounceEnabled(false);
    m_mapPanel->setBackGroundImageScale9Enabled(true);
    // In a window 960 high the panel is 480 + 180 = 660 high, so the 1024-square map is larger
    // than the panel both ways and scrolls along both axes.
    m_mapPanel->setSize(engine::Size(kMapPanelWidth, win.height / 2 + kMapPanelAboveCentre));
    m_mapPanel->setPosition(0, kMapPanelY);
    m_mapPanel->setInnerContainerSize(engine::Size(kMapSize, kMapSize));
    m_widgetLayer->addWidget(m_mapPanel);

    // The stage map is the one shown first. The panel has to exist by now, as showLayout puts the
    // map into it.
    leftButtonclick();

    m_countryRecords = readStageRecords("country.json");
    m_threeCountryRecords = readStageRecords("threecountry.json");

    auto& notifications = engine::NotificationCenter::instance();
    // Both callbacks hold a plain pointer to this layer, so onExit must remove them under the same
    // two names.
    notifications.addObserver(
        this, [this](std::optional<int> o) { fightcoutry(o); }, "countrysucess");
    notifications.addObserver(
        this, [this](std::optional<int> o) { fightThreecoutry(o); }, "threesucess");
    // The stage list's ground, rows, stamp of the stages won and close button.
    m_picturesAhead.startAfterFirstFrame(*this, {FightLayer::kGround, "cellbg.png", "won.png", "close1.png"});
    return true;
}

void GameMapLayer::menuCallback(engine::ui::Widget* sender) {
    const int tag = sender->getTag();
    if (tag == kStageModeTag) {
        leftButtonclick();
    } else if (tag == kCountryModeTag) {
        // Unlike the third mode, this one opens without a condition.
        rightButtonclick();
    } else if (Conquest::threeCountryOpen()) {
        // The third button is reached by elimination, not by its tag, so a further mode button
        // would need its own branch before this one.
        threeButtonclick();
    } else {
        showRefusal(this, "请通关占山为王");
    }
}

void GameMapLayer::showLayout(const char* layoutFile) {
    // The old map takes its flags, locks and labels with it, so callers must dress the new one
    // from the start.
    if (m_mapRoot) m_mapPanel->removeChild(m_mapRoot.get(), true);
    // A missing or unreadable layout is reported by the reader; the map then shows no city.
    m_mapRoot = engine::ui::LayoutReader::widgetFromJsonFile(layoutFile);
    // Without a map root cityWidget returns null for every index, and the callers' loops then pass
    // over all cities.
    if (!m_mapRoot) return;
    m_mapRoot->setTag(kMapRootTag);
    m_mapPanel->addChild(m_mapRoot);

    std::string missing;
    // The log names the tags as the layout has them, so city index 0 is reported as 1.
    for (int i = 0; i < kCityCount; ++i)
        if (!cityWidget(i)) missing += " " + std::to_string(i + 1);
    if (!missing.empty())
        engine::logLine(std::string("world map: layout ") + layoutFile + " has no city widget with tag" +
                        missing);
}

// City index 4 is looked up as tag 5. This holds for a freshly loaded layout; once leftButtonclick
// has retagged the cities, the lookup fits again only after the next showLayout.
engine::ui::Widget* GameMapLayer::cityWidget(int cityIndex) const {
    return m_mapRoot ? engine::ui::seekWidgetByTag(m_mapRoot.get(), cityIndex + 1) : nullptr;
}

void GameMapLayer::leftButtonclick() {
    showLayout("mapLayer_1.json");
    const int level = GameData::shareGameData()->level;
    const std::optional<int> next = StageProgress::nextCity(level);
    // The loop must run upwards. When city 3 is looked up by tag 4, cities 0 to 2 already carry
    // tags 0 to 2; running downwards, city 4 would have taken tag 4 by then and two widgets would
    // match.
    for (int i = 0; i < kCityCount; ++i) {
        engine::ui::Widget* city = cityWidget(i);
        if (!city) continue;
        city->setTouchEnabled(true);
        if (auto* button = dynamic_cast<engine::ui::Button*>(city)) {
            button->setTitleFontSize(kTitleFontSize);
            button->setTitleColor(engine::kRed);
            button->setTitleText(kStageCityNames[i]);
        }
        // The tap handler reads the city index straight from the tag; the cities still to come
        // carry higher tags, so the lookups that follow are not confused.
        city->setTag(i);
        onRelease(city, [this](engine::ui::Widget* w) { buttonTouchEvent(w); });
        // Comes after the red title is set, because showLocked recolours it. A locked city still
        // takes taps, which buttonTouchEvent answers with the level it needs.
        if (level < Conquest::requiredLevel(i)) showLocked(*city);
        // An empty next equals no index, so the map then has no pointer.
        if (next == i) {
            const engine::Size size = city->getSize();
            addPointer(*city, {size.width / 2, size.height + kPointerAbovePlate}, 1);
        }
    }
}

void GameMapLayer::showLocked(engine::ui::Widget& city) {
    city.setColor(kLockedTint);
    if (auto* button = dynamic_cast<engine::ui::Button*>(&city)) button->setTitleColor(kLockedTitle);
    auto seal = engine::Sprite::create(kLockImage);
    const engine::Size size = city.getSize();
    // On a city 100 wide and 80 high the seal is placed at (88, 68).
    seal->setPosition(size.width - kLockInset, size.height - kLockInset);
    city.addChild(seal, 1, kLockTag);
}

void GameMapLayer::rightButtonclick() {
    showLayout("mapLayer_2.json");
    // Both conquest modes use the same layout and differ in the conquest key, the city names and
    // the tap handler passed here.
    dressConquerableCities(Conquest::kCountryKey, kCountryCityNames, &GameMapLayer::rightButtonEvent);
    Conquest::noteCountryConquests();
}

void GameMapLayer::threeButtonclick() {
    showLayout("mapLayer_2.json");
    dressConquerableCities(Conquest::kThreeCountryKey, kStageCityNames, &GameMapLayer::threeButtonEvent);
}

// Leaves the tags at index plus one: the conquest tap handlers subtract that one again, and
// addFlag needs it to find the city after a victory.
void GameMapLayer::dressConquerableCities(const char* conquestKey, const CityNameList& names,
                                          CityHandler onTap) {
    for (int i = 0; i < kCityCount; ++i) {
        engine::ui::Widget* city = cityWidget(i);
        if (!city) continue;
        city->setTouchEnabled(true);
        if (Conquest::conquered(conquestKey, i)) addFlag(i);
        // The plate is added before the label at the same offset, so the name is drawn over it.
        addToCity(city, engine::ui::ImageView::create("tilebg12.png"), {0, kCityLabelY});
        auto label = engine::ui::Text::create(names[i], "", kCityLabelFontSize);
        label->setColor(engine::kBlack);
        addToCity(city, label, {0, kCityLabelY});
        onRelease(city, [this, onTap](engine::ui::Widget* w) { (this->*onTap)(w); });
    }
}

void GameMapLayer::buttonTouchEvent(engine::ui::Widget* sender) {
    // No subtraction here, as stage mode has set the tag to the plain index.
    const int city = sender->getTag();
    const int level = Conquest::requiredLevel(city);
    // The level is compared at the tap and not read from the lock seal, so a level gained since
    // the map was drawn already counts.
    if (GameData::shareGameData()->level < level) {
        showRefusal(this, formatted("%d级开放", level), engine::kWhite);
        return;
    }
    addChild(engine::create<FightLayer>(city));
}

void GameMapLayer::rightButtonEvent(engine::ui::Widget* sender) {
    // Tag 1 is city index 0. The index is stored before the battle starts because the victory
    // notification does not tell which city was fought for.
    m_selectedCity = sender->getTag() - 1;
    if (Conquest::conquered(Conquest::kCountryKey, m_selectedCity))
        showRefusal(this, "这座城市你已经攻占");
    else
        startConquestBattle(m_countryRecords, 1);
    saveSettingsStore();
}

void GameMapLayer::threeButtonEvent(engine::ui::Widget* sender) {
    m_selectedCity = sender->getTag() - 1;
    if (Conquest::conquered(Conquest::kThreeCountryKey, m_selectedCity)) {
        showRefusal(this, "这座城市你已经攻占");
        return;
    }
    // Reached only for a city not yet taken; a refusal in this mode returns without saving.
    saveSettingsStore();
    startConquestBattle(m_threeCountryRecords, 2);
}

// Picks the record by m_selectedCity, so a tap handler must have set it first.
void GameMapLayer::startConquestBattle(const engine::JsonValue& records, int mapMode) {
    // A city beyond the records fights an empty record: every member reads as 0 or empty.
    startBattle(records[m_selectedCity], mapMode);
}

// The notification's value is ignored: the city taken is the one stored at the tap, so
// m_selectedCity must not change while the battle runs.
void GameMapLayer::fightcoutry(std::optional<int>) {
    GameData::shareGameData()->setCountryLevel(m_selectedCity);
    // The map is not rebuilt after a battle, so the flag is added to the city already on show;
    // later loads get it from Conquest::conquered.
    addFlag(m_selectedCity);
}

void GameMapLayer::fightThreecoutry(std::optional<int>) {
    GameData::shareGameData()->setThreeLevel(m_selectedCity);
    // Finds the city by index plus one, which works because the conquest map keeps its layout
    // tags.
    addFlag(m_selectedCity);
}

void GameMapLayer::addFlag(int cityIndex) {
    // With no map or no such city nothing is drawn, while the conquest recorded by the caller
    // stands.
    if (engine::ui::Widget* city = cityWidget(cityIndex))
        addToCity(city, engine::ui::ImageView::create(kFlagImage));
}

void GameMapLayer::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Claims each touch offered to the layer. As it is registered to swallow touches, a claimed one
// does not go on to delegates behind it.
bool GameMapLayer::onTouchBegan(engine::Touch*) { return true; }

void GameMapLayer::onExit() {
    m_picturesAhead.stop(*this);
    Layer::onExit();
    engine::NotificationCenter::instance().removeObserver(this, "countrysucess");
    engine::NotificationCenter::instance().removeObserver(this, "threesucess");
    // The handles are dropped before the children are removed, so they do not keep the widgets
    // alive. The layer is left empty and would have to be built again to be shown.
    m_mapRoot.reset();
    m_mapPanel.reset();
    m_widgetLayer.reset();
    removeAllChildren(true);
}
