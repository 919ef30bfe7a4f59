#include "support/board_fixture.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/piece_looks.h"
#include "board/piece_views.h"
#include "board/tile_utils.h"
#include "board/tile_view.h"
#include "platform/random/random.h"
#include "platform/scene/object_pool.h"

namespace cf::test {
namespace {

using namespace board;

constexpr std::string_view kColorLetters = "ROYGBP";      // Color1 .. Color6
constexpr std::string_view kBoosterLetters = "hvlrcxsb";  // BoosterType 0 .. 7

struct CellSpec {
    LevelTileData tile;
    int counter = 0;  // basket, time bomb, waffle
    int iceLevel = 0;
    std::vector<BoosterType> boosters;
    bool pending = false;
    bool unmovable = false;
};

std::vector<std::string> Split(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

class CellParser {
public:
    explicit CellParser(std::string_view token) : token_(token) {}

    CellSpec Parse() {
        CellSpec cell;
        ParseCover(cell);
        ParsePiece(cell);
        ParseMarks(cell);
        return cell;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::invalid_argument("\"" + std::string(token_) + "\": " + why);
    }
    bool AtEnd() const { return at_ >= token_.size(); }
    char Peek() const { return AtEnd() ? '\0' : token_[at_]; }
    char Next() {
        if (AtEnd()) {
            Fail("ends too early");
        }
        return token_[at_++];
    }
    int Number() {
        const std::size_t start = at_;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            ++at_;
        }
        if (start == at_) {
            Fail("needs a number at position " + std::to_string(start));
        }
        return std::stoi(std::string(token_.substr(start, at_ - start)));
    }
    ColorTileType Color() {
        const char letter = Next();
        const std::size_t index = kColorLetters.find(letter);
        if (index == std::string_view::npos) {
            Fail(std::string("'") + letter + "' is not a colour (R O Y G B P)");
        }
        return static_cast<ColorTileType>(index);
    }

    void ParseCover(CellSpec& cell) {
        const char first = Peek();
        if (first == 'i' && at_ + 1 < token_.size() &&
            std::isdigit(static_cast<unsigned char>(token_[at_ + 1]))) {
            ++at_;
            cell.tile.SlotType = SlotType::Ice;
            cell.iceLevel = Number();
        } else if (first == 'j') {
            cell.tile.SlotType = SlotType::Jelly;
            ++at_;
        } else if (first == 'p') {
            cell.tile.SlotType = SlotType::Plot;
            ++at_;
        } else if (first == 'x') {
            cell.tile.SlotType = SlotType::Root;
            ++at_;
        }
    }

    void ParsePiece(CellSpec& cell) {
        LevelTileData& tile = cell.tile;
        const char first = Next();
        if (kColorLetters.find(first) != std::string_view::npos) {
            --at_;
            tile.TileType = TileType::Color;
            tile.ColorTileType = Color();
            return;
        }
        switch (first) {
            case '.':
                tile.TileType = TileType::Empty;
                return;
            case 'h':
                tile.TileType = TileType::Hole;
                return;
            case '?': {
                const int entry = Number();
                if (entry < 1 || entry > 6) {
                    Fail("random colour entries are ?1 .. ?6");
                }
                tile.TileType = TileType::RandomColor;
                tile.RandomColorTileType = static_cast<RandomColorTileType>(entry - 1);
                return;
            }
            case 'b':
            case 't':
                tile.TileType = first == 'b' ? TileType::Basket : TileType::TimeBomb;
                tile.ColorTileType = Color();
                cell.counter = Number();
                return;
            case 'f':
                tile.TileType = TileType::Butterfly;
                tile.ColorTileType = Color();
                return;
            case '#':
                ParseBlocker(cell);
                return;
            case '$':
                ParseCollectible(cell);
                return;
            default:
                Fail(std::string("'") + first + "' starts no piece");
        }
    }

    void ParseBlocker(CellSpec& cell) {
        cell.tile.TileType = TileType::Blocker;
        const char kind = Next();
        switch (kind) {
            case 'g':
                cell.tile.BlockerType = BlockerType::Grass;
                break;
            case 's':
                cell.tile.BlockerType = BlockerType::Stone;
                break;
            case 'c':
                cell.tile.BlockerType = BlockerType::ChocolateCube;
                break;
            case 'w':
                cell.tile.BlockerType = BlockerType::Waffle;
                cell.counter = Number();
                break;
            case 'p':
                cell.tile.BlockerType = BlockerType::Spawner;
                break;
            case 'v':
                cell.tile.BlockerType = BlockerType::HoneyVase;
                break;
            default:
                Fail(std::string("'#") + kind + "' is no blocker (#g #s #c #w<n> #p #v)");
        }
    }

    void ParseCollectible(CellSpec& cell) {
        const std::size_t start = at_;
        while (!AtEnd() && std::islower(static_cast<unsigned char>(Peek()))) {
            ++at_;
        }
        const std::string name(token_.substr(start, at_ - start));
        for (const auto& entry : EnumInfo<CollectibleType>::kEntries) {
            if (entry.value != CollectibleType::None && Lower(entry.name) == name) {
                cell.tile.TileType = TileType::Collectible;
                cell.tile.CollectibleType = entry.value;
                return;
            }
        }
        Fail("\"" + name + "\" is no collectible");
    }

    void ParseMarks(CellSpec& cell) {
        while (!AtEnd()) {
            const char mark = Next();
            if (mark == '~') {
                cell.pending = true;
            } else if (mark == '!') {
                cell.unmovable = true;
            } else if (mark == '*') {
                const char letter = Next();
                const std::size_t index = kBoosterLetters.find(letter);
                if (index == std::string_view::npos) {
                    Fail(std::string("'*") + letter + "' is no booster (*h *v *l *r *c *x *s *b)");
                }
                cell.boosters.push_back(static_cast<BoosterType>(index));
            } else {
                Fail(std::string("'") + mark + "' is no mark (*<booster> ~ !)");
            }
        }
    }

    std::string_view token_;
    std::size_t at_ = 0;
};

std::vector<std::vector<std::string>> Grid(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> grid;
    for (const std::string& row : rows) {
        grid.push_back(Split(row));
        if (grid.back().size() != grid.front().size()) {
            throw std::invalid_argument("row " + std::to_string(grid.size() - 1) + " has " +
                                        std::to_string(grid.back().size()) + " cells, row 0 has " +
                                        std::to_string(grid.front().size()));
        }
    }
    if (grid.empty() || grid.front().empty()) {
        throw std::invalid_argument("the grid has no cells");
    }
    return grid;
}

CellSpec ParseAt(const std::vector<std::vector<std::string>>& grid, int x, int y) {
    try {
        return CellParser(grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]).Parse();
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                    error.what());
    }
}

template <class T>
void SetOn(ecs::World& world, ecs::Entity entity, T value) {
    world.Add<T>(entity, std::move(value));
}

std::string ColorLetter(ColorTileType color) {
    return std::string(1, kColorLetters[static_cast<std::size_t>(color)]);
}

}  // namespace

LevelData ParseLevel(const std::vector<std::string>& rows,
                     const std::vector<ColorTileType>& availableColors) {
    const auto grid = Grid(rows);
    LevelData level;
    level.Number = 1;
    level.Moves = 20;
    level.Height = static_cast<int>(grid.size());
    level.Width = static_cast<int>(grid.front().size());
    std::vector<bool> used(EnumCount<ColorTileType>(), false);
    for (int y = 0; y < level.Height; ++y) {
        for (int x = 0; x < level.Width; ++x) {
            CellSpec cell = ParseAt(grid, x, y);
            if (cell.iceLevel > 0 && cell.counter > 0 && cell.iceLevel != cell.counter) {
                throw std::invalid_argument(
                    "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                    "): a level record has one Level per cell, ice and counter differ");
            }
            cell.tile.Level = cell.counter > 0 ? cell.counter : cell.iceLevel;
            const TileType type = cell.tile.TileType;
            if (type == TileType::Color || type == TileType::Basket || type == TileType::TimeBomb ||
                type == TileType::Butterfly) {
                used[static_cast<std::size_t>(cell.tile.ColorTileType)] = true;
            }
            level.Tiles.push_back(cell.tile);
        }
    }
    level.AvailableColors = availableColors;
    for (std::size_t c = 0; level.AvailableColors.empty() && c < used.size(); ++c) {
        if (used[c]) {
            for (std::size_t k = c; k < used.size(); ++k) {
                if (used[k]) {
                    level.AvailableColors.push_back(static_cast<ColorTileType>(k));
                }
            }
        }
    }
    if (level.AvailableColors.empty()) {
        for (const auto& entry : EnumInfo<ColorTileType>::kEntries) {
            level.AvailableColors.push_back(entry.value);
        }
    }
    return level;
}

BoardFixture::BoardFixture(const std::vector<std::string>& rows, BoardFixtureOptions options) {
    services_.Random().Seed(options.seed);
    templates = BuildPieceTemplates(scene, world);
    particleTemplates = BuildParticleTemplates(scene);
    tilePools = std::make_unique<TilePools>(services_.Services(), scene, templates);
    particlePools = std::make_unique<ParticlePools>(scene, particleTemplates);

    level = std::make_shared<LevelData>(ParseLevel(rows, options.availableColors));
    level->Goals = options.goals;
    const std::vector<ColorTileType>& permutation =
        options.permutation.empty() ? level->AvailableColors : options.permutation;
    prefs::Preferences& store = services_.Prefs();
    store.SetInt(kNumAvailableColorsKey, static_cast<int>(permutation.size()));
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        store.SetInt(AvailableColorKey(static_cast<int>(i)), static_cast<int>(permutation[i]));
    }
    tilePools->Initialize(level);
    particlePools->Initialize(*level);

    board.Reset(level->Width, level->Height);
    const float halfWidth = looks::kCellSize * static_cast<float>(board.Width - 1) * 0.5f;
    const float halfHeight = looks::kCellSize * static_cast<float>(board.Height - 1) * 0.5f;
    for (int y = 0; y < board.Height; ++y) {
        for (int x = 0; x < board.Width; ++x) {
            board.TilePositions[static_cast<std::size_t>(board.Index(x, y))] = {
                looks::kCellSize * static_cast<float>(x) - halfWidth,
                -looks::kCellSize * static_cast<float>(y) + halfHeight, 0.0f};
        }
    }
    context = std::make_unique<BoardContext>(
        BoardContext{services_.Services(), world, scene, *tilePools, *particlePools, tweens,
                     sequencer, options.attachInput ? &input : nullptr, &events});
    const auto grid = Grid(rows);
    for (int y = 0; y < board.Height; ++y) {
        for (int x = 0; x < board.Width; ++x) {
            Place(x, y, grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
        }
    }
}

BoardFixture::~BoardFixture() = default;

ecs::Entity BoardFixture::EntityAt(int x, int y) const {
    return board.TileEntities[static_cast<std::size_t>(Cell(x, y))];
}

scene::ObjectId BoardFixture::ObjectAt(int x, int y) const {
    return board.TileGos[static_cast<std::size_t>(Cell(x, y))];
}

scene::ObjectId BoardFixture::SlotAt(int x, int y) const {
    return board.Slots[static_cast<std::size_t>(Cell(x, y))];
}

void BoardFixture::Place(int x, int y, std::string_view token) {
    CellSpec cell;
    try {
        cell = CellParser(token).Parse();
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                    error.what());
    }
    board.RequireCell(Cell(x, y), "BoardFixture::Place");
    const auto i = static_cast<std::size_t>(Cell(x, y));
    if (!board.TileGos[i].IsNull()) {
        scene::ReturnToPool(scene, board.TileGos[i]);
    } else if (world.IsAlive(board.TileEntities[i])) {
        world.Destroy(board.TileEntities[i]);
    }
    board.TileEntities[i] = {};
    board.TileGos[i] = scene::kNullObject;
    if (!board.Slots[i].IsNull()) {
        scene::ReturnToPool(scene, board.Slots[i]);
        board.Slots[i] = scene::kNullObject;
    }

    const LevelTileData& tile = cell.tile;
    scene::ObjectId object;
    switch (tile.TileType) {
        case TileType::Color:
            object = tilePools->colorTilePools.Get(tile.ColorTileType);
            break;
        case TileType::RandomColor:
            object = tilePools->GetRandomColorTile(tile.RandomColorTileType);
            break;
        case TileType::Blocker:
            object = tilePools->blockerPools.Get(tile.BlockerType);
            break;
        case TileType::Collectible:
            object = tilePools->collectiblePools.Get(tile.CollectibleType);
            break;
        case TileType::Basket:
            object = tilePools->basketPools.Get(tile.ColorTileType);
            break;
        case TileType::TimeBomb:
            object = tilePools->timeBombPools.Get(tile.ColorTileType);
            break;
        case TileType::Butterfly:
            object = tilePools->butterflyPools.Get(tile.ColorTileType);
            break;
        case TileType::Hole:
            board.TileEntities[i] = world.Create();
            world.Add(board.TileEntities[i], HoleSlotData{});
            break;
        case TileType::Food:
        case TileType::Empty:
            break;
    }
    const scene::Vec3 position = board.TilePositions[i];
    if (!object.IsNull()) {
        const ecs::Entity entity = EntityOf(scene, object);
        SetOn(world, entity, TilePosition{x, y});
        SetOn(world, entity, Translation{position.x, position.y, position.z});
        SetOn(world, entity, LocalToWorld{});
        scene.SetWorldPosition(object, position);
        board.TileEntities[i] = entity;
        board.TileGos[i] = object;
        if (const LevelUpdate* counter = scene.GetComponent<LevelUpdate>(object);
            counter && world.Has<TileLevel>(entity)) {
            SetOn(world, entity, TileLevel{cell.counter});
            if (counter->number.IsNull()) {
                counter->UpdateSprite(scene, cell.counter);
            } else {
                counter->UpdateNum(scene, cell.counter);
            }
        }
        if (!cell.boosters.empty()) {
            if (Tile* view = scene.GetComponent<Tile>(object)) {
                for (BoosterType type : cell.boosters) {
                    view->EnQueue(type);
                }
                SetOn(world, entity, BoosterData{cell.boosters.back()});
                view->AddBooster(scene, cell.boosters.back());
            } else {
                throw std::invalid_argument("cell (" + std::to_string(x) + ", " +
                                            std::to_string(y) + ") \"" + std::string(token) +
                                            "\": only selectable pieces carry boosters");
            }
        }
        if (cell.pending) {
            SetOn(world, entity, PendingBoosterData{});
        }
        if (cell.unmovable) {
            SetOn(world, entity, UnmovableData{});
        }
    }
    if (tile.SlotType != SlotType::Normal) {
        const scene::ObjectId cover = tilePools->slotPools.Get(tile.SlotType);
        scene.SetWorldPosition(cover, position);
        board.Slots[i] = cover;
        if (Ice* ice = scene.GetComponent<Ice>(cover)) {
            ice->SetLevel(cell.iceLevel);
            scene.GetComponent<LevelUpdate>(cover)->UpdateSprite(scene, cell.iceLevel);
        }
    }
}

std::vector<std::string> BoardFixture::Render() const {
    return RenderBoard(world, scene, board);
}

std::vector<std::string> RenderBoard(const ecs::World& w, const scene::Scene& scene,
                                     const BoardArrays& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.Height; ++y) {
        std::string row;
        for (int x = 0; x < board.Width; ++x) {
            const auto i = static_cast<std::size_t>(board.Index(x, y));
            std::string token;
            if (const Slot* slot = scene.GetComponent<Slot>(board.Slots[i])) {
                switch (slot->Type) {
                    case SlotType::Ice:
                        token +=
                            "i" + std::to_string(scene.GetComponent<Ice>(board.Slots[i])->level);
                        break;
                    case SlotType::Jelly:
                        token += "j";
                        break;
                    case SlotType::Plot:
                        token += "p";
                        break;
                    case SlotType::Root:
                        token += "x";
                        break;
                    case SlotType::Normal:
                        break;
                }
            }
            const ecs::Entity e = board.TileEntities[i];
            const scene::ObjectId object = board.TileGos[i];
            if (e.IsNull()) {
                token += ".";
            } else if (w.Has<HoleSlotData>(e)) {
                token += "h";
            } else if (const TileData* tile = w.TryGet<TileData>(e)) {
                const LevelUpdate* counter = scene.GetComponent<LevelUpdate>(object);
                if (w.Has<ButterflyData>(e)) {
                    token += "f" + ColorLetter(tile->Type);
                } else if (const TileLevel* level = w.TryGet<TileLevel>(e)) {
                    const bool bomb = counter != nullptr && counter->type == TileType::TimeBomb;
                    token +=
                        (bomb ? "t" : "b") + ColorLetter(tile->Type) + std::to_string(level->level);
                } else {
                    token += ColorLetter(tile->Type);
                }
            } else if (const BlockerData* blocker = w.TryGet<BlockerData>(e)) {
                switch (blocker->Type) {
                    case BlockerType::Grass:
                        token += "#g";
                        break;
                    case BlockerType::Stone:
                        token += "#s";
                        break;
                    case BlockerType::ChocolateCube:
                        token += "#c";
                        break;
                    case BlockerType::Waffle: {
                        const TileLevel* level = w.TryGet<TileLevel>(e);
                        token += "#w" + std::to_string(level ? level->level : 0);
                        break;
                    }
                    case BlockerType::Spawner:
                        token += "#p";
                        break;
                    case BlockerType::HoneyVase:
                        token += "#v";
                        break;
                    case BlockerType::None:
                        token += "#?";
                        break;
                }
            } else if (const CollectibleData* collectible = w.TryGet<CollectibleData>(e)) {
                token += "$" + Lower(EnumName(collectible->Type));
            } else {
                token += "?";
            }
            const Tile* view = scene.GetComponent<Tile>(object);
            if (view != nullptr && !view->boosterList.empty()) {
                for (BoosterType type : view->boosterList) {
                    token += std::string("*") + kBoosterLetters[static_cast<std::size_t>(type)];
                }
            } else if (const BoosterData* booster = w.TryGet<BoosterData>(e)) {
                token +=
                    std::string("*") + kBoosterLetters[static_cast<std::size_t>(booster->Type)];
            }
            if (w.Has<PendingBoosterData>(e)) {
                token += "~";
            }
            if (w.Has<UnmovableData>(e)) {
                token += "!";
            }
            row += (x == 0 ? "" : " ") + token;
        }
        rows.push_back(row);
    }
    return rows;
}

void BoardFixture::Raise(const board::ResultEvents& raised) {
    board::RaiseResultEvents(world, &events, raised);
}

std::vector<std::string> BoardFixture::TakeEvents() {
    return events.TakeLines();
}

std::vector<std::string> BoardFixture::TakeSounds() {
    std::vector<std::string> sounds = soundSink_.Audible();
    soundSink_.Clear();
    return sounds;
}

void BoardFixture::RunFor(double seconds, float dt) {
    const auto steps = static_cast<int>(std::ceil(seconds / static_cast<double>(dt) - 1e-9));
    for (int step = 0; step < steps; ++step) {
        sequencer.Update(dt);
        tweens.Update(scene, dt);
        scene.Update(dt);
    }
}

}  // namespace cf::test
