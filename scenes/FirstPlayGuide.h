#pragma once

#include "engine/scene/Node.h"

class SceneGame;

/// The pointer of a new player's first play: it shows the next step (claim the allowance, open
/// the map, play a first stage, and once a recruit waits outside the team, open the formation)
/// and goes for good once the step is done (settings keys "firstplay0" to "firstplay3"). It is a
/// picture over the button it points at, so it never blocks a tap.
class FirstPlayGuide {
public:
    enum Step { kClaimAllowance, kOpenMap, kPlayStage, kOpenFormation, kSteps };

    /// Notes the steps just done and moves the pointer to the next one, or removes it.
    void refresh(SceneGame& scene);
    static bool isDone(Step step);
    static bool allDone();
    /// The node the pointer points at now, or null.
    engine::Node* target() const;

private:
    engine::RefPtr<engine::Node> m_pointer;
};
