#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "persistence/records.h"

// How each record type maps to its table: the table's name and the columns besides `ID`, in
// schema order. Statements are composed only from these fixed names; values are always bound.
namespace cf::persistence {

template <typename Record>
struct Column {
    std::string_view name;
    std::variant<std::int32_t Record::*, std::string Record::*> field;
};

template <typename Record>
struct Table;

template <>
struct Table<CakeShop> {
    static constexpr std::string_view name = "CakeShop";
    static constexpr std::array columns{
        Column<CakeShop>{"ShopID", &CakeShop::ShopID},
        Column<CakeShop>{"Amount", &CakeShop::Amount},
        Column<CakeShop>{"Level", &CakeShop::Level},
    };
};

template <>
struct Table<CakeShopExterior> {
    static constexpr std::string_view name = "CakeShopExterior";
    static constexpr std::array columns{
        Column<CakeShopExterior>{"ExteriorID", &CakeShopExterior::ExteriorID},
        Column<CakeShopExterior>{"Using", &CakeShopExterior::Using},
    };
};

template <>
struct Table<CakeShopRecipe> {
    static constexpr std::string_view name = "CakeShopRecipe";
    static constexpr std::array columns{
        Column<CakeShopRecipe>{"CakeID", &CakeShopRecipe::CakeID},
        Column<CakeShopRecipe>{"Level", &CakeShopRecipe::Level},
    };
};

template <>
struct Table<CakeElementCollect> {
    static constexpr std::string_view name = "CakeElementCollect";
    static constexpr std::array columns{
        Column<CakeElementCollect>{"ElementID", &CakeElementCollect::ElementID},
        Column<CakeElementCollect>{"Amount", &CakeElementCollect::Amount},
    };
};

}  // namespace cf::persistence
