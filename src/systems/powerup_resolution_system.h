#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "board/enums.h"
#include "platform/ecs/system.h"
#include "platform/scene/object_id.h"
#include "platform/scene/vec.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;
class PlayerInputSystem;

// Base of the powerup systems. A request entity of the subclass's kind arms it (input locked);
// while armed it waits for a tap that hits a valid target, then for the effect, then damages the
// board and hands it to gravity. Runs every frame while enabled; the game screen enables the
// powerup systems together when one is armed and OnResolvedPowerup disables them again.
class PowerupResolutionSystem : public ecs::System {
public:
    PowerupResolutionSystem() : System(ecs::UpdateMode::EveryFrame) {}

    void Initialize(LevelCreationSystem& levelCreation, PlayerInputSystem& input,
                    GameScreenLink& screen);

    // Which powerup this system resolves.
    virtual board::PowerupType Powerup() const = 0;
    bool IsResolvingPowerup() const { return isResolvingPowerup; }
    // A request for this powerup waits to be taken (in this system's next update).
    bool HasRequest() const { return hasRequest && hasRequest(); }
    bool IsWaitingForEffect() const { return startDelay; }
    // Requested or armed and still waiting for its tap: the player may take it back.
    virtual bool CanCancel() const;
    // Drops the waiting request and the armed state; the caller gives the powerup back.
    void Cancel();
    // The cells the armed powerup will damage once its wait is over.
    const std::vector<int>& Area() const { return tilesToDestroy; }
    // Seconds until the effect's wait is over, for a driver that skips ahead; none while idle or
    // waiting for a tap.
    std::optional<double> TimeToNextDue() const;

    static constexpr std::string_view TileLayer = "Tile";
    static constexpr std::string_view SlotLayer = "Slot";
    static constexpr std::string_view BlockerLayer = "Blocker";

protected:
    void OnUpdate() override;
    virtual void ResolvePowerup() = 0;
    // Asks for gravity, disarms and closes the powerup overlay.
    virtual void OnResolvedPowerup();

    // The subclass's request component; called from its OnCreate.
    template <class Request>
    void UseRequest() {
        auto requests = GetWorld().Query<ecs::With<Request>>();
        query = [requests](std::vector<ecs::Entity>& out) { requests.Collect(out); };
        hasRequest = [requests] { return requests.Any(); };
    }

    // The tap-then-wait pattern of the hammer, rolling pin, magic wand and super bomb: on a tap
    // ChooseTarget builds the area and places the effects (false: no valid target, stay armed);
    // Wait() seconds later ApplyDamage acts and `sound` plays (none when empty).
    void ResolveAfterWait(std::string_view sound);
    virtual bool ChooseTarget() { return false; }
    virtual void ApplyDamage() {}
    // Seconds between the tap and the damage; 0 for a powerup without an effect wait.
    virtual float Wait() const { return 0.0f; }

    // Boosters in the area are marked to go off later (kept out of the list unless they have a
    // counter), the rest destroyed in effect mode; then OnResolvedPowerup.
    void DamageArea();

    bool PressBeganThisFrame() const;
    scene::Vec3 PointerWorld() const;
    // The topmost object on `layer` under the pointer, or null.
    scene::ObjectId HitUnderPointer(std::string_view layer) const;
    // The object under a press that began this frame on `layer`, or null.
    scene::ObjectId TapTest(std::string_view layer) const;
    // A tile under a press that began this frame, or null.
    scene::ObjectId TappedTile() const;
    // The cell of a piece object, or -1 when it has no live entity.
    int CellOf(scene::ObjectId piece) const;
    // A tile tapped this frame on a cell of the board, with the area emptied for the target the
    // caller builds around it; none when the tap found no such tile.
    struct TappedCell {
        scene::ObjectId tile;
        int x = 0;
        int y = 0;
    };
    std::optional<TappedCell> TapCellForArea();
    void PlaceEffect(scene::ObjectId effect, scene::Vec3 at) const;
    scene::Vec3 PositionOf(scene::ObjectId object, int cell) const;

    std::function<void(std::vector<ecs::Entity>&)> query;
    std::function<bool()> hasRequest;
    LevelCreationSystem* levelCreationSystem = nullptr;
    PlayerInputSystem* inputSystem = nullptr;
    GameScreenLink* gameScreen = nullptr;
    bool isResolvingPowerup = false;
    float delayTime = 0.0f;
    bool startDelay = false;
    std::vector<int> tilesToDestroy;
    std::vector<std::uint8_t> seen_;  // scratch for removing repeated cells

private:
    std::vector<ecs::Entity> requests_;
};

}  // namespace cf::systems
