#include "online/settings_file.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace cf::online {

std::optional<nlohmann::json> ReadSettingsObject(const std::filesystem::path& file,
                                                 std::string_view consequence) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log::Error(file.string() + ": not a JSON object; " + std::string(consequence));
        return std::nullopt;
    }
    return json;
}

}  // namespace cf::online
