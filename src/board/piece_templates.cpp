#include "board/piece_templates.h"

#include <string>
#include <string_view>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/piece_looks.h"
#include "board/piece_views.h"
#include "board/tile_view.h"
#include "platform/scene/components.h"

namespace cf::board {
namespace {

using scene::ObjectId;
using namespace looks;

constexpr float kTileColliderRadius = 0.55f;  // leaves the corners free for diagonal drags
constexpr float kDecorationSize = kCellSize;
constexpr float kSparkleSize = 0.64f;
constexpr float kCounterSize = 0.46f;
constexpr float kCounterBadge = 0.6f;
// Right of and below the centre, still inside the half cell of 0.64.
constexpr scene::Vec3 kCounterOffset{0.38f, -0.38f, 0.0f};
constexpr float kChainSegmentWidth = 0.16f;
constexpr float kChainSegmentLength = 0.5f;

// Makes a square sprite; a caller that needs another shape overwrites width and height afterwards,
// as ChainSegment does.
scene::Sprite MakeSprite(std::string name, int order, float size = kCellSize) {
    scene::Sprite sprite;
    sprite.sprite = std::move(name);
    sprite.width = size;
    sprite.height = size;
    sprite.sortingOrder = order;
    return sprite;
}

scene::Collider BoxCollider(std::string layer) {
    return {.layer = std::move(layer), .width = kCellSize, .height = kCellSize};
}

// Joins prefix and enumerator name into an object name, so an enumerator Stone with prefix
// "Blocker" gives "BlockerStone".
template <NamedEnum E>
std::string Named(std::string_view prefix, E value) {
    return std::string(prefix) + std::string(EnumName(value));
}

class Builder {
public:
    // The library is switched off before the first template is created under it, so no template is
    // ever active in the scene while it is being built.
    Builder(scene::Scene& scene, ecs::World& world) : scene_(scene), world_(world) {
        library_ = scene.Create("PieceTemplates");
        scene.SetActive(library_, false);
    }

    ObjectId Library() const { return library_; }

    // Common base of tiles, baskets, bombs, butterflies, collectibles and blockers. The binding is
    // moved into the object here, so its entity data must be complete before the call; scene
    // components can still be added to the returned id.
    ObjectId Piece(std::string name, std::string sprite, EntityBinding binding) {
        const ObjectId piece = scene_.Create(std::move(name), library_);
        scene_.AddComponent(piece, MakeSprite(std::move(sprite), kPieceOrder));
        // Butterfly::ShowState looks for this animator on the piece itself, not on its animated
        // child.
        scene_.AddComponent(piece, scene::Animator{});
        scene_.AddComponent(piece, std::move(binding));
        return piece;
    }

    // Starts a fresh binding for each piece, so data authored for one kind doesn't carry over to
    // the next.
    EntityBinding Binding() const { return EntityBinding(world_); }

    // Indicator with its arrows and idle sparkle, and the hint arrows: what makes a piece
    // chainable, with its collider.
    void MakeSelectable(ObjectId piece) {
        // The ids are gathered in a local Tile that is moved into the piece at the end, so a new
        // child has to be created and stored before that move.
        Tile tile;
        // Starts hidden. The booster arrows and the sparkle are its children and are hidden as
        // well, so showing an arrow takes both the indicator and that arrow being active.
        tile.booster = Child(piece, "Booster", std::string(kBoosterIndicator), false);
        tile.horizontalArrows =
            Child(tile.booster, "HorizontalArrows", BoosterArrowsSprite("horizontal"), false);
        tile.verticalArrows =
            Child(tile.booster, "VerticalArrows", BoosterArrowsSprite("vertical"), false);
        tile.diagonalLeftArrows =
            Child(tile.booster, "DiagonalLeftArrows", BoosterArrowsSprite("diagonal_left"), false);
        tile.diagonalRightArrows = Child(tile.booster, "DiagonalRightArrows",
                                         BoosterArrowsSprite("diagonal_right"), false);
        const ObjectId sparkle =
            Child(tile.booster, "Idle", std::string(kBoosterSparkle), false, kSparkleSize);
        scene_.AddComponent(tile.booster, BoosterAnimations{{sparkle}});
        // Hint arrows hang on the piece rather than on the indicator, so a hint can show on a
        // piece that has no booster.
        tile.hintHorizontalArrows =
            Child(piece, "HintHorizontalArrows", HintArrowsSprite("horizontal"), false);
        tile.hintVerticalArrows =
            Child(piece, "HintVerticalArrows", HintArrowsSprite("vertical"), false);
        tile.hintDiagonalLeftArrows =
            Child(piece, "HintDiagonalLeftArrows", HintArrowsSprite("diagonal_left"), false);
        tile.hintDiagonalRightArrows =
            Child(piece, "HintDiagonalRightArrows", HintArrowsSprite("diagonal_right"), false);
        scene_.AddComponent(piece, std::move(tile));
        scene_.AddComponent(piece, scene::Collider{.layer = "Tile",
                                                   .shape = scene::ColliderShape::Circle,
                                                   .radius = kTileColliderRadius});
    }

    void AddCounter(ObjectId piece, TileType type) {
        const ObjectId number = scene_.Create("Number", piece);
        scene_.SetLocalPosition(number, kCounterOffset);
        scene::Label label;
        label.text = "0";
        label.size = kCounterSize;
        label.sortingOrder = kPieceDecorationOrder + 1;
        scene_.AddComponent(number, std::move(label));
        // White on a dark badge: the bare number was lost on the piece's art. A child of the
        // number, so it shows and hides with it.
        const ObjectId badge = scene_.Create("Badge", number);
        scene_.AddComponent(badge, MakeSprite("badge_count", kPieceDecorationOrder, kCounterBadge));
        scene_.AddComponent(
            piece,
            LevelUpdate{
                .number = number, .spriteRenderer = piece, .levelSprites = {}, .type = type});
    }

    // Creates a sprite object under parent with its own active flag. The defaults suit decorations
    // drawn over the piece, a full cell in size; the sparkle passes a smaller size and the
    // butterfly body its own order.
    ObjectId Child(ObjectId parent, std::string name, std::string sprite, bool active,
                   float size = kDecorationSize, int order = kPieceDecorationOrder) {
        const ObjectId child = scene_.Create(std::move(name), parent);
        scene_.AddComponent(child, MakeSprite(std::move(sprite), order, size));
        scene_.SetActive(child, active);
        return child;
    }

    ObjectId ColorTile(ColorTileType color) {
        const ObjectId tile = Piece(Named("Tile", color), ColorTileSprite(color),
                                    Binding().Author(TileData{color}).Author(TilePosition{}));
        MakeSelectable(tile);
        return tile;
    }

    // A basket is a color tile with a TileLevel on its entity and a number label to show it. Its
    // TileData carries the color, as a plain tile's does.
    ObjectId Basket(ColorTileType color) {
        const ObjectId basket =
            Piece(Named("Basket", color), BasketSprite(color),
                  Binding().Author(TileData{color}).Author(TilePosition{}).Author(TileLevel{}));
        MakeSelectable(basket);
        AddCounter(basket, TileType::Basket);
        return basket;
    }

    ObjectId TimeBomb(ColorTileType color) {
        const ObjectId bomb = Piece(Named("TimeBomb", color), TimeBombSprite(color),
                                    Binding()
                                        .Author(TileData{color})
                                        .Author(TilePosition{})
                                        .Author(TileLevel{})
                                        .Author(TimeBombData{}));
        MakeSelectable(bomb);
        AddCounter(bomb, TileType::TimeBomb);
        return bomb;
    }

    // Needs AddButterflyLooks after Piece, because the root sprite is hidden and without the
    // animated child nothing of the butterfly would be drawn.
    ObjectId ButterflyPiece(ColorTileType color) {
        const ObjectId butterfly =
            Piece(Named("Butterfly", color), ButterflySprite(color, "resting"),
                  Binding().Author(TileData{color}).Author(TilePosition{}).Author(ButterflyData{}));
        // The drawn butterfly lives in the animated part; the piece's own sprite only sizes it.
        scene_.GetComponent<scene::Sprite>(butterfly)->visible = false;
        MakeSelectable(butterfly);
        AddButterflyLooks(butterfly, color, false);
        return butterfly;
    }

    // Builds the drawn part: an empty "Animated" object with the sprite on a "Body" child, so
    // moving the parent moves the drawing without moving the piece. With escaping set, the body
    // starts in the flying look and is raised from kPieceOrder to kEffectOrder, above the board.
    void AddButterflyLooks(ObjectId butterfly, ColorTileType color, bool escaping) {
        const ObjectId animated = scene_.Create("Animated", butterfly);
        const ObjectId body =
            Child(animated, "Body", ButterflySprite(color, escaping ? "flying" : "resting"), true,
                  kCellSize, escaping ? kEffectOrder : kPieceOrder);
        scene_.AddComponent(butterfly, Butterfly{.particleType = escaping,
                                                 .butterflySprites = {body},
                                                 .animatedPart = animated,
                                                 .looks = {ButterflySprite(color, "resting"),
                                                           ButterflySprite(color, "climbing"),
                                                           ButterflySprite(color, "flying")}});
    }

    // Skips MakeSelectable, so a collectible gets neither a Tile nor a collider and can't be
    // picked up as part of a chain.
    ObjectId CollectiblePiece(CollectibleType type) {
        const ObjectId piece =
            Piece(Named("Collectible", type), CollectibleSprite(type),
                  Binding().Author(CollectibleData{type}).Author(TilePosition{}));
        scene_.AddComponent(piece, Collectible{});
        return piece;
    }

    // Works in two passes over the type. The first adds entity data to the binding, which has to
    // happen before Piece takes the binding over; the second adds scene components, which need the
    // object Piece returns. A new blocker type may need a case in both.
    ObjectId BlockerPiece(BlockerType type) {
        EntityBinding binding = Binding();
        binding.Author(BlockerData{type}).Author(TilePosition{});
        switch (type) {
            case BlockerType::Stone:
            case BlockerType::ChocolateCube:
                // This marker is what makes the blocker hold its cell; a type left without it
                // falls with the tiles.
                binding.Author(UnmovableData{});
                break;
            case BlockerType::Waffle:
                binding.Author(TileLevel{});
                break;
            case BlockerType::Spawner:
                binding.Author(SpawnerData{});
                break;
            case BlockerType::HoneyVase:
                binding.Author(HoneyVaseData{});
                break;
            case BlockerType::None:
            case BlockerType::Grass:
                break;
        }
        const ObjectId blocker =
            Piece(Named("Blocker", type), BlockerSprite(type), std::move(binding));
        scene_.AddComponent(blocker, Blocker{type});
        scene_.AddComponent(blocker, BoxCollider("Blocker"));
        switch (type) {
            case BlockerType::Grass:
                scene_.AddComponent(blocker, Grass{});
                break;
            case BlockerType::Stone:
                scene_.AddComponent(blocker, Stone{});
                break;
            case BlockerType::ChocolateCube:
                scene_.AddComponent(blocker, ChocolateCube{});
                break;
            case BlockerType::Waffle: {
                scene_.AddComponent(blocker, Waffle{});
                LevelUpdate counter;
                // number is left unset, since a waffle shows its layers through its sprite and has
                // no label; UpdateNum on it would log an error.
                counter.spriteRenderer = blocker;
                counter.type = TileType::Blocker;
                // Filled from one layer upwards because UpdateSprite reads entry level - 1: three
                // layers take entry 2, blocker_waffle_3. Starting at another number would shift
                // every look.
                for (int layers = 1; layers <= kMaxWaffleLevel; ++layers) {
                    counter.levelSprites.push_back(WaffleSprite(layers));
                }
                scene_.AddComponent(blocker, std::move(counter));
                break;
            }
            case BlockerType::Spawner:
                scene_.AddComponent(blocker, Spawner{});
                break;
            case BlockerType::None:
            case BlockerType::HoneyVase:
                break;
        }
        return blocker;
    }

    // Covers are built without Piece, so they carry no entity binding and no animator. Ice and
    // Root get order 3 and the others order 1, which puts a piece at order 2 between them.
    ObjectId Cover(SlotType type) {
        const bool over = type == SlotType::Ice || type == SlotType::Root;
        const ObjectId cover = scene_.Create(Named("Slot", type), library_);
        scene_.AddComponent(
            cover, MakeSprite(SlotSprite(type), over ? kOverCoverOrder : kUnderCoverOrder));
        scene_.AddComponent(cover, Slot{type});
        scene_.AddComponent(cover, BoxCollider("Slot"));
        if (type == SlotType::Ice) {
            scene_.AddComponent(cover, Ice{});
            // Ice shares the waffle's scheme: entry 0 is level 1 and entry 1 is level 2. The
            // template itself starts with the level 2 sprite, from SlotSprite.
            LevelUpdate counter;
            counter.spriteRenderer = cover;
            for (int level = 1; level <= kMaxIceLevel; ++level) {
                counter.levelSprites.push_back(IceSprite(level));
            }
            scene_.AddComponent(cover, std::move(counter));
        } else if (type == SlotType::Jelly) {
            scene_.AddComponent(cover, Jelly{});
        }
        return cover;
    }

    // A bare sprite object with no entity, animator or collider, used for backgrounds and flying
    // copies, which are only drawn.
    ObjectId Plain(std::string name, std::string sprite, int order) {
        const ObjectId object = scene_.Create(std::move(name), library_);
        scene_.AddComponent(object, MakeSprite(std::move(sprite), order));
        return object;
    }

    ObjectId ChainSegment() {
        const ObjectId segment = scene_.Create("ChainSegment", library_);
        const ObjectId line = scene_.Create("Line", segment);
        // Moves the line up by half its length, 0.25, so that it runs from 0 to 0.5 above the
        // segment's origin. Turning or stretching the segment then leaves the end at the origin in
        // place.
        scene_.SetLocalPosition(line, {0.0f, kChainSegmentLength * 0.5f, 0.0f});
        scene::Sprite sprite = MakeSprite(std::string(kChainSegment), kPieceDecorationOrder);
        sprite.width = kChainSegmentWidth;
        sprite.height = kChainSegmentLength;
        scene_.AddComponent(line, std::move(sprite));
        return segment;
    }

private:
    scene::Scene& scene_;
    ecs::World& world_;
    ObjectId library_;
};

// Makes one object per entry of the enumeration, in kEntries order. Callers index the result by
// enumeration value, which holds only while the entries are listed by value from 0 without gaps.
template <NamedEnum E, class Make>
std::vector<ObjectId> PerValue(Make make, bool skipFirst = false) {
    std::vector<ObjectId> list;
    for (const auto& entry : EnumInfo<E>::kEntries) {
        // The skipped entry still takes a place as a null id. Leaving it out would move each later
        // template down by one, so that value 1 would find the template of value 2.
        const bool skip = skipFirst && static_cast<int>(entry.value) == 0;
        list.push_back(skip ? scene::kNullObject : make(entry.value));
    }
    return list;
}

}  // namespace

PieceTemplates BuildPieceTemplates(scene::Scene& scene, ecs::World& world) {
    Builder b(scene, world);
    PieceTemplates t;
    t.library = b.Library();
    t.colorTiles = PerValue<ColorTileType>([&](ColorTileType c) { return b.ColorTile(c); });
    // The final true leaves value 0 null, here SlotType Normal; blockers and collectibles do the
    // same for None. Color lists have no such entry and build every value.
    t.slots = PerValue<SlotType>([&](SlotType s) { return b.Cover(s); }, true);
    t.blockers = PerValue<BlockerType>([&](BlockerType k) { return b.BlockerPiece(k); }, true);
    t.collectibles =
        PerValue<CollectibleType>([&](CollectibleType k) { return b.CollectiblePiece(k); }, true);
    t.baskets = PerValue<ColorTileType>([&](ColorTileType c) { return b.Basket(c); });
    t.timeBombs = PerValue<ColorTileType>([&](ColorTileType c) { return b.TimeBomb(c); });
    t.butterflies = PerValue<ColorTileType>([&](ColorTileType c) { return b.ButterflyPiece(c); });
    // Drawn at kFlyingCopyOrder, above pieces and their decorations, so a copy on its way to a
    // basket isn't hidden by the tiles it crosses.
    t.flyingTiles = PerValue<ColorTileType>([&](ColorTileType c) {
        return b.Plain(Named("FlyingTile", c), ColorTileSprite(c), kFlyingCopyOrder);
    });
    t.flyingButterflies = PerValue<ColorTileType>([&](ColorTileType c) {
        return b.Plain(Named("FlyingButterfly", c), ButterflySprite(c, "flying"), kFlyingCopyOrder);
    });
    t.lightBackground = b.Plain("LightBackground", std::string(kBoardLight), kBoardSquareOrder);
    t.darkBackground = b.Plain("DarkBackground", std::string(kBoardDark), kBoardSquareOrder);
    t.chainSegment = b.ChainSegment();
    return t;
}

}  // namespace cf::board
