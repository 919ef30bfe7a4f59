#pragma once

#include <nlohmann/json.hpp>

#include "persistence/sql_service.h"

namespace cf::sim {

// Every row of the four tables, by table name, each row an object of its columns with its ID:
// {"CakeShop": [{"ID", "ShopID", "Amount", "Level"}, ...], "CakeShopExterior": [...], ...}.
nlohmann::ordered_json DatabaseJson(persistence::SQLService& sql);

}  // namespace cf::sim
