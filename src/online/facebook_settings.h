#pragma once

#include <filesystem>
#include <string>

namespace cf::online {

// The Facebook application the game signs in through, and what its shares link to: settings of
// the installation, never compiled in.
//
// The file "facebook.json" in the data folder:
//   {"AppId": "1234", "ClientToken": "abcd", "ShareLink": "https://...", "SharePicture":
//   "https://..."}
// and, for the local test servers, "GraphBaseUrl" and "DialogBaseUrl" (http only on a loopback
// host). The app id and client token are never written to the log.
struct FacebookSettings {
    static constexpr const char* FileName = "facebook.json";

    std::string appId;
    std::string clientToken;
    std::string graphBaseUrl = "https://graph.facebook.com/";
    // Where the feed and request dialogs open in the browser.
    std::string dialogBaseUrl = "https://www.facebook.com/dialog/";
    std::string shareLink;     // the game's store page
    std::string sharePicture;  // the picture of a feed share
    double requestTimeoutSeconds = 10.0;

    bool IsConfigured() const { return !appId.empty() && !clientToken.empty(); }
    // Empty when the settings can be used, else what is wrong (never the secrets themselves).
    std::string Problem() const;
    // "https://graph.facebook.com/me?fields=name,email": `pathAndQuery` without its leading "/".
    std::string GraphUrl(const std::string& pathAndQuery) const;
    std::string DialogUrl(const std::string& pathAndQuery) const;
    // The application token of the device flow: app id, a pipe, the client token.
    std::string AppToken() const { return appId + "|" + clientToken; }
};

// Reads `file`; a missing file gives empty settings (Facebook off) without an error. A malformed
// one is logged with the file, the field and the reason, and gives empty settings too.
FacebookSettings LoadFacebookSettings(const std::filesystem::path& file);

}  // namespace cf::online
