#include "play/popups/start_game_popup.h"

#include "board/file_utils.h"
#include "board/tile_pools.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "play/popups/pregame_buttons.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr ui::Vec2 kContent{1040, 1560};
struct StarPlace {
    ui::Vec2 position;
    float size;
};
constexpr scene::Rgba kHardMark{0.80f, 0.16f, 0.14f, 1.0f};
// Index i places star i + 1. The middle star is 40 higher and 30 larger than its neighbours.
constexpr StarPlace kStars[3] = {{{-250, 530}, 170}, {{0, 570}, 200}, {{250, 530}, 170}};

std::string LevelKey(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level);
}

}  // namespace

StartGamePopup::StartGamePopup(ui::UiContext& ui, scene::ObjectId root,
                               const LevelPopupServices& services)
    : AnimatedPopup(ui, root, kContent),
      difficulty_(services.difficulty),
      levels_(services.levels ? services.levels : board::FileUtils::NewLevelLibrary()) {
    scene::Scene& scene = GetScene();
    transition.Scene = std::string(screen_names::Game);
    transition.transition = ui.transition;
    transition.Duration = ui::kScreenChangeSeconds;

    levelText = kit::CreateTitle(scene, content_, "");
    difficultyText =
        kit::CreateLabel(scene, "DifficultyText", content_,
                         RectTransform::Fixed({600, 44}, {0, 452}), "", 38.0f, kHardMark);
    scene::ObjectId* stars[3] = {&star1Image, &star2Image, &star3Image};
    for (int i = 0; i < 3; ++i) {
        const RectTransform place =
            RectTransform::Fixed({kStars[i].size, kStars[i].size}, kStars[i].position);
        const std::string n = std::to_string(i + 1);
        kit::CreatePicture(scene, "StarSlot" + n, content_, place, "popup_star_empty");
        *stars[i] = kit::CreatePicture(scene, "Star" + n, content_, place, "popup_star_filled");
        stars_.starList.push_back(*stars[i]);
    }
    stars_.SetYellowStar(scene, -1);

    kit::CreateLabel(scene, "ScoreCaption", content_, RectTransform::Fixed({700, 56}, {0, 395}),
                     "Best score", kit::kSmallSize);
    scoreText = kit::CreateLabel(scene, "ScoreText", content_,
                                 RectTransform::Fixed({700, 72}, {0, 340}), "0", 64.0f);
    kit::CreateLabel(scene, "GoalsCaption", content_, RectTransform::Fixed({700, 60}, {0, 240}),
                     "Goals", kit::kBodySize);
    goalGroup = CreateGoalGroup(scene, content_, 100);
    kit::CreateLabel(scene, "BoostersCaption", content_, RectTransform::Fixed({900, 60}, {0, -70}),
                     "Boosters", kit::kBodySize);
    powerupButtons = CreatePreGameButtons(ui_.services, scene, content_, -220);

    playButton =
        kit::CreateTextButton(scene, "play", content_, RectTransform::Fixed({420, 128}, {0, -520}),
                              kit::ButtonColor::Green, "Play", [this] { OnPlayButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { Close(); });
}

void StartGamePopup::LoadLevelData(int levelNum) {
    scene::Scene& scene = GetScene();
    numLevel = levelNum;
    kit::SetText(scene, levelText, "LEVEL " + std::to_string(levelNum));
    const board::DifficultyMark mark =
        difficulty_ ? difficulty_->MarkOf(levelNum) : board::DifficultyMark::None;
    kit::SetText(scene, difficultyText, std::string(board::MarkText(mark)));

    const int stars = ui_.services.prefs.GetInt(LevelKey("level_stars_", levelNum), 0);
    stars_.SetYellowStar(scene, stars >= 1 && stars <= 3 ? stars - 1 : -1);

    const std::shared_ptr<board::LevelData> level = board::FileUtils::LoadLevel(*levels_, levelNum);
    if (!level) {
        log::Error("start popup: level " + std::to_string(levelNum) +
                   " has no record; shown without goals");
    } else {
        std::vector<board::ColorTileType> colours = level->AvailableColors;
        random::ListShuffle::Shuffle(colours, ui_.services.random);
        prefs::Preferences& store = ui_.services.prefs;
        store.SetInt(board::kNumAvailableColorsKey, static_cast<std::int32_t>(colours.size()));
        for (std::size_t i = 0; i < colours.size(); ++i) {
            store.SetInt(board::AvailableColorKey(static_cast<int>(i)),
                         static_cast<std::int32_t>(colours[i]));
        }
        for (const board::LevelGoalData& goal : level->Goals) {
            GoalItem item = GoalItem::Create(scene, goalGroup);
            item.Initialize(scene, icons.IconFor(goal, colours), goal.Amount);
            goalItems.push_back(item);
        }
    }

    for (auto& button : powerupButtons) {
        button->Initialize(ParentScreen);
    }
    kit::SetText(scene, scoreText,
                 std::to_string(ui_.services.prefs.GetInt(LevelKey("level_score_", levelNum), 0)));
}

void StartGamePopup::OnPlayButtonPressed() {
    OnPrepareBeforePlay();
    ui_.services.prefs.SetInt("last_selected_level", numLevel);
    transition.PerformTransition();
}

void StartGamePopup::OnPrepareBeforePlay() {
    for (auto& button : powerupButtons) {
        // Buttons that were not chosen must register too: they store 0, which clears a choice left
        // from an earlier start.
        button->OnRegisterBoosterForLevel();
    }
}

void StartGamePopup::UpdatePowerupAmount() {
    for (auto& button : powerupButtons) {
        button->RefreshAmount();
    }
}

PowerupButton* StartGamePopup::GetFirstPowerup() {
    // The popup keeps ownership; the pointer is valid only while powerupButtons holds the button.
    return powerupButtons.empty() ? nullptr : powerupButtons.front().get();
}

}  // namespace cf::play
