#include "village/catalogue_data.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "board/asset_root.h"
#include "platform/log/log.h"
#include "village/cake_recipes.h"

namespace cf::village {

namespace {

constexpr std::array<std::string_view, 3> kBuildingIds = {"Store", "Lab", "Shop"};

void ExpectSprite(const board::JsonCursor& at, const std::string& sprite,
                  const std::set<std::string, std::less<>>& sprites) {
    if (!sprites.contains(sprite)) {
        at.Fail("names sprite \"" + sprite + "\", which no atlas holds (assets/svg/sprites.txt)");
    }
}

void CheckBuildings(const CakeGameData& data, const board::JsonCursor& at,
                    const std::set<std::string, std::less<>>& sprites) {
    const board::JsonCursor list = at.Key("buildingsData");
    if (data.buildingsData.empty() || data.buildingsData[0].BuildingID != kConstructionId) {
        list.Fail("must start with the construction site, BuildingID \"Construction\"");
    }
    std::map<std::string, int, std::less<>> seen;
    for (std::size_t i = 0; i < data.buildingsData.size(); ++i) {
        const CakeBuilding& building = data.buildingsData[i];
        const board::JsonCursor entry = list.Index(i);
        const bool known = building.BuildingID == kConstructionId ||
                           std::find(kBuildingIds.begin(), kBuildingIds.end(),
                                     building.BuildingID) != kBuildingIds.end();
        if (!known) {
            entry.Key("BuildingID")
                .Fail("is \"" + building.BuildingID +
                      "\"; a building is Construction, Store, Lab or Shop");
        }
        if (++seen[building.BuildingID] > 1) {
            entry.Key("BuildingID").Fail("repeats \"" + building.BuildingID + "\"");
        }
        ExpectSprite(entry.Key("Icon"), building.Icon, sprites);
        for (std::size_t u = 0; u < building.Upgrades.size(); ++u) {
            const board::JsonCursor upgrade = entry.Key("Upgrades").Index(u);
            if (building.Upgrades[u].Cost <= 0) {
                upgrade.Key("Cost").Fail("is " + std::to_string(building.Upgrades[u].Cost) +
                                         "; an upgrade costs at least one coin");
            }
            ExpectSprite(upgrade.Key("Icon"), building.Upgrades[u].Icon, sprites);
        }
    }
    for (const std::string_view id : kBuildingIds) {
        if (!seen.contains(id)) {
            list.Fail("has no building \"" + std::string(id) + "\"");
        }
    }
}

void CheckItems(const CakeGameData& data, const board::JsonCursor& at,
                const std::set<std::string, std::less<>>& sprites) {
    const board::JsonCursor list = at.Key("exteriorsData").Key("Items");
    std::map<std::string, std::size_t, std::less<>> names;
    std::array<int, kDecorationTypeCount> perType{};
    for (std::size_t i = 0; i < data.exteriorsData.Items.size(); ++i) {
        const CakeExteriorItem& item = data.exteriorsData.Items[i];
        const board::JsonCursor entry = list.Index(i);
        if (item.Name.empty()) {
            entry.Key("Name").Fail("is empty");
        }
        if (const auto [it, fresh] = names.emplace(item.Name, i); !fresh) {
            entry.Key("Name").Fail("repeats \"" + item.Name + "\" of Items[" +
                                   std::to_string(it->second) + "]");
        }
        ExpectSprite(entry.Key("Icon"), item.Icon, sprites);
        if (item.Type == DecorationType::Bench && item.RotateIcon.empty()) {
            entry.Key("RotateIcon").Fail("is missing; a bench needs its mirrored picture");
        }
        if (!item.RotateIcon.empty()) {
            ExpectSprite(entry.Key("RotateIcon"), item.RotateIcon, sprites);
        }
        if (item.Level < 0) {
            entry.Key("Level").Fail("is " + std::to_string(item.Level) + "; it must be 0 or more");
        }
        if (item.Price < 0) {
            entry.Key("Price").Fail("is " + std::to_string(item.Price) + "; it must be 0 or more");
        }
        ++perType[static_cast<std::size_t>(item.Type)];
    }
    for (int type = 0; type < kDecorationTypeCount; ++type) {
        if (perType[static_cast<std::size_t>(type)] == 0) {
            list.Fail("has no decoration of type " + std::to_string(type) + " (" +
                      std::string(DecorationTypeName(static_cast<DecorationType>(type))) +
                      "); every group of places needs one");
        }
    }
}

void CheckRecipes(const CakeGameData& data, const board::JsonCursor& at,
                  const std::set<std::string, std::less<>>& sprites) {
    const board::JsonCursor list = at.Key("recipesData");
    for (std::size_t i = 0; i < data.recipesData.size(); ++i) {
        const CakeRecipe& recipe = data.recipesData[i];
        const board::JsonCursor entry = list.Index(i);
        if (recipe.Number != static_cast<int>(i)) {
            entry.Key("Number").Fail("is " + std::to_string(recipe.Number) +
                                     "; it must be the recipe's position, " + std::to_string(i));
        }
        if (recipe.Name != "Cake" + std::to_string(i + 1)) {
            entry.Key("Name").Fail("is \"" + recipe.Name + "\"; it must be \"Cake" +
                                   std::to_string(i + 1) + "\"");
        }
        if (recipe.Items.size() != 3) {
            entry.Key("Items").Fail("has " + std::to_string(recipe.Items.size()) +
                                    " stages; a recipe has 3");
        }
        for (std::size_t s = 0; s < recipe.Items.size(); ++s) {
            ExpectSprite(entry.Key("Items").Index(s).Key("Icon"), recipe.Items[s].Icon, sprites);
        }
    }
    CheckRecipeCosts(data, list, sprites);
}

}  // namespace

std::string_view DecorationTypeName(DecorationType type) {
    return board::EnumInfo<DecorationType>::kEntries[static_cast<std::size_t>(type)].name;
}

bool ShowsVariantObject(DecorationType type) {
    return type == DecorationType::Tree || type == DecorationType::Fountain;
}

const CakeExteriorItem* CakeGameData::FindItem(std::string_view name) const {
    for (const CakeExteriorItem& item : exteriorsData.Items) {
        if (item.Name == name) {
            return &item;
        }
    }
    return nullptr;
}

const CakeBuilding* CakeGameData::FindBuilding(std::string_view buildingId) const {
    for (const CakeBuilding& building : buildingsData) {
        if (building.BuildingID == buildingId) {
            return &building;
        }
    }
    return nullptr;
}

namespace {

CakeGameData ReadCatalogue(const board::Json& json, const std::string& file,
                           const std::set<std::string, std::less<>>& sprites) {
    CakeGameData data = board::ReadRecord<CakeGameData>(json, file);
    const board::JsonCursor at(json, file);
    CheckBuildings(data, at, sprites);
    CheckItems(data, at, sprites);
    CheckRecipes(data, at, sprites);
    return data;
}

}  // namespace

CakeGameData ReadCakeGameData(const std::filesystem::path& path, const std::string& file,
                              const std::set<std::string, std::less<>>& sprites) {
    return ReadCatalogue(board::ParseJsonFile(path, file), file, sprites);
}

CakeGameData ReadCakeGameDataText(std::string_view text, const std::string& file,
                                  const std::set<std::string, std::less<>>& sprites) {
    return ReadCatalogue(board::ParseJsonText(text, file), file, sprites);
}

std::set<std::string, std::less<>> KnownSprites(const std::filesystem::path& assetRoot) {
    std::set<std::string, std::less<>> names;
    std::ifstream manifest(assetRoot / "svg" / "sprites.txt");
    if (manifest) {
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream fields(line);
            std::string atlas;
            std::string sprite;
            if (!(fields >> atlas >> sprite) || atlas.starts_with('#')) {
                continue;
            }
            if (const std::size_t colour = sprite.find("{c}"); colour != std::string::npos) {
                for (int c = 1; c <= 6; ++c) {
                    names.insert(std::string(sprite).replace(colour, 3, std::to_string(c)));
                }
            } else {
                names.insert(sprite);
            }
        }
        return names;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assetRoot / "atlas", error)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        try {
            const board::Json atlas = board::ParseJsonFile(entry.path(), entry.path().string());
            if (const auto sprites = atlas.find("sprites");
                sprites != atlas.end() && sprites->is_object()) {
                for (const auto& item : sprites->items()) {
                    names.insert(item.key());
                }
            }
        } catch (const board::DataError& bad) {
            log::Error(std::string(bad.what()) + "; its sprites are not counted");
        }
    }
    return names;
}

std::shared_ptr<const CakeGameData> LoadShippedCatalogue() {
    static const std::shared_ptr<const CakeGameData> shipped =
        []() -> std::shared_ptr<const CakeGameData> {
        const std::filesystem::path root = board::AssetRoot();
        try {
            return std::make_shared<const CakeGameData>(ReadCakeGameData(
                root / kCatalogueFile, std::string(kCatalogueFile), KnownSprites(root)));
        } catch (const board::DataError& error) {
            log::Error(std::string(error.what()) + "; the village has no buildings or decorations");
        }
        return nullptr;
    }();
    return shipped;
}

}  // namespace cf::village
