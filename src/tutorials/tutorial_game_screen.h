#pragma once

namespace cf::tutorials {

// The game screen as the in-level tutorial sees it; the game screen implements it.
class TutorialGameScreen {
public:
    virtual ~TutorialGameScreen() = default;
    // Clears the screen's isPlayingTutorial, which its pre-game sequence waits on.
    virtual void ClearPlayingTutorial() = 0;

protected:
    TutorialGameScreen() = default;
    TutorialGameScreen(const TutorialGameScreen&) = default;
    TutorialGameScreen& operator=(const TutorialGameScreen&) = default;
};

}  // namespace cf::tutorials
