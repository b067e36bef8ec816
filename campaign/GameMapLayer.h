#pragma once

#include "core/CityNames.h"
#include "engine/base/JsonValue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PicturesAhead.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <optional>
#include <string>
#include <vector>

/// The world map page: three map modes of 21 cities on a scrollable panel. Stage-mode cities
/// open their stage list by player level (a locked one is greyed under a seal, the next one to
/// play carries a pointer); country and three-country cities are single battles conquered for
/// good.
class GameMapLayer : public engine::Layer {
public:
    bool init() override;
    /// What its first frame draws, texts aside: the page
    /// that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();

    /// The mode buttons' tags: stage, country and three-country mode.
    static constexpr int kStageModeTag = 201;
    static constexpr int kCountryModeTag = 202;
    static constexpr int kThreeCountryModeTag = 203;
    /// The tag of the map root (the layout file's root) and of a locked city's seal.
    static constexpr int kMapRootTag = 301;
    static constexpr int kLockTag = 302;

    /// Switches the map mode by the tapped mode button's tag.
    void menuCallback(engine::ui::Widget* sender);
    void leftButtonclick();
    void rightButtonclick();
    void threeButtonclick();

    /// Stage-mode city: level check, then the stage list of the city.
    void buttonTouchEvent(engine::ui::Widget* sender);
    /// Country-mode city: refuses a conquered city or starts its battle.
    void rightButtonEvent(engine::ui::Widget* sender);
    /// Three-country-mode city: refuses a conquered city or starts its battle.
    void threeButtonEvent(engine::ui::Widget* sender);

    /// A won country-mode battle marks the selected city conquered.
    void fightcoutry(std::optional<int> object);
    /// A won three-country-mode battle marks the selected city conquered.
    void fightThreecoutry(std::optional<int> object);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;

private:
    using CityHandler = void (GameMapLayer::*)(engine::ui::Widget*);

    /// Replaces the map root by the root of the layout file (`kMapRootTag`); one diagnostic line names
    /// the city widgets the layout lacks.
    void showLayout(const char* layoutFile);
    /// The widget of city i (layout tag i + 1) under the current map root, or null.
    engine::ui::Widget* cityWidget(int cityIndex) const;
    /// Flags, name plates and tap handlers of the country and three-country modes.
    void dressConquerableCities(const char* conquestKey, const CityNameList& names, CityHandler onTap);
    void addFlag(int cityIndex);
    /// A stage-mode city the player level does not open yet: greyed, with a seal.
    static void showLocked(engine::ui::Widget& city);
    /// Starts the battle of the selected city from its record.
    void startConquestBattle(const engine::JsonValue& records, int mapMode);

    /// The stage list's ground, while the map shows.
    engine::PicturesAhead m_picturesAhead;
    engine::RefPtr<engine::ui::Widget> m_mapRoot;
    engine::RefPtr<engine::ui::ScrollView> m_mapPanel;
    engine::JsonValue m_countryRecords;
    engine::JsonValue m_threeCountryRecords;
    int m_selectedCity = 0;
    engine::RefPtr<engine::ui::WidgetLayer> m_widgetLayer;
};
