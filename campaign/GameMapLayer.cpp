#include "campaign/GameMapLayer.h"

#include "campaign/BattleStart.h"
#include "campaign/CityNames.h"
#include "campaign/FightLayer.h"
#include "core/FadingNotice.h"
#include "core/GameData.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <string>

namespace {
constexpr int kStageModeTag = 201;
constexpr int kCountryModeTag = 202;
constexpr int kMapRootTag = 301;
constexpr int kTouchPriority = 0;
constexpr float kMapSize = 1024;
constexpr float kModeButtonsAboveCentre = 310;
// Twenty conquered country cities open the three-country mode (the count must exceed this).
constexpr int kCountryCitiesBeforeThreeOpens = 19;

std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool conquered(const char* keyFormat, int city) {
    return engine::SettingsStore::instance().getBoolForKey(formatted(keyFormat, city), false);
}

engine::JsonValue readRecords(const char* file) {
    const std::string text = engine::FileUtils::instance().getStringFromFile(file);
    if (auto document = engine::JsonValue::parse(text)) return (*document)["data"];
    return {};
}

void onRelease(engine::ui::Widget* widget, std::function<void(engine::ui::Widget*)> handler) {
    widget->addTouchEventListener(
        [handler = std::move(handler)](engine::ui::Widget* w, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) handler(w);
        });
}

struct ModeButton {
    int tag;
    const char* title;
};
constexpr ModeButton kModeButtons[] = {{201, "闯荡江湖"}, {202, "占山为王"}, {203, "天下太平"}};
} // namespace

bool GameMapLayer::init() {
    if (!Layer::init()) return false;
    m_widgetLayer = engine::ui::WidgetLayer::create();
    addChild(m_widgetLayer);

    const engine::Size win = engine::Director::instance().getWinSize();
    for (size_t i = 0; i < std::size(kModeButtons); ++i) {
        auto button = engine::ui::Button::create("button1.png", "button2.png");
        button->setTitleFontSize(32);
        button->setTouchEnabled(true);
        button->setTag(kModeButtons[i].tag);
        button->setTitleText(kModeButtons[i].title);
        onRelease(button.get(), [this](engine::ui::Widget* w) { menuCallback(w); });
        const float w = button->getContentSize().width;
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
    m_mapPanel->setSize(engine::Size(640, win.height / 2 + 180));
    m_mapPanel->setPosition(0, 100);
    m_mapPanel->setInnerContainerSize(engine::Size(kMapSize, kMapSize));
    m_widgetLayer->addWidget(m_mapPanel);

    leftButtonclick();

    m_countryRecords = readRecords("country.json");
    m_threeCountryRecords = readRecords("threecountry.json");

    auto& notifications = engine::NotificationCenter::instance();
    notifications.addObserver(
        this, [this](std::optional<int> o) { fightcoutry(o); }, "countrysucess");
    notifications.addObserver(
        this, [this](std::optional<int> o) { fightThreecoutry(o); }, "threesucess");
    return true;
}

void GameMapLayer::menuCallback(engine::ui::Widget* sender) {
    const int tag = sender->getTag();
    if (tag == kStageModeTag) {
        leftButtonclick();
    } else if (tag == kCountryModeTag) {
        rightButtonclick();
    } else if (engine::SettingsStore::instance().getBoolForKey("country30", false)) {
        threeButtonclick();
    } else {
        showFadingNotice(this, "请通关占山为王");
    }
}

void GameMapLayer::showLayout(const char* layoutFile) {
    if (m_mapRoot) m_mapPanel->removeChild(m_mapRoot.get(), true);
    m_mapRoot = engine::ui::LayoutReader::widgetFromJsonFile(layoutFile);
    if (!m_mapRoot) {
        engine::logLine(std::string("world map: layout ") + layoutFile +
                        " is missing or unreadable; no cities shown");
        return;
    }
    m_mapRoot->setTag(kMapRootTag);
    m_mapPanel->addChild(m_mapRoot);

    int missing = 0;
    for (int i = 0; i < kCityCount; ++i)
        missing += cityWidget(i + 1) ? 0 : 1;
    if (missing > 0)
        engine::logLine(std::string("world map: layout ") + layoutFile + " lacks " + std::to_string(missing) +
                        " of the city widgets 1 to 21");
}

engine::ui::Widget* GameMapLayer::cityWidget(int layoutTag) const {
    return m_mapRoot ? engine::ui::seekWidgetByTag(m_mapRoot.get(), layoutTag) : nullptr;
}

void GameMapLayer::leftButtonclick() {
    showLayout("mapLayer_1.json");
    for (int i = 0; i < kCityCount; ++i) {
        engine::ui::Widget* city = cityWidget(i + 1);
        if (!city) continue;
        city->setTouchEnabled(true);
        if (auto* button = dynamic_cast<engine::ui::Button*>(city)) {
            button->setTitleFontSize(32);
            button->setTitleColor(engine::kRed);
            button->setTitleText(kStageCityNames[i]);
        }
        // The tap handler reads the city index straight from the tag.
        city->setTag(i);
        onRelease(city, [this](engine::ui::Widget* w) { buttonTouchEvent(w); });
    }
}

void GameMapLayer::rightButtonclick() {
    showLayout("mapLayer_2.json");
    dressConquerableCities("countrylevel%d", true);
}

void GameMapLayer::threeButtonclick() {
    showLayout("mapLayer_2.json");
    dressConquerableCities("threelevel%d", false);
}

void GameMapLayer::dressConquerableCities(const char* conquestKeyFormat, bool isCountryMode) {
    const auto& names = isCountryMode ? kCountryCityNames : kStageCityNames;
    int conqueredCount = 0;
    for (int i = 0; i < kCityCount; ++i) {
        engine::ui::Widget* city = cityWidget(i + 1);
        if (!city) continue;
        city->setTouchEnabled(true);
        if (conquered(conquestKeyFormat, i)) {
            city->addChild(engine::ui::ImageView::create("qi4.png"));
            if (isCountryMode && ++conqueredCount > kCountryCitiesBeforeThreeOpens) {
                auto& settings = engine::SettingsStore::instance();
                settings.setBoolForKey("country30", true);
                settings.flush();
            }
        }
        auto plate = engine::ui::ImageView::create("tilebg12.png");
        plate->setPosition(0, -40);
        city->addChild(plate);
        auto label = engine::ui::Text::create(names[i], "", 24);
        label->setColor(engine::kBlack);
        label->setPosition(0, -40);
        city->addChild(label);
        onRelease(city, [this, isCountryMode](engine::ui::Widget* w) {
            if (isCountryMode)
                rightButtonEvent(w);
            else
                threeButtonEvent(w);
        });
    }
}

void GameMapLayer::buttonTouchEvent(engine::ui::Widget* sender) {
    const int city = sender->getTag();
    const int requiredLevel = 5 * city - 10;
    if (GameData::shareGameData()->level < requiredLevel) {
        showFadingNotice(this, formatted("%d级开放", requiredLevel), engine::kWhite);
        return;
    }
    addChild(engine::create<FightLayer>(city));
}

void GameMapLayer::rightButtonEvent(engine::ui::Widget* sender) {
    m_selectedCity = sender->getTag() - 1;
    if (conquered("countrylevel%d", m_selectedCity)) {
        showFadingNotice(this, "这座城市你已经攻占");
    } else {
        startConquestBattle(m_countryRecords, m_selectedCity, 1);
    }
    engine::SettingsStore::instance().flush();
}

void GameMapLayer::threeButtonEvent(engine::ui::Widget* sender) {
    m_selectedCity = sender->getTag() - 1;
    if (conquered("threelevel%d", m_selectedCity)) {
        showFadingNotice(this, "这座城市你已经攻占");
        return;
    }
    engine::SettingsStore::instance().flush();
    startConquestBattle(m_threeCountryRecords, m_selectedCity, 2);
}

void GameMapLayer::startConquestBattle(const engine::JsonValue& records, int cityIndex, int mapMode) {
    // A city beyond the records fights an empty record: every member reads as 0 or empty.
    startBattle(records[size_t(cityIndex)], mapMode);
}

void GameMapLayer::fightcoutry(std::optional<int>) {
    GameData::shareGameData()->setCountryLevel(m_selectedCity);
    engine::SettingsStore::instance().flush();
    addFlag(m_selectedCity);
}

void GameMapLayer::fightThreecoutry(std::optional<int>) {
    GameData::shareGameData()->setThreeLevel(m_selectedCity);
    engine::SettingsStore::instance().flush();
    addFlag(m_selectedCity);
}

void GameMapLayer::addFlag(int cityIndex) {
    if (engine::ui::Widget* city = cityWidget(cityIndex + 1))
        city->addChild(engine::ui::ImageView::create("qi4.png"));
}

void GameMapLayer::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

bool GameMapLayer::onTouchBegan(engine::Touch*) { return true; }

void GameMapLayer::onExit() {
    Layer::onExit();
    engine::NotificationCenter::instance().removeObserver(this, "countrysucess");
    engine::NotificationCenter::instance().removeObserver(this, "threesucess");
    m_mapRoot.reset();
    m_mapPanel.reset();
    m_widgetLayer.reset();
    removeAllChildren(true);
}
