#pragma once

#include <filesystem>
#include <string>

namespace cf::online {

// Where analytics go beyond the machine: a GA4 Measurement Protocol web stream. A setting of the
// installation; with none, events stay in analytics.jsonl.
//
// The file "measurement.json" in the data folder:
//   {"MeasurementId": "G-XXXXXXX", "ApiSecret": "...", "CollectUrl":
//   "http://127.0.0.1:9000/mp/collect"}
// CollectUrl defaults to the service's own and may be http only on a loopback host. The api
// secret is never written to the log.
struct MeasurementSettings {
    static constexpr const char* FileName = "measurement.json";

    std::string measurementId;
    std::string apiSecret;
    std::string collectUrl = "https://www.google-analytics.com/mp/collect";
    double requestTimeoutSeconds = 10.0;

    bool IsConfigured() const { return !measurementId.empty() && !apiSecret.empty(); }
    std::string Problem() const;
    // The collect address with its query.
    std::string RequestUrl() const;
};

// A missing file gives empty settings without an error; a malformed one is logged with the file,
// the field and the reason and gives empty settings.
MeasurementSettings LoadMeasurementSettings(const std::filesystem::path& file);

}  // namespace cf::online
