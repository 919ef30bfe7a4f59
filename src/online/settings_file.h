#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cf::online {

// The JSON object of a service's settings file in the data folder, read through the bounded
// reader the data files use (nesting limit, repeated keys refused). Nothing when the file is
// absent (the service is simply not configured) or is not a JSON object, which is logged naming
// the file and ending with `consequence` ("Facebook stays off").
std::optional<nlohmann::json> ReadSettingsObject(const std::filesystem::path& file,
                                                 std::string_view consequence);

}  // namespace cf::online
