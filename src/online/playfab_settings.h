#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace cf::online {

// Where the back end is: a setting of the installation, never compiled in.
//
// The file "playfab.json" in the data folder: {"TitleId": "A1B2C", "BaseUrl":
// "http://127.0.0.1:8080"}. Without BaseUrl the title's own address,
// https://{TitleId}.playfabapi.com, is used. A BaseUrl may be http only for a loopback host (the
// local test server).
struct PlayFabSettings {
    static constexpr const char* FileName = "playfab.json";

    std::string titleId;
    std::string baseUrl;  // empty: the title's own address
    // The Graph API address the Facebook avatar URL is built from.
    std::string graphBaseUrl = "https://graph.facebook.com/";
    double requestTimeoutSeconds = 10.0;

    bool IsConfigured() const { return !titleId.empty(); }
    // The address of a call: "https://A1B2C.playfabapi.com/Client/GetLeaderboard".
    std::string CallUrl(const std::string& path) const;
    // Empty when the settings can be used, else what is wrong with them.
    std::string Problem() const;
};

// Reads `file`; a missing file gives empty settings (online features off) without an error. A
// malformed one is logged with the file, the field and the reason, and also gives empty settings.
PlayFabSettings LoadPlayFabSettings(const std::filesystem::path& file);

// Settings for a server given on the command line (--backend <url>): any title id is accepted
// there, so a fixed one is used.
PlayFabSettings SettingsForBackend(const std::string& baseUrl);

}  // namespace cf::online
