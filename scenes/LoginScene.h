#pragma once

#include "engine/base/JsonValue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

/// The opening story of the first start: one line per tap in a dialogue box; after the last
/// line it seeds the starting cards and equipment and hands over to the main scene.
class LoginScene : public engine::Layer {
public:
    static constexpr int kDialogueBoxTag = 1;

    /// A scene holding a new story layer.
    static engine::RefPtr<engine::Scene> scene();

    bool init() override;
    /// Reads "story.json"; a missing or malformed file leaves the story without lines.
    void readJson();
    /// Shows the next line; one tap after the last line ends the story.
    void showNextMsg();
    /// Writes the starting equipment file; false when it could not.
    bool SaveZhuangBei();
    /// Writes the new player's save files: the starting equipment, then the starting cards.
    static void seedStartingFiles();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void finish();

    engine::JsonValue m_story;
    int m_shown = 0; ///< story lines shown so far
};
