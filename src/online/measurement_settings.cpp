#include "online/measurement_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "online/fb_graph.h"
#include "online/settings_file.h"
#include "platform/http/url.h"
#include "platform/log/log.h"

namespace cf::online {

std::string MeasurementSettings::Problem() const {
    if (measurementId.empty()) {
        return "MeasurementId: empty";
    }
    if (apiSecret.empty()) {
        return "ApiSecret: empty";
    }
    if (const std::string refusal = http::RefusalReason(collectUrl); !refusal.empty()) {
        return "CollectUrl: '" + collectUrl + "': " + refusal;
    }
    if (!(requestTimeoutSeconds > 0.0)) {
        return "RequestTimeoutSeconds: must be above 0";
    }
    return {};
}

std::string MeasurementSettings::RequestUrl() const {
    return collectUrl + (collectUrl.find('?') == std::string::npos ? "?" : "&") +
           fb::Query({{"measurement_id", measurementId}, {"api_secret", apiSecret}});
}

MeasurementSettings LoadMeasurementSettings(const std::filesystem::path& file) {
    const std::optional<nlohmann::json> read = ReadSettingsObject(file, "analytics stay local");
    if (!read) {
        return {};
    }
    const nlohmann::json& json = *read;
    const std::string where = file.string();
    MeasurementSettings settings;
    for (const auto& [key, value] : json.items()) {
        if (key == "RequestTimeoutSeconds") {
            if (!value.is_number()) {
                log::Error(where + ": " + key + ": must be a number; analytics stay local");
                return {};
            }
            settings.requestTimeoutSeconds = value.get<double>();
            continue;
        }
        std::string* field = key == "MeasurementId" ? &settings.measurementId
                             : key == "ApiSecret"   ? &settings.apiSecret
                             : key == "CollectUrl"  ? &settings.collectUrl
                                                    : nullptr;
        if (!field) {
            log::Error(where + ": " + key + ": unknown field; ignored");
            continue;
        }
        if (!value.is_string()) {
            log::Error(where + ": " + key + ": must be a string; analytics stay local");
            return {};
        }
        *field = value.get<std::string>();
    }
    if (const std::string problem = settings.Problem(); !problem.empty()) {
        log::Error(where + ": " + problem + "; analytics stay local");
        return {};
    }
    return settings;
}

}  // namespace cf::online
