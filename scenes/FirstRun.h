#pragma once

#include "engine/scene/Scene.h"

/// The first-run test: the main scene when the game has been started before; otherwise marks
/// it started (flushed at once) and returns the opening story.
engine::RefPtr<engine::Scene> firstScene();
/// True when firstScene() will give the main scene.
bool opensOnMainScene();
