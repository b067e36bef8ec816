#pragma once

class SceneGame;

/// The device's back key in the main scene. During a battle it does nothing until the result
/// shows, then it presses the result's OK; otherwise it presses the close (or OK) button of the
/// top-most pop-up; with none open it goes back to the home page. On the home page it returns
/// false and leaves the key to the page, which ends the game.
bool answerBackKey(SceneGame& scene);
