#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/json_record.h"
#include "board/level_validation.h"

// The village catalogue: the buildings' pictures and upgrades, the decorations sold for stars and
// the cake recipes, read from assets/catalogue/CakeGameData.json.
namespace cf::village {

// Also the index of the decoration's group of places in the village.
enum class DecorationType : std::int32_t {
    Tree = 0,
    Bush = 1,
    Light = 2,
    Bench = 3,
    Fountain = 4,
    Tile = 5,
    Barn = 6,
    House = 7,
};
inline constexpr int kDecorationTypeCount = 8;

std::string_view DecorationTypeName(DecorationType type);
// Trees and fountains show a variant object per item; the other kinds one picture.
bool ShowsVariantObject(DecorationType type);

// One level a building can be raised to: what it costs in coins and the picture drawn over the
// building from that level on.
struct BuildingUpgrade {
    int Cost = 0;
    std::string Icon;
};

struct CakeBuilding {
    std::string BuildingID;  // "Construction" (entry 0), "Store", "Lab", "Shop"
    std::string Icon;
    // Level 1 is the built building; entry i raises it from level i + 1 to i + 2.
    std::vector<BuildingUpgrade> Upgrades;

    int MaxLevel() const { return static_cast<int>(Upgrades.size()) + 1; }
};

struct CakeExteriorItem {
    std::string Name;
    std::string Icon;
    std::string RotateIcon;  // the mirrored picture; benches at flipped places
    DecorationType Type = DecorationType::Tree;
    int Level = 0;  // available once "next_level" is greater
    int Price = 0;  // stars
};

struct CakeExteriors {
    std::string ExteriorID;
    std::vector<CakeExteriorItem> Items;  // catalogue order
};

struct CakeUnlockItem {
    std::string ElementID;  // an ingredient, a CollectibleType name
    int Amount = 0;         // 0: not needed
};

struct CakeRecipeItem {
    int Level = 0;
    std::string Icon;
    std::string Recipe;
    std::vector<CakeUnlockItem> Unlock;
};

struct CakeRecipe {
    std::string Name;  // "Cake" + (Number + 1)
    int Number = 0;    // position in recipesData, from 0
    std::vector<CakeRecipeItem> Items;
};

struct CakeGameData {
    std::vector<CakeBuilding> buildingsData;
    CakeExteriors exteriorsData;
    std::vector<CakeRecipe> recipesData;

    const CakeExteriorItem* FindItem(std::string_view name) const;
    const CakeBuilding* FindBuilding(std::string_view buildingId) const;
};

inline constexpr std::string_view kConstructionId = "Construction";
inline constexpr std::string_view kCatalogueFile = "catalogue/CakeGameData.json";

// Reads and checks the catalogue; a DataError names the file, the field and the reason.
// `sprites` are the names the atlases hold: every picture must be one of them.
CakeGameData ReadCakeGameData(const std::filesystem::path& path, const std::string& file,
                              const std::set<std::string, std::less<>>& sprites);
// The same for the text of such a file.
CakeGameData ReadCakeGameDataText(std::string_view text, const std::string& file,
                                  const std::set<std::string, std::less<>>& sprites);

// The sprite names the build packs: the names of assets/svg/sprites.txt under `assetRoot`, else
// those of the built atlases (assets/atlas/*.json) beside it. Empty when neither is there.
std::set<std::string, std::less<>> KnownSprites(const std::filesystem::path& assetRoot);

// The shipped catalogue, read once per process; null (logged) when it cannot be used.
std::shared_ptr<const CakeGameData> LoadShippedCatalogue();

}  // namespace cf::village

namespace cf::board {

template <>
struct EnumInfo<village::DecorationType> {
    static constexpr std::string_view kTypeName = "DecorationType";
    static constexpr EnumEntry<village::DecorationType> kEntries[] = {
        {village::DecorationType::Tree, "Tree"},         {village::DecorationType::Bush, "Bush"},
        {village::DecorationType::Light, "Light"},       {village::DecorationType::Bench, "Bench"},
        {village::DecorationType::Fountain, "Fountain"}, {village::DecorationType::Tile, "Tile"},
        {village::DecorationType::Barn, "Barn"},         {village::DecorationType::House, "House"},
    };
};

template <>
struct JsonRecord<village::BuildingUpgrade> {
    static constexpr std::string_view kName = "BuildingUpgrade";
    static constexpr auto Fields() {
        using R = village::BuildingUpgrade;
        return std::tuple{Field("Cost", &R::Cost, Presence::Required),
                          Field("Icon", &R::Icon, Presence::Required)};
    }
};

template <>
struct JsonRecord<village::CakeBuilding> {
    static constexpr std::string_view kName = "CakeBuilding";
    static constexpr auto Fields() {
        using R = village::CakeBuilding;
        return std::tuple{Field("BuildingID", &R::BuildingID, Presence::Required),
                          Field("Icon", &R::Icon, Presence::Required),
                          Field("Upgrades", &R::Upgrades)};
    }
};

template <>
struct JsonRecord<village::CakeExteriorItem> {
    static constexpr std::string_view kName = "CakeExteriorItem";
    static constexpr auto Fields() {
        using R = village::CakeExteriorItem;
        return std::tuple{Field("Name", &R::Name, Presence::Required),
                          Field("Icon", &R::Icon, Presence::Required),
                          Field("RotateIcon", &R::RotateIcon),
                          Field("Type", &R::Type, Presence::Required),
                          Field("Level", &R::Level, Presence::Required),
                          Field("Price", &R::Price, Presence::Required)};
    }
};

template <>
struct JsonRecord<village::CakeExteriors> {
    static constexpr std::string_view kName = "CakeExteriors";
    static constexpr auto Fields() {
        using R = village::CakeExteriors;
        return std::tuple{Field("ExteriorID", &R::ExteriorID, Presence::Required),
                          Field("Items", &R::Items, Presence::Required)};
    }
};

template <>
struct JsonRecord<village::CakeUnlockItem> {
    static constexpr std::string_view kName = "CakeUnlockItem";
    static constexpr auto Fields() {
        using R = village::CakeUnlockItem;
        return std::tuple{Field("ElementID", &R::ElementID, Presence::Required),
                          Field("Amount", &R::Amount, Presence::Required)};
    }
};

template <>
struct JsonRecord<village::CakeRecipeItem> {
    static constexpr std::string_view kName = "CakeRecipeItem";
    static constexpr auto Fields() {
        using R = village::CakeRecipeItem;
        return std::tuple{Field("Level", &R::Level), Field("Icon", &R::Icon, Presence::Required),
                          Field("Recipe", &R::Recipe), Field("Unlock", &R::Unlock)};
    }
};

template <>
struct JsonRecord<village::CakeRecipe> {
    static constexpr std::string_view kName = "CakeRecipe";
    static constexpr auto Fields() {
        using R = village::CakeRecipe;
        return std::tuple{Field("Name", &R::Name, Presence::Required),
                          Field("Number", &R::Number, Presence::Required),
                          Field("Items", &R::Items, Presence::Required)};
    }
};

template <>
struct JsonRecord<village::CakeGameData> {
    static constexpr std::string_view kName = "CakeGameData";
    static constexpr auto Fields() {
        using R = village::CakeGameData;
        return std::tuple{Field("buildingsData", &R::buildingsData, Presence::Required),
                          Field("exteriorsData", &R::exteriorsData, Presence::Required),
                          Field("recipesData", &R::recipesData)};
    }
};

}  // namespace cf::board
