#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/facebook_settings.h"
#include "online/social_login.h"
#include "online/wall_timers.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preferences.h"

namespace cf::desktop {
class UrlOpener;
}

namespace cf::online {

class PlayFabController;

enum class FacebookState : std::uint8_t {
    SignedOut,
    RequestingCode,    // asked the server for a device code
    WaitingForPlayer,  // showing the code, polling until the player confirms it in a browser
    FetchingProfile,   // holds a token; the name and e-mail are on their way
    SignedIn,
};
std::string_view StateName(FacebookState state);

// What the device-login popup shows.
struct DeviceLoginPrompt {
    std::string userCode;
    std::string verificationUri;
};

// The `facebook` field of a headless dump.
struct FacebookStatus {
    std::string state;
    std::string name;            // the name parts joined by one blank
    bool avatarLoaded = false;   // avatarImage, what the level map shows
    bool pictureLoaded = false;  // fbImage, the picture the Graph API gave
};

// The Facebook manager. A desktop has no Facebook client library, so sign-in is Facebook Login for
// Devices: the game asks for a short code, shows it with the address to enter it at, and polls
// at the interval the server gives until the player confirms it in a browser (or the code
// expires, the player declines, or cancels). The user token it then holds is kept in memory only
// and handed to the back end; neither it nor the app's client token ever reaches the log.
//
// Every call is asynchronous; answers and the polling run from Poll on the main thread. The first
// manager made registers as `instance`; a later one stays inert. Without configured settings the
// manager is inert too, and says so once.
class FBManager final : public SocialLogin {
public:
    struct Services {
        http::HttpClient* http = nullptr;  // must outlive the manager
        FacebookSettings settings;
        desktop::UrlOpener* links = nullptr;  // the browser; must outlive the manager
        WallClock clock = std::chrono::steady_clock::now;
        // The game's time scale, set by the visibility handler; may be empty.
        std::function<void(float)> setTimeScale;
        // The game's preferences (must outlive it); null: an in-memory store of its own.
        prefs::Preferences* prefs = nullptr;
    };

    static constexpr std::string_view Permissions = "public_profile,email";
    static constexpr int kAvatarSize = 180;
    // Codes asked for in one sign-in: an expired code is replaced while the popup stays open, but
    // not for ever.
    static constexpr int kMaxCodes = 3;
    static constexpr double kDefaultIntervalSeconds = 5.0;

    explicit FBManager(Services services);
    ~FBManager() override;
    FBManager(const FBManager&) = delete;
    FBManager& operator=(const FBManager&) = delete;

    static FBManager* Instance() { return instance; }
    bool IsInstance() const { return instance == this; }
    bool IsActive() const { return active_; }

    // When the component starts: takes the registered back-end controller.
    void Start();

    // Starts the sign-in when the device has a network connection; nothing when one is under way.
    void FBLogin();
    // The device-login popup's buttons: open the address in the browser, give up.
    void OpenVerificationPage();
    void CancelLogin();
    // The code to show while the manager waits for the player; nothing otherwise.
    const std::optional<DeviceLoginPrompt>& Prompt() const { return prompt_; }
    // Runs whenever the prompt appears, changes or goes away: the popup opens and closes on it.
    std::function<void()> onPromptChanged;

    // Forgets the Facebook sign-in; with none left, "loginFBSuccess" = 0 and the back end signs
    // out. Refused (logged, nothing changes) while a sign-in is under way: its answers would
    // otherwise sign the player back in after the sign-out.
    void Logout();
    // The "client library reports a sign-in": a user token is held.
    bool IsLoggedIn() const { return !ast.empty(); }

    void OnUserLoginedWithFB(const std::string& fullName) override;
    void SetUserImage(const AvatarSprite& avatar) override;
    // "first_name", "last_name", "full_name" (each part followed by one blank),
    // "full_name_no_spaces"; any other kind: empty.
    std::string GetName(std::string_view kind) const;

    // Open the request and feed dialogs in the browser.
    void FacebookGameRequets();
    void FacebookShare();
    // The visibility handler: the game pauses while a sign-in sends the player to the browser,
    // and runs again when it is shown.
    void OnVisibilityChanged(bool shown);
    // The game's time scale the visibility handler sets, for a game made after the manager. A
    // pause the old setter holds is let go through it first.
    void SetTimeScaleSetter(std::function<void(float)> setTimeScale);

    void Poll();
    int RequestsUnderWay() const;
    double SecondsToNextWait() const { return timers_.SecondsToNext(); }

    FacebookState State() const { return state_; }
    FacebookStatus Status() const;
    // The dialog addresses, as opened.
    std::string FeedDialogUrl() const;
    std::string RequestDialogUrl() const;

    // Fields, in the order of the design (the scene-only references left out).
    static thread_local FBManager* instance;
    std::optional<AvatarSprite> avatarImage;
    PlayFabController* FPC = nullptr;
    std::string userId;
    std::string userLinkImg;
    std::string userEmail;
    std::string ast;
    std::string appLink;
    std::vector<std::string> name;
    std::optional<AvatarSprite> fbImage;

private:
    // The game's preferences; an in-memory store of its own when none was given.
    std::unique_ptr<prefs::Preferences> ownStore_;
    prefs::Preferences* store_ = nullptr;
    void RequestCode();
    void OnCode(const http::Response& response);
    void SchedulePoll();
    void PollStatus();
    void OnStatus(const http::Response& response);
    void OnCodeExpired();
    // Back to where the sign-in started, the popup gone; `why` for the log.
    void EndFlow(const std::string& why, bool error);
    void SetPrompt(std::optional<DeviceLoginPrompt> prompt);
    void SignedIn();
    void OnPicture(const http::Response& response);
    void OnProfile(const http::Response& response);
    // A request whose answer is dropped when the manager is gone or the sign-in it belongs to
    // has ended.
    void Send(http::Request request, std::function<void(const http::Response&)> done);
    http::Request Post(const std::string& path, const std::string& body) const;
    http::Request Get(const std::string& pathAndQuery) const;
    bool Usable(const char* operation) const;

    http::HttpClient* http_ = nullptr;
    FacebookSettings settings_;
    desktop::UrlOpener* links_ = nullptr;
    std::function<void(float)> setTimeScale_;
    WallTimers timers_;
    bool active_ = false;
    bool paused_ = false;
    FacebookState state_ = FacebookState::SignedOut;
    std::optional<DeviceLoginPrompt> prompt_;
    // Raised whenever a sign-in starts or ends: answers of an older one are dropped.
    std::uint64_t generation_ = 0;
    std::string deviceCode_;
    double interval_ = kDefaultIntervalSeconds;
    int codesAsked_ = 0;
    std::uint64_t pollTimer_ = 0;
    std::uint64_t expiryTimer_ = 0;
    int pending_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// The name split at single blanks, as the design reads it ("Ana  Lu" has an empty middle part).
std::vector<std::string> SplitName(const std::string& fullName);

}  // namespace cf::online
