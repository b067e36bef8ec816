#pragma once

#include "engine/scene/PicturesAhead.h"
#include "engine/scene/Scene.h"

#include "scenes/FirstPlayGuide.h"

#include <optional>

/// The main scene for as long as the game runs: the background, one content page at a time and
/// the bottom menu of six buttons that swaps the page.
class SceneGame : public engine::Scene {
public:
    using engine::Scene::init;
    /// The argument is not used. Builds background, menu and observers, then shows the home page.
    bool init(int);
    /// Starts decoding the background, the largest picture of the game's first frame, before
    /// the scene is built.
    static void prepareFirstFrame();

    /// Swaps the content page for the one of the tapped bottom-menu button.
    void menuPauseCallback(engine::Node* sender);
    /// Swaps the content page for the home page (the back key).
    void showHomePage();
    /// Shows the bottom menu again (after a battle hid it).
    void setMenuVisible(std::optional<int>);
    /// Reloads the premium balance from the settings store (written by the purchase flow).
    void getCoin(std::optional<int>);

    /// Answers the back key while the scene is on screen.
    void onEnter() override;
    void onExit() override;

private:
    FirstPlayGuide m_guide;
    /// The ground of the page a pressed bottom button opens.
    engine::PicturesAhead m_picturesAhead;
    /// The red dot of the bottom menu's home entry while something there can be claimed.
    void showHomeBadge();
    void swapPage(int button);
    void addPage(int button);
};
