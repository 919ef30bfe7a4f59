#pragma once

#include <cstdint>
#include <string>

// One record type per table; the table carries the type's name and each field is a column of the
// same name. `ID` is assigned by the database on insert, and updates and deletes find the row by
// it.
namespace cf::persistence {

struct CakeShop {
    std::int32_t ID = 0;
    std::string ShopID;       // BuildingID of the village catalogue
    std::int32_t Amount = 0;  // kept for the schema; nothing reads it
    std::int32_t Level = 0;

    bool operator==(const CakeShop&) const = default;
};

struct CakeShopExterior {
    std::int32_t ID = 0;
    std::string ExteriorID;  // decoration item Name
    std::int32_t Using = 0;  // 1: shown in its place in the village; 0: owned only

    bool operator==(const CakeShopExterior&) const = default;
};

struct CakeShopRecipe {
    std::int32_t ID = 0;
    std::string CakeID;      // "Cake" followed by the recipe's number, from "Cake1"
    std::int32_t Level = 0;  // completed stages, 0 to 3

    bool operator==(const CakeShopRecipe&) const = default;
};

struct CakeElementCollect {
    std::int32_t ID = 0;
    std::string ElementID;  // CollectibleType name, e.g. "Egg"
    std::int32_t Amount = 0;

    bool operator==(const CakeElementCollect&) const = default;
};

}  // namespace cf::persistence
