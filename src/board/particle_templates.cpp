/*
 * Builds the template objects from which the effect pools are made. A ParticleBuilder creates them
 * under one inactive library object, and BuildParticleTemplates sorts them into the lists of a
 * ParticleTemplates. Most lists follow the order of an enum's table; those for covers and blockers
 * are laid out with the index functions of ParticlePools, so that writing and lookup agree. Values
 * without an effect keep a null entry, because dropping it would shift the ones after it.
 */
#include <string>
#include <string_view>
#include <vector>

#include "board/enums.h"
#include "board/particle_pools.h"
#include "board/piece_looks.h"
#include "board/piece_templates.h"
#include "board/piece_views.h"
#include "platform/scene/components.h"
#include "platform/scene/object_pool.h"

namespace cf::board {
namespace {

using scene::ObjectId;
using namespace looks;

constexpr float kParticleSize = 0.64f;
constexpr float kGlowSize = kCellSize;
// Blast rays reach across the widest board from the booster's cell either way.
constexpr float kBlastRayLength = 2.0f * 9.0f * kCellSize;
constexpr float kBlastRayWidth = 0.48f;
// Lifetime of every effect here except the butterfly, which has its own below, and the trail,
// which has no timer.
constexpr float kEffectSeconds = 1.0f;
constexpr float kButterflyEscapeSeconds = 1.2f;

// A helper for the time of building only: it holds a reference to the scene and the library's id,
// and the objects it creates stay in the scene after it is gone.
class ParticleBuilder {
public:
    explicit ParticleBuilder(scene::Scene& scene) : scene_(scene) {
        library_ = scene.Create("ParticleTemplates");
        // Done before anything is placed in the library, so each template is created beneath an
        // inactive parent.
        scene.SetActive(library_, false);
    }

    ObjectId Library() const { return library_; }

    // An empty sprite name gives a bare object that still has the timer; Blast and ButterflyEscape
    // start from that and add their own children.
    ObjectId Effect(std::string name, std::string_view sprite, float size = kParticleSize,
                    float rotation = 0.0f) {
        const ObjectId effect = scene_.Create(std::move(name), library_);
        if (!sprite.empty()) {
            AddSprite(effect, sprite, size, size);
        }
        scene_.SetLocalRotation(effect, rotation);
        scene_.AddComponent(effect, scene::AutoKillPooled{.Delay = kEffectSeconds});
        return effect;
    }

    // A ray per angle, as children of one effect.
    ObjectId Blast(std::string name, std::vector<float> angles) {
        // The parent carries the only timer and the rays have just a sprite and an angle, so the
        // whole blast ends as one effect however many rays it has.
        const ObjectId effect = Effect(std::move(name), {});
        for (float angle : angles) {
            const ObjectId ray = scene_.Create("Ray", effect);
            AddSprite(ray, kBlastRayParticle, kBlastRayLength, kBlastRayWidth);
            scene_.SetLocalRotation(ray, angle);
        }
        return effect;
    }

    ObjectId ButterflyEscape(ColorTileType color) {
        const ObjectId effect = Effect("ButterflyEscape" + std::string(EnumName(color)), {});
        // Changes the timer that Effect has already attached, rather than adding a second one.
        scene_.GetComponent<scene::AutoKillPooled>(effect)->Delay = kButterflyEscapeSeconds;
        scene_.AddComponent(effect, scene::Animator{});
        // Body hangs below Animated, which hangs below the effect, so moving the animated part
        // carries the picture along while the effect's own position stays with whoever placed it.
        const ObjectId animated = scene_.Create("Animated", effect);
        const ObjectId body = scene_.Create("Body", animated);
        AddSprite(body, ButterflySprite(color, "flying"), kCellSize, kCellSize);
        scene_.AddComponent(effect, Butterfly{.particleType = true,
                                              .butterflySprites = {body},
                                              .animatedPart = animated,
                                              .looks = {ButterflySprite(color, "resting"),
                                                        ButterflySprite(color, "climbing"),
                                                        ButterflySprite(color, "flying")}});
        return effect;
    }

    // Made without Effect on purpose of lifetime: it gets no AutoKillPooled, because the user of a
    // trail returns it. The sprite is half the usual size, 0.32.
    ObjectId Trail() {
        const ObjectId trail = scene_.Create("Trail", library_);
        AddSprite(trail, kTrailParticle, kParticleSize * 0.5f, kParticleSize * 0.5f);
        return trail;
    }

private:
    void AddSprite(ObjectId id, std::string_view sprite, float width, float height) {
        scene::Sprite drawn;
        drawn.sprite = std::string(sprite);
        drawn.width = width;
        drawn.height = height;
        drawn.sortingOrder = kEffectOrder;
        scene_.AddComponent(id, std::move(drawn));
    }

    scene::Scene& scene_;
    ObjectId library_;
};

// Calls make once per entry of the enum's table, in table order, and keeps null results as well,
// so the list always has as many entries as the table.
template <NamedEnum E, class Make>
std::vector<ObjectId> PerValue(Make make) {
    std::vector<ObjectId> list;
    for (const auto& entry : EnumInfo<E>::kEntries) {
        list.push_back(make(entry.value));
    }
    return list;
}

std::vector<ObjectId> SlotEffects(ParticleBuilder& b) {
    // Root has the highest index, 5, so the list gets 6 entries. Entry 0 is never set and keeps
    // its default value.
    std::vector<ObjectId> list(
        static_cast<std::size_t>(ParticlePools::SlotParticleIndex(SlotType::Root, 0) + 1));
    // Goes through the same index function as GetSlotParticles. Ice has room for levels 0 and 1
    // only: level 2 would compute 1 + 2 = 3, the entry of Jelly.
    auto set = [&](SlotType type, int level, std::string_view sprite) {
        list[static_cast<std::size_t>(ParticlePools::SlotParticleIndex(type, level))] =
            b.Effect("SlotEffect" + std::string(EnumName(type)) + std::to_string(level), sprite);
    };
    set(SlotType::Ice, 0, kIceBreakParticle);
    set(SlotType::Ice, 1, kIceCrackParticle);
    set(SlotType::Jelly, 0, kJellyParticle);
    set(SlotType::Plot, 0, kPlotParticle);
    set(SlotType::Root, 0, kRootParticle);
    return list;
}

std::vector<ObjectId> BlockerEffects(ParticleBuilder& b) {
    // HoneyVase comes last at index 10, which makes 11 entries. A blocker with a higher index
    // would need this size raised first.
    std::vector<ObjectId> list(static_cast<std::size_t>(
        ParticlePools::BlockerParticleIndex(BlockerType::HoneyVase, 0) + 1));
    auto set = [&](BlockerType type, int level, std::string_view sprite) {
        list[static_cast<std::size_t>(ParticlePools::BlockerParticleIndex(type, level))] =
            b.Effect("BlockerEffect" + std::string(EnumName(type)) + std::to_string(level), sprite);
    };
    set(BlockerType::Grass, 0, kGrassParticle);
    set(BlockerType::Stone, 0, kStoneParticle);
    set(BlockerType::ChocolateCube, 0, kChocolateParticle);
    // Waffle entries start at 4 and Spawner sits at 9, so there is room for five levels, 0 to 4. A
    // sixth would land on Spawner's entry.
    for (int level = 0; level < kMaxWaffleLevel; ++level) {
        set(BlockerType::Waffle, level, kWaffleParticle);
    }
    set(BlockerType::Spawner, 0, kSpawnerParticle);
    set(BlockerType::HoneyVase, 0, kHoneyVaseParticle);
    return list;
}

std::vector<ObjectId> BoosterEffects(ParticleBuilder& b) {
    // In the world y grows upwards: a DiagonalLeft area (x − y constant on the board) runs from top
    // left to bottom right.
    constexpr float kLeft = -45.0f;
    constexpr float kRight = 45.0f;
    // An angle of 0 lies along the row and 90 along the column; the combined boosters reuse the
    // angles of the single ones, so Star is Cross and X together.
    return PerValue<BoosterType>([&](BoosterType type) {
        const std::string name = "BoosterEffect" + std::string(EnumName(type));
        switch (type) {
            case BoosterType::Horizontal:
                return b.Blast(name, {0.0f});
            case BoosterType::Vertical:
                return b.Blast(name, {90.0f});
            case BoosterType::DiagonalLeft:
                return b.Blast(name, {kLeft});
            case BoosterType::DiagonalRight:
                return b.Blast(name, {kRight});
            case BoosterType::Cross:
                return b.Blast(name, {0.0f, 90.0f});
            case BoosterType::X:
                return b.Blast(name, {kLeft, kRight});
            case BoosterType::Star:
                return b.Blast(name, {0.0f, 90.0f, kLeft, kRight});
            case BoosterType::Bomb:
                // The bomb is a single ring instead of rays; at three cells wide it reaches one
                // cell beyond the booster's own on each side.
                return b.Effect(name, kBlastRingParticle, 3.0f * kCellSize);
        }
        // Reached only by a value that no case handles; it then gets a null entry, and so no pool.
        return scene::kNullObject;
    });
}

}  // namespace

ParticleTemplates BuildParticleTemplates(scene::Scene& scene) {
    ParticleBuilder b(scene);
    ParticleTemplates t;
    t.library = b.Library();
    t.colorTiles = PerValue<ColorTileType>([&](ColorTileType c) {
        return b.Effect("TileEffect" + std::string(EnumName(c)), ColorTileParticleSprite(c));
    });
    t.slots = SlotEffects(b);
    t.blockers = BlockerEffects(b);
    // None has no effect but still takes up its place in the list, so that the collectibles after
    // it keep their positions. The powerups below do the same.
    t.collectibles = PerValue<CollectibleType>([&](CollectibleType c) {
        return c == CollectibleType::None
                   ? scene::kNullObject
                   : b.Effect("CollectibleEffect" + std::string(EnumName(c)), kCollectibleParticle);
    });
    t.baskets = PerValue<ColorTileType>([&](ColorTileType c) {
        return b.Effect("BasketEffect" + std::string(EnumName(c)), kBasketParticle);
    });
    t.timeBombs = PerValue<ColorTileType>([&](ColorTileType c) {
        return b.Effect("TimeBombEffect" + std::string(EnumName(c)), kTimeBombParticle,
                        2.0f * kCellSize);
    });
    t.butterflies = PerValue<ColorTileType>([&](ColorTileType c) { return b.ButterflyEscape(c); });
    t.powerups = PerValue<PowerupType>([&](PowerupType p) {
        return p == PowerupType::None ? scene::kNullObject
                                      : b.Effect("PowerupEffect" + std::string(EnumName(p)),
                                                 PowerupParticleSprite(p), kCellSize);
    });
    t.boosters = BoosterEffects(b);
    // Left, right, up, down.
    t.rollingPinDirections = {scene::kNullObject};
    // Directions count from 1, so the list begins with a null and the loop fills entries 1 to 4.
    // The unturned sprite serves for right: direction 2 gets 0 degrees, direction 3 gets 90 and
    // direction 4 gets -90.
    for (float angle : {180.0f, 0.0f, 90.0f, -90.0f}) {
        t.rollingPinDirections.push_back(
            b.Effect("RollingPinDirection", kRollingPinDirectionParticle, kCellSize, angle));
    }
    t.collectible = b.Effect("CollectedEffect", kCollectedParticle, kGlowSize);
    t.trails = b.Trail();
    return t;
}

}  // namespace cf::board
