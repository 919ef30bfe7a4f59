#include "app/sim/database_dump.h"

#include <variant>

#include "persistence/table_mapping.h"

namespace cf::sim {
namespace {

using Json = nlohmann::ordered_json;

template <typename Record>
Json Rows(const persistence::RowList<Record>& rows) {
    Json list = Json::array();
    for (const Record& row : rows) {
        Json item;
        item["ID"] = row.ID;
        for (const auto& column : persistence::Table<Record>::columns) {
            std::visit([&](auto field) { item[std::string(column.name)] = row.*field; },
                       column.field);
        }
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace

Json DatabaseJson(persistence::SQLService& sql) {
    Json json;
    json["CakeShop"] = Rows(sql.GetBuildings());
    json["CakeShopExterior"] = Rows(sql.GetExteriorDBList());
    json["CakeShopRecipe"] = Rows(sql.GetCakeRecipes());
    json["CakeElementCollect"] = Rows(sql.GetElements());
    return json;
}

}  // namespace cf::sim
