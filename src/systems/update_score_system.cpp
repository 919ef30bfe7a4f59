#include "systems/update_score_system.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/events.h"
#include "platform/log/log.h"

namespace cf::systems {

void UpdateScoreSystem::OnCreate() {
    // Two separate registrations, so a frame with only one of the two kinds also runs the update.
    RunWhenMatches<ecs::With<board::TileDestroyedEvent>>();
    RunWhenMatches<ecs::With<board::EndGameBoosterData>>();
}

void UpdateScoreSystem::Initialize(ScoreWidget& scoreWidget, GameState& gameState,
                                   const board::GameConfiguration& gameConfig) {
    scoreWidget_ = &scoreWidget;
    gameState_ = &gameState;
    gameConfig_ = &gameConfig;
    score = 0;
    scoreWidget_->UpdateScore(0);
}

void UpdateScoreSystem::OnGameRestarted() {
    score = 0;
    // The pointers are tested because a restart may arrive before Initialize.
    if (gameState_ != nullptr) {
        gameState_->OnGameRestarted();
    }
    if (scoreWidget_ != nullptr) {
        scoreWidget_->OnGameRestarted();
    }
}

void UpdateScoreSystem::OnUpdate() {
    if (gameConfig_ == nullptr) {
        log::Error("UpdateScoreSystem was enabled before Initialize; switching it off");
        enabled = false;
        return;
    }
    // Wide, and the total saturates: the configured scores are bounded, but a level may run long.
    std::int64_t scoreChange = 0;
    std::int64_t tileDestroyed = 0;
    GetWorld().Each<ecs::With<board::EndGameBoosterData>>([&](ecs::Entity entity) {
        scoreChange += gameConfig_->EndGameBoosterScore;
        Commands().Destroy(entity);
    });
    // The k-th chain tile of a frame is worth 10 × k more than the first, so n of them give
    // n × D + 5 × n × (n - 1) whatever order they are visited in.
    GetWorld().Each<ecs::With<board::TileDestroyedEvent>>([&](board::TileDestroyedEvent& event) {
        if (event.Special) {
            scoreChange += gameConfig_->SuperTileScore;
        } else {
            scoreChange += gameConfig_->DefaultTileScore + 10 * tileDestroyed;
            ++tileDestroyed;
        }
    });
    if (scoreChange >= 1) {
        score = static_cast<int>(std::min<std::int64_t>(std::int64_t{score} + scoreChange,
                                                        std::numeric_limits<int>::max()));
        scoreWidget_->UpdateScore(score);
        gameState_->Score = score;
    }
}

}  // namespace cf::systems
