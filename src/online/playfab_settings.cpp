#include "online/playfab_settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "online/settings_file.h"
#include "platform/http/url.h"
#include "platform/log/log.h"

namespace cf::online {

std::string PlayFabSettings::CallUrl(const std::string& path) const {
    if (!baseUrl.empty()) {
        std::string base = baseUrl;
        while (!base.empty() && base.back() == '/') {
            base.pop_back();
        }
        return base + path;
    }
    return "https://" + titleId + ".playfabapi.com" + path;
}

std::string PlayFabSettings::Problem() const {
    if (titleId.empty()) {
        return "TitleId: empty";
    }
    if (!std::all_of(titleId.begin(), titleId.end(),
                     [](unsigned char c) { return std::isalnum(c); })) {
        return "TitleId: '" + titleId + "' must be letters and digits only";
    }
    if (!baseUrl.empty()) {
        const std::string refusal = http::RefusalReason(baseUrl);
        if (!refusal.empty()) {
            return "BaseUrl: '" + baseUrl + "': " + refusal;
        }
    }
    if (!(requestTimeoutSeconds > 0.0)) {
        return "RequestTimeoutSeconds: must be above 0";
    }
    return {};
}

PlayFabSettings LoadPlayFabSettings(const std::filesystem::path& file) {
    const std::optional<nlohmann::json> read = ReadSettingsObject(file, "the back end stays off");
    if (!read) {
        return {};
    }
    const nlohmann::json& json = *read;
    const std::string where = file.string();
    PlayFabSettings settings;
    for (const auto& [key, value] : json.items()) {
        if (key == "TitleId" || key == "BaseUrl" || key == "GraphBaseUrl") {
            if (!value.is_string()) {
                log::Error(where + ": " + key + ": must be a string; the back end stays off");
                return {};
            }
            std::string& field = key == "TitleId"   ? settings.titleId
                                 : key == "BaseUrl" ? settings.baseUrl
                                                    : settings.graphBaseUrl;
            field = value.get<std::string>();
        } else if (key == "RequestTimeoutSeconds") {
            if (!value.is_number()) {
                log::Error(where + ": " + key + ": must be a number; the back end stays off");
                return {};
            }
            settings.requestTimeoutSeconds = value.get<double>();
        } else {
            log::Error(where + ": " + key + ": unknown field; the back end stays off");
            return {};
        }
    }
    if (const std::string problem = settings.Problem(); !problem.empty()) {
        log::Error(where + ": " + problem + "; the back end stays off");
        return {};
    }
    return settings;
}

PlayFabSettings SettingsForBackend(const std::string& baseUrl) {
    PlayFabSettings settings;
    settings.titleId = "LOCAL";
    settings.baseUrl = baseUrl;
    settings.graphBaseUrl = baseUrl + (baseUrl.ends_with('/') ? "" : "/") + "graph/";
    return settings;
}

}  // namespace cf::online
