/*
 * Sets the screen's skip flag when a press begins while a SkipEndGameEvent exists; once the flag
 * is set, later presses change nothing, although the event entity stays.
 */
#include "systems/skip_end_game_system.h"

#include "board/events.h"
#include "platform/log/log.h"
#include "systems/game_screen_link.h"

namespace cf::systems {

void SkipEndGameSystem::OnUpdate() {
    if (screen_ == nullptr) {
        log::Error("SkipEndGameSystem was enabled before Initialize; switching it off");
        enabled = false;
        return;
    }
    GetWorld().Each<ecs::With<board::SkipEndGameEvent>>([&](ecs::Entity) {
        if (!screen_->GetSkipEndGame() && screen_->Pointer().wentDown) {
            screen_->SetSkipEndGame(true);
        }
    });
}

}  // namespace cf::systems
