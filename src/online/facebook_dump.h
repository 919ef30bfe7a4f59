#pragma once

#include <nlohmann/json.hpp>

namespace cf::online {

class FBManager;
class AnalyticsUploader;

// The `facebook` field of a headless dump: {"state": "signedIn", "name": "Mira Sol",
// "avatar": true, "picture": true}; state "off" without a working manager (none, a duplicate, or
// no settings). `avatar` is the account picture the level map shows, `picture` the Graph one.
nlohmann::json FacebookDumpField(const FBManager* fbm);

// The `analyticsQueue` field: events waiting to leave the machine (0 when sending is off or no
// collector is set).
int AnalyticsQueueDumpField(const AnalyticsUploader* uploader);

}  // namespace cf::online
