#include "tutorials/game_tutorial.h"

#include <string>
#include <utility>

#include "board/gameplay_constants.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "tutorials/game_tutorial_dialogs.h"
#include "tutorials/tutorial_keys.h"

namespace cf::tutorials {

namespace {

using scene::ObjectId;
using scene::Vec3;

constexpr float kDelay = board::GameplayConstants::TutorialDelay;
constexpr std::size_t kFirstGameTiles = 6;
constexpr std::size_t kFirstGameEarlyTiles = 2;  // the frames of the first dialog
constexpr Vec3 kFirstGameHandOffset{1.0f, 1.0f, 0.0f};
constexpr float kFirstGameHandTurn = 90.0f;
constexpr Vec3 kIntroductionHandOffset{1.0f, -1.0f, 0.0f};

// Per thread: each thread plays its own game.
thread_local GameTutorial* gInstance = nullptr;

}  // namespace

GameTutorial::GameTutorial(const GameTutorialParts& parts)
    : TutorialFlow(parts.prefs, parts.scene, parts.tweens, parts.overlay, parts.baseScreen),
      pointer_(parts.pointer),
      gameScreen_(parts.gameScreen),
      frameTemplate_(parts.frameTemplate) {
    if (gInstance == nullptr) {
        gInstance = this;
    }
}

GameTutorial::~GameTutorial() {
    // The sequence's callbacks hold this, so it must be stopped before the object goes away.
    tweens_.Kill(sequence_);
    RemoveFrames();
    // A press may have sped up the shared tweens, and nothing here would slow them down again
    // after this object is gone.
    if (playingTutorial_) {
        tweens_.SetTimeScale(1.0f);
    }
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

GameTutorial* GameTutorial::Instance() {
    return gInstance;
}

void GameTutorial::Start(int levelNumber) {
    if (TutorialsSwitchedOff() || levelNumber != 1) {
        return;
    }
    const prefs::Preferences& store = store_;
    if (store.GetInt(board::GameplayConstants::NextLevelPrefKey, 1) == 1 &&
        store.GetInt(TutorialKeys::FirstGame, 0) == 0) {
        TutFirstGame();
    }
}

void GameTutorial::Update() {
    // A finger on the screen counts on every frame it is down, a button only as it goes down.
    // Only its own hurry: the end-game award keeps the pace a tap gave it.
    if (playingTutorial_ && (pointer_.wentDown || pointer_.held)) {
        tweens_.SetTimeScale(kHurryTimeScale);
    }
}

void GameTutorial::TutFirstGame() {
    ShowNamed("TutFirstGame");
}
void GameTutorial::TutFirstGame2() {
    ShowNamed("TutFirstGame2");
}
void GameTutorial::TutBasketGame() {
    ShowNamed("TutBasketGame");
}
void GameTutorial::TutWaffleGame() {
    ShowNamed("TutWaffleGame");
}
void GameTutorial::TutSpawnCakeGame() {
    ShowNamed("TutSpawnCakeGame");
}
void GameTutorial::TutJellyGame() {
    ShowNamed("TutJellyGame");
}
void GameTutorial::TutIceGame() {
    ShowNamed("TutIceGame");
}
void GameTutorial::TutChocolateCubeGame() {
    ShowNamed("TutChocolateCubeGame");
}
void GameTutorial::TutTimeBombGame() {
    ShowNamed("TutTimeBombGame");
}
void GameTutorial::TutHoneyVaseGame() {
    ShowNamed("TutHoneyVaseGame");
}
void GameTutorial::TutButterflyGame() {
    ShowNamed("TutButterflyGame");
}

void GameTutorial::StartTutorial(std::string_view name) {
    ShowNamed(name);
}

void GameTutorial::ShowNamed(std::string_view name) {
    const GameTutorialDialog* dialog = FindGameTutorialDialog(name);
    if (dialog == nullptr) {
        log::Error("GameTutorial: no in-level tutorial is named \"" + std::string(name) +
                   "\"; nothing shown");
        return;
    }
    step_ = std::string(name);
    ShowDialog(dialog->text, dialog->showsHand,
               dialog->introduction ? std::optional(looks::kIntroductionBubble) : std::nullopt);
}

std::optional<TutorialView> GameTutorial::View() const {
    std::optional<std::string> text = ShownText();
    if (step_.empty() || (!playingTutorial_ && !text)) {
        return std::nullopt;
    }
    return TutorialView{.controller = "GameTutorial", .step = step_, .text = std::move(text)};
}

void GameTutorial::SetArea(std::vector<ObjectId> tiles) {
    if (tiles.size() != kFirstGameTiles) {
        log::Error("GameTutorial.SetArea: expected " + std::to_string(kFirstGameTiles) +
                   " tiles, got " + std::to_string(tiles.size()) +
                   "; the missing ones get no frame");
        // Makes the split below valid for any input: 4 tiles are padded with two null ids, which
        // AttachFrames skips, and of 8 the last two are dropped.
        tiles.resize(kFirstGameTiles);
    }
    Begin();
    playingTutorial_ = true;
    // Of the six tiles the first two get frames now; the other four wait for the second step.
    AttachFrames(std::span(tiles).first(kFirstGameEarlyTiles));
    std::vector<ObjectId> later(tiles.begin() + kFirstGameEarlyTiles, tiles.end());

    tween::Sequence steps;
    // The second step comes after one kDelay and the end after two, in tween time, so hurrying
    // shortens both. The remaining tiles are moved into the callback, as the local vector is gone
    // by then.
    steps.AppendInterval(kDelay)
        .AppendCallback([this, later = std::move(later)] { FirstGameSecondStep(later); })
        .AppendInterval(kDelay)
        .AppendCallback([this] { FirstGameEnd(); });
    sequence_ = tweens_.Play(std::move(steps));
}

void GameTutorial::FirstGameSecondStep(std::vector<ObjectId> tiles) {
    TutFirstGame2();
    RemoveFrames();
    AttachFrames(tiles);
    // Needs the new frames in place, since the hand is put on the first of them. It also follows
    // the dialog call, so the position or hiding decided here comes last.
    PlaceHand(kFirstGameHandOffset);
    // The turn is added to the hand's present rotation, not set as an absolute angle.
    scene_.SetLocalRotation(overlay_.tutorialHand,
                            scene_.LocalRotation(overlay_.tutorialHand) + kFirstGameHandTurn);
}

void GameTutorial::FirstGameEnd() {
    // The sequence is finishing by itself, so its handle is dropped and a later Begin doesn't try
    // to kill it.
    sequence_ = {};
    RemoveFrames();
    DisableTutorialObjects();
    SetTutStatus(TutorialKeys::FirstGameStep);
    playingTutorial_ = false;
}

void GameTutorial::SetArea2(std::vector<ObjectId> tiles) {
    Begin();
    playingTutorial_ = true;
    AttachFrames(tiles);
    // Runs after AttachFrames because the hand takes its place from the first frame.
    PlaceHand(kIntroductionHandOffset);

    tween::Sequence steps;
    steps.AppendInterval(kDelay).AppendCallback([this] { IntroductionEnd(); });
    sequence_ = tweens_.Play(std::move(steps));
}

void GameTutorial::IntroductionEnd() {
    sequence_ = {};
    RemoveFrames();
    DisableTutorialObjects();
    // Tells the game screen that the introduction is over; FirstGameEnd records a tutorial status
    // instead.
    gameScreen_.ClearPlayingTutorial();
    playingTutorial_ = false;
}

void GameTutorial::Begin() {
    // Starting again in the middle of a tutorial must stop the old steps, or their callbacks would
    // remove the frames of the new one.
    if (!sequence_.IsNull()) {
        tweens_.Kill(sequence_);
        sequence_ = {};
    }
    RemoveFrames();
}

void GameTutorial::AttachFrames(std::span<const ObjectId> tiles) {
    for (const ObjectId tile : tiles) {
        // Null and dead tiles are skipped, so frames_ can be shorter than tiles or even empty.
        if (tile.IsNull() || !scene_.IsAlive(tile)) {
            continue;
        }
        frames_.push_back(scene_.Instantiate(frameTemplate_, tile));
    }
}

void GameTutorial::RemoveFrames() {
    for (const ObjectId frame : frames_) {
        // Gone already when its tile went back to a pool.
        if (scene_.IsAlive(frame)) {
            scene_.Destroy(frame);
        }
    }
    frames_.clear();
}

void GameTutorial::PlaceHand(Vec3 offset) {
    // With no live tile to point at, the hand is hidden instead of being left at an old place.
    if (frames_.empty()) {
        scene_.SetActive(overlay_.tutorialHand, false);
        return;
    }
    // frames_.front() belongs to the first tile that was alive, which need not be the first one
    // passed in.
    scene_.SetWorldPosition(overlay_.tutorialHand, scene_.WorldPosition(frames_.front()) + offset);
}

}  // namespace cf::tutorials
