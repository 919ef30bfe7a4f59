#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/pointer.h"
#include "platform/scene/object_id.h"
#include "platform/tween/tween.h"
#include "systems/in_level_tutorial.h"
#include "tutorials/tutorial_flow.h"
#include "tutorials/tutorial_game_screen.h"

namespace cf::tutorials {

struct GameTutorialParts {
    prefs::Preferences& prefs;  // the game's preferences: the step flags
    scene::Scene& scene;
    tween::TweenEngine& tweens;
    const input::PointerState& pointer;  // the primary pointer of the current frame
    TutorialGameScreen& gameScreen;
    TutorialOverlay overlay;
    scene::ObjectId frameTemplate;  // the frame put on a highlighted tile
    ui::BaseScreen* baseScreen = nullptr;
};

// The in-level tutorial: the first-game sequence of level 1 and the introductions of new pieces.
// A step waits TutorialDelay on a tween sequence, so hurrying the tweens hurries the tutorial.
//
// Frames are children of the tiles they mark and move with them; a tile that goes back to its pool
// takes its frame with it. A cell without an object gets no frame. Level creation drives it
// through InLevelTutorial once it has built a board.
class GameTutorial final : public TutorialFlow, public systems::InLevelTutorial {
public:
    // Time runs this much faster after a tap during a tutorial.
    static constexpr float kHurryTimeScale = 10.0f;

    explicit GameTutorial(const GameTutorialParts& parts);
    // Leaving in the middle of a hurried tutorial leaves time at normal speed.
    ~GameTutorial() override;

    // The first controller alive; a later one does not replace it.
    static GameTutorial* Instance();

    // When the game screen starts level `levelNumber`: the first dialog on a fresh install's
    // first level, and only there (level creation runs its board sequence on level 1 alone).
    void Start(int levelNumber);
    // Every frame, before the tweens: tap to hurry.
    void Update();

    void TutFirstGame();
    void TutFirstGame2();
    void TutBasketGame();
    void TutWaffleGame();
    void TutSpawnCakeGame();
    void TutJellyGame();
    void TutIceGame();
    void TutChocolateCubeGame();
    void TutTimeBombGame();
    void TutHoneyVaseGame();
    void TutButterflyGame();

    // The dialog of that name ("TutBasketGame"); an unknown name is logged and shows nothing.
    void StartTutorial(std::string_view name) override;
    // The first-game sequence over six tile objects (cells 6, 8, 10, 11, 12, 13 of level 1).
    void SetArea(std::vector<scene::ObjectId> tiles) override;
    // The introduction sequence over the given tile objects.
    void SetArea2(std::vector<scene::ObjectId> tiles) override;

    bool PlayingTutorial() const { return playingTutorial_; }
    // The dialog on show or the sequence running; null when the overlay is at rest.
    std::optional<TutorialView> View() const;
    // The frames on tiles now, in the order of the tiles they mark.
    const std::vector<scene::ObjectId>& Frames() const { return frames_; }

private:
    void ShowNamed(std::string_view name);
    // Stops a sequence still running (a restart in the middle of one) and takes its frames off.
    void Begin();
    void AttachFrames(std::span<const scene::ObjectId> tiles);
    void RemoveFrames();
    // The hand goes to the first frame plus `offset`; with no frame it has nothing to point at.
    void PlaceHand(scene::Vec3 offset);
    void FirstGameSecondStep(std::vector<scene::ObjectId> tiles);
    void FirstGameEnd();
    void IntroductionEnd();

    const input::PointerState& pointer_;
    TutorialGameScreen& gameScreen_;
    scene::ObjectId frameTemplate_;
    bool playingTutorial_ = false;
    std::vector<scene::ObjectId> frames_;
    tween::TweenId sequence_;
    std::string step_;  // the last dialog shown
};

}  // namespace cf::tutorials
