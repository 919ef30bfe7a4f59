#include "systems/check_win_condition_system.h"

#include "board/events.h"
#include "platform/log/log.h"
#include "systems/butterfly_resolution_system.h"
#include "systems/game_screen_link.h"
#include "systems/hud/goals_widget.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/spawner_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::systems {

void CheckWinConditionSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::GravityFinishedEvent>>();
    UpdateAfter<UpdateRemainingMovesUiSystem>();
}

void CheckWinConditionSystem::Initialize(const Links& links) {
    links_.emplace(links);
}

void CheckWinConditionSystem::OnUpdate() {
    if (!links_) {
        log::Error("CheckWinConditionSystem was enabled before Initialize; switching it off");
        enabled = false;
        return;
    }
    // The requests below are made at once, so the events are collected first.
    GetWorld().Query<ecs::With<board::GravityFinishedEvent>>().Collect(events_);
    bool playingEndGameSequence = false;
    for (const ecs::Entity event : events_) {
        Commands().Destroy(event);
        if (links_->screen.IsPlayingEndGameSequence()) {
            playingEndGameSequence = true;
            continue;
        }
        OnSettledBoard();
    }
    // However many boards settled this frame, the award moves on by one booster.
    if (playingEndGameSequence) {
        links_->screen.AdvanceEndGameSequence();
    }
}

void CheckWinConditionSystem::OnSettledBoard() {
    ecs::World& world = GetWorld();
    Links& links = *links_;
    if (links.goals.HasPlayerWon()) {
        links.screen.OnPlayerWon();
        return;
    }
    if (links.moves.NumRemainingMoves() == 0) {
        links.screen.OnPlayerLost();
        return;
    }
    // The board that settles after a butterfly escaped is the escape's own: the pieces have
    // already acted this move.
    if (links.input.Flags().IsButterflyTopMoving()) {
        links.input.Flags().SetButterflyTopMoving(false);
    } else {
        if (links.spawners.enabled) {
            world.Add(world.Create(), board::ResolveSpawnerEvent{});
        }
        if (links.plots.enabled) {
            world.Add(world.Create(), board::ResolvePlotEvent{});
        }
        if (links.butterflies.enabled) {
            world.Add(world.Create(), board::ResolveButterflyEvent{});
            links.butterflies.CheckTopPosition();
        }
    }
    // An escaping butterfly asks for gravity; the board it settles on gets the stuck-board check.
    if (!links.input.Flags().IsButterflyTopMoving()) {
        world.Add(world.Create(), board::ResolveRerollEvent{});
    }
}

}  // namespace cf::systems
