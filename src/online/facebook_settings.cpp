#include "online/facebook_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "online/settings_file.h"
#include "platform/http/url.h"
#include "platform/log/log.h"

namespace cf::online {
namespace {

std::string Join(std::string base, const std::string& pathAndQuery) {
    if (!base.ends_with('/')) {
        base.push_back('/');
    }
    return base + pathAndQuery;
}

}  // namespace

std::string FacebookSettings::Problem() const {
    if (appId.empty()) {
        return "AppId: empty";
    }
    if (clientToken.empty()) {
        return "ClientToken: empty";
    }
    for (const auto& [field, url] :
         {std::pair{"GraphBaseUrl", &graphBaseUrl}, std::pair{"DialogBaseUrl", &dialogBaseUrl}}) {
        if (const std::string refusal = http::RefusalReason(*url); !refusal.empty()) {
            return std::string(field) + ": '" + *url + "': " + refusal;
        }
    }
    if (!(requestTimeoutSeconds > 0.0)) {
        return "RequestTimeoutSeconds: must be above 0";
    }
    return {};
}

std::string FacebookSettings::GraphUrl(const std::string& pathAndQuery) const {
    return Join(graphBaseUrl, pathAndQuery);
}

std::string FacebookSettings::DialogUrl(const std::string& pathAndQuery) const {
    return Join(dialogBaseUrl, pathAndQuery);
}

FacebookSettings LoadFacebookSettings(const std::filesystem::path& file) {
    const std::optional<nlohmann::json> read = ReadSettingsObject(file, "Facebook stays off");
    if (!read) {
        return {};
    }
    const nlohmann::json& json = *read;
    const std::string where = file.string();
    FacebookSettings settings;
    for (const auto& [key, value] : json.items()) {
        std::string* field = key == "AppId"           ? &settings.appId
                             : key == "ClientToken"   ? &settings.clientToken
                             : key == "GraphBaseUrl"  ? &settings.graphBaseUrl
                             : key == "DialogBaseUrl" ? &settings.dialogBaseUrl
                             : key == "ShareLink"     ? &settings.shareLink
                             : key == "SharePicture"  ? &settings.sharePicture
                                                      : nullptr;
        if (key == "RequestTimeoutSeconds") {
            if (!value.is_number()) {
                log::Error(where + ": RequestTimeoutSeconds: must be a number; Facebook stays off");
                return {};
            }
            settings.requestTimeoutSeconds = value.get<double>();
            continue;
        }
        if (!field) {
            log::Error(where + ": " + key + ": unknown field; ignored");
            continue;
        }
        if (!value.is_string()) {
            log::Error(where + ": " + key + ": must be a string; Facebook stays off");
            return {};
        }
        *field = value.get<std::string>();
    }
    if (const std::string problem = settings.Problem(); !problem.empty()) {
        log::Error(where + ": " + problem + "; Facebook stays off");
        return {};
    }
    return settings;
}

}  // namespace cf::online
