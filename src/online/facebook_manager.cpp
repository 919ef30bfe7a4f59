#include "online/facebook_manager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>

#include "online/answer_json.h"
#include "online/fb_graph.h"
#include "online/playfab_controller.h"
#include "online/social_login.h"
#include "platform/desktop/url_opener.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/render/image_decode.h"
#include "platform/render/runtime_sprites.h"

namespace cf::online {

thread_local FBManager* FBManager::instance = nullptr;

namespace {

std::atomic<bool> reportedUnconfigured{false};  // said once per process

constexpr std::string_view kShareDescription = "I just play Skiprow";
constexpr std::string_view kRequestMessage = "Come and help me please";
constexpr std::string_view kRequestTitle = "Invite your friend";

// Bilinear resampling to size x size: the avatar is always the square the screens expect, whatever
// size the server sent (it picks the closest it has).
render::Image Resample(const render::Image& source, int size) {
    if (source.width == size && source.height == size) {
        return source;
    }
    render::Image out(size, size);
    const float sx = static_cast<float>(source.width) / static_cast<float>(size);
    const float sy = static_cast<float>(source.height) / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f,
                                    static_cast<float>(source.height - 1));
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, source.height - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < size; ++x) {
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f,
                                        static_cast<float>(source.width - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, source.width - 1);
            const float tx = fx - static_cast<float>(x0);
            const auto a = source.At(x0, y0), b = source.At(x1, y0), c = source.At(x0, y1),
                       d = source.At(x1, y1);
            const auto mix = [&](std::uint8_t pa, std::uint8_t pb, std::uint8_t pc,
                                 std::uint8_t pd) {
                const float top = static_cast<float>(pa) + (static_cast<float>(pb) - pa) * tx;
                const float bottom = static_cast<float>(pc) + (static_cast<float>(pd) - pc) * tx;
                return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            };
            out.Set(x, y,
                    {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                     mix(a.a, b.a, c.a, d.a)});
        }
    }
    return out;
}

std::string Field(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// The device flow's waits are minutes; a larger figure from the server is taken as an hour.
constexpr double kLongestFlowWaitSeconds = 3600.0;

double Seconds(const nlohmann::json& json, const char* key, double fallback) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number() && it->get<double>() > 0.0
               ? std::min(it->get<double>(), kLongestFlowWaitSeconds)
               : fallback;
}

}  // namespace

std::string_view StateName(FacebookState state) {
    switch (state) {
        case FacebookState::SignedOut:
            return "signedOut";
        case FacebookState::RequestingCode:
            return "requestingCode";
        case FacebookState::WaitingForPlayer:
            return "waitingForPlayer";
        case FacebookState::FetchingProfile:
            return "fetchingProfile";
        case FacebookState::SignedIn:
            return "signedIn";
    }
    return "signedOut";
}

std::vector<std::string> SplitName(const std::string& fullName) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = fullName.find(' ', start);
        parts.push_back(fullName.substr(start, blank - start));
        if (blank == std::string::npos) {
            return parts;
        }
        start = blank + 1;
    }
}

FBManager::FBManager(Services services)
    : http_(services.http),
      links_(services.links),
      setTimeScale_(std::move(services.setTimeScale)),
      timers_(std::move(services.clock)) {
    store_ = services.prefs;
    if (store_ == nullptr) {
        ownStore_ = std::make_unique<prefs::Preferences>();
        store_ = ownStore_.get();
    }
    if (instance != nullptr) {
        log::Info("FBManager: an instance already exists; this one stays inert");
        return;
    }
    instance = this;
    if (!services.settings.IsConfigured()) {
        if (!reportedUnconfigured) {
            reportedUnconfigured = true;
            log::Info(std::string("Facebook: no application configured (") +
                      FacebookSettings::FileName + " in the data folder); sign-in is off");
        }
        return;
    }
    if (const std::string problem = services.settings.Problem(); !problem.empty()) {
        log::Error("Facebook: settings: " + problem + "; sign-in is off");
        return;
    }
    if (!http_) {
        log::Error("Facebook: no HTTP transport; sign-in is off");
        return;
    }
    settings_ = std::move(services.settings);
    active_ = true;
}

FBManager::~FBManager() {
    if (instance == this) {
        instance = nullptr;
    }
    if (paused_ && setTimeScale_) {
        setTimeScale_(1.0f);
    }
}

void FBManager::Start() {
    if (IsInstance()) {
        FPC = PlayFabController::Instance();
    }
}

bool FBManager::Usable(const char* operation) const {
    if (!IsInstance()) {
        return false;
    }
    if (!active_) {
        log::Info(std::string("Facebook: ") + operation + ": sign-in is off");
        return false;
    }
    return true;
}

void FBManager::Poll() {
    if (!active_) {
        return;
    }
    http_->Poll();
    timers_.Poll();
}

int FBManager::RequestsUnderWay() const {
    if (!active_) {
        return 0;
    }
    // The polling of a shown code waits for the player, not the network: it does not count.
    const int polling = pollTimer_ != 0 ? 1 : 0;
    const int expiry = expiryTimer_ != 0 ? 1 : 0;
    return pending_ + timers_.Pending() - polling - expiry;
}

void FBManager::Send(http::Request request, std::function<void(const http::Response&)> done) {
    request.timeoutSeconds = settings_.requestTimeoutSeconds;
    ++pending_;
    http_->Send(std::move(request),
                [this, alive = std::weak_ptr<char>(alive_), generation = generation_,
                 done = std::move(done)](http::Response response) {
                    if (alive.expired()) {
                        return;
                    }
                    --pending_;
                    if (generation == generation_) {
                        done(response);
                    }
                });
}

http::Request FBManager::Post(const std::string& path, const std::string& body) const {
    http::Request request;
    request.method = http::Method::Post;
    request.url = settings_.GraphUrl(path);
    request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    request.body = body;
    return request;
}

http::Request FBManager::Get(const std::string& pathAndQuery) const {
    http::Request request;
    request.url = settings_.GraphUrl(pathAndQuery + "&" + fb::Query({{"access_token", ast}}));
    return request;
}

void FBManager::FBLogin() {
    if (!Usable("sign-in")) {
        return;
    }
    if (!http_->IsReachable()) {
        log::Info("Facebook: no network connection; no sign-in");
        return;
    }
    if (state_ != FacebookState::SignedOut && state_ != FacebookState::SignedIn) {
        log::Info("Facebook: a sign-in is already under way");
        return;
    }
    if (IsLoggedIn()) {
        // Still signed in to Facebook from earlier in this run: only the hand-over is missing.
        ++generation_;
        SignedIn();
        return;
    }
    ++generation_;
    codesAsked_ = 0;
    RequestCode();
}

void FBManager::RequestCode() {
    state_ = FacebookState::RequestingCode;
    ++codesAsked_;
    Send(Post("device/login", fb::Query({{"access_token", settings_.AppToken()},
                                         {"scope", std::string(Permissions)}})),
         [this](const http::Response& response) { OnCode(response); });
}

void FBManager::OnCode(const http::Response& response) {
    const std::string secret = settings_.clientToken;
    if (const auto error = fb::ErrorOf(response)) {
        EndFlow("device code refused: " + fb::Describe(*error, secret), true);
        return;
    }
    const nlohmann::json body = ParseAnswer(response.body);
    if (!body.is_object()) {
        EndFlow("device code: the answer is not a JSON object", true);
        return;
    }
    DeviceLoginPrompt prompt{Field(body, "user_code"), Field(body, "verification_uri")};
    deviceCode_ = Field(body, "code");
    for (const auto& [field, value] :
         {std::pair{"code", &deviceCode_}, std::pair{"user_code", &prompt.userCode},
          std::pair{"verification_uri", &prompt.verificationUri}}) {
        if (value->empty()) {
            EndFlow(std::string("device code: the answer has no ") + field, true);
            return;
        }
    }
    interval_ = Seconds(body, "interval", kDefaultIntervalSeconds);
    const double expiresIn = Seconds(body, "expires_in", 0.0);
    if (expiresIn <= 0.0) {
        EndFlow("device code: the answer has no expires_in", true);
        return;
    }
    state_ = FacebookState::WaitingForPlayer;
    log::Info("Facebook: showing a sign-in code; polling every " +
              std::to_string(static_cast<int>(interval_)) + " s");
    expiryTimer_ = timers_.After(expiresIn, [this] {
        expiryTimer_ = 0;
        OnCodeExpired();
    });
    SetPrompt(std::move(prompt));
    SchedulePoll();
}

void FBManager::SchedulePoll() {
    pollTimer_ = timers_.After(interval_, [this] {
        pollTimer_ = 0;
        PollStatus();
    });
}

void FBManager::PollStatus() {
    Send(Post("device/login_status",
              fb::Query({{"access_token", settings_.AppToken()}, {"code", deviceCode_}})),
         [this](const http::Response& response) { OnStatus(response); });
}

void FBManager::OnStatus(const http::Response& response) {
    if (state_ != FacebookState::WaitingForPlayer) {
        return;
    }
    const std::string secret = settings_.clientToken;
    if (const auto error = fb::ErrorOf(response)) {
        switch (error->subcode) {
            case fb::kAuthorizationPending:
                SchedulePoll();
                return;
            case fb::kSlowDown:
                interval_ = std::min(interval_ * 2.0, kLongestFlowWaitSeconds);
                log::Info("Facebook: the server asks for slower polling; every " +
                          std::to_string(static_cast<int>(interval_)) + " s now");
                SchedulePoll();
                return;
            case fb::kCodeExpired:
                OnCodeExpired();
                return;
            case fb::kDeclined:
                EndFlow("the player declined the sign-in", false);
                return;
            default:
                break;
        }
        if (error->type.empty() && error->code == 0 && !response.IsSuccess() &&
            (!response.HasAnswer() || response.status >= 500)) {
            // The network or the server had a bad moment; the code is still good until it expires.
            log::Error("Facebook: sign-in status: " + fb::Describe(*error, secret) +
                       "; polling on");
            SchedulePoll();
            return;
        }
        EndFlow("sign-in status: " + fb::Describe(*error, secret), true);
        return;
    }
    const nlohmann::json body = ParseAnswer(response.body);
    const std::string token = body.is_object() ? Field(body, "access_token") : std::string{};
    if (token.empty()) {
        EndFlow("sign-in status: the answer has no access_token", true);
        return;
    }
    timers_.Cancel(expiryTimer_);
    expiryTimer_ = 0;
    deviceCode_.clear();
    ast = token;
    log::Info("Facebook: signed in");
    SetPrompt(std::nullopt);
    SignedIn();
}

void FBManager::OnCodeExpired() {
    timers_.Cancel(pollTimer_);
    pollTimer_ = 0;
    timers_.Cancel(expiryTimer_);
    expiryTimer_ = 0;
    if (codesAsked_ >= kMaxCodes) {
        EndFlow("the sign-in code expired " + std::to_string(codesAsked_) + " times; giving up",
                false);
        return;
    }
    log::Info("Facebook: the sign-in code expired; asking for a new one");
    ++generation_;
    RequestCode();
}

void FBManager::EndFlow(const std::string& why, bool error) {
    timers_.Cancel(pollTimer_);
    timers_.Cancel(expiryTimer_);
    pollTimer_ = 0;
    expiryTimer_ = 0;
    deviceCode_.clear();
    ++generation_;
    state_ = IsLoggedIn() ? FacebookState::SignedIn : FacebookState::SignedOut;
    (error ? log::Error : log::Info)("Facebook: " + why);
    SetPrompt(std::nullopt);
    if (paused_) {
        OnVisibilityChanged(true);
    }
}

void FBManager::SetPrompt(std::optional<DeviceLoginPrompt> prompt) {
    const bool changed = prompt.has_value() != prompt_.has_value() ||
                         (prompt && (prompt->userCode != prompt_->userCode ||
                                     prompt->verificationUri != prompt_->verificationUri));
    prompt_ = std::move(prompt);
    if (changed && onPromptChanged) {
        onPromptChanged();
    }
}

void FBManager::OpenVerificationPage() {
    if (!prompt_) {
        log::Info("Facebook: no sign-in code is shown; nothing to open");
        return;
    }
    if (!links_ || !links_->Open(prompt_->verificationUri)) {
        log::Error("Facebook: cannot open " + prompt_->verificationUri + " in the browser");
    }
}

void FBManager::CancelLogin() {
    if (state_ != FacebookState::RequestingCode && state_ != FacebookState::WaitingForPlayer) {
        return;
    }
    EndFlow("sign-in cancelled", false);
}

void FBManager::SignedIn() {
    state_ = FacebookState::FetchingProfile;
    Send(Get("me/picture?" + fb::Query({{"type", "square"},
                                        {"height", std::to_string(kAvatarSize)},
                                        {"width", std::to_string(kAvatarSize)},
                                        {"redirect", "false"}})),
         [this](const http::Response& response) { OnPicture(response); });
    Send(Get("me?" + fb::Query({{"fields", "name,email"}})),
         [this](const http::Response& response) { OnProfile(response); });
    // Desktops have no app links to receive.
    log::Info("Facebook: no app link on the desktop; skipped");
}

void FBManager::OnPicture(const http::Response& response) {
    if (const auto error = fb::ErrorOf(response)) {
        log::Error("Facebook: picture: " + fb::Describe(*error, ast));
        return;
    }
    const nlohmann::json body = ParseAnswer(response.body);
    const auto data = body.is_object() ? body.find("data") : body.end();
    const std::string url =
        body.is_object() && data != body.end() && data->is_object() ? Field(*data, "url") : "";
    if (url.empty()) {
        log::Error("Facebook: picture: the answer has no data.url");
        return;
    }
    userLinkImg = url;
    http::Request request;
    request.url = url;
    Send(std::move(request), [this](const http::Response& image) {
        if (!image.IsSuccess()) {
            log::Error("Facebook: picture download: " +
                       (image.HasAnswer() ? "HTTP " + std::to_string(image.status) : image.error));
            return;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.body.data());
        render::DecodedImage decoded = render::DecodeImage(std::span(bytes, image.body.size()));
        if (!decoded.image) {
            log::Error("Facebook: picture: " + decoded.error);
            return;
        }
        if (fbImage) {
            render::runtime_sprites::Remove(fbImage->sprite);
        }
        fbImage = AvatarSprite{render::runtime_sprites::Add(Resample(*decoded.image, kAvatarSize)),
                               kAvatarSize, kAvatarSize};
    });
}

void FBManager::OnProfile(const http::Response& response) {
    if (const auto error = fb::ErrorOf(response)) {
        log::Error("Facebook: profile: " + fb::Describe(*error, ast));
        state_ = FacebookState::SignedIn;
        return;
    }
    const nlohmann::json body = ParseAnswer(response.body);
    if (!body.is_object()) {
        log::Error("Facebook: profile: the answer is not a JSON object");
        state_ = FacebookState::SignedIn;
        return;
    }
    name = SplitName(Field(body, "name"));
    userEmail = Field(body, "email");
    userId = Field(body, "id");
    state_ = FacebookState::SignedIn;
    if (FPC) {
        FPC->OnFacebookLogin(userEmail, GetName("full_name"), userId, ast);
    } else {
        log::Info("Facebook: no back-end controller; the sign-in is not handed over");
    }
}

void FBManager::Logout() {
    if (!IsInstance()) {
        return;
    }
    if (state_ == FacebookState::RequestingCode || state_ == FacebookState::WaitingForPlayer ||
        state_ == FacebookState::FetchingProfile) {
        log::Info("Facebook: sign-out refused: a sign-in is under way");
        return;
    }
    ast.clear();
    userId.clear();
    state_ = FacebookState::SignedOut;
    ++generation_;
    if (!IsLoggedIn()) {
        store_->SetInt(online::kLoginFBSuccessKey, 0);
        if (FPC) {
            FPC->LogOut();
        }
        log::Info("Facebook: signed out");
    }
}

void FBManager::OnUserLoginedWithFB(const std::string& fullName) {
    name = SplitName(fullName);
}

void FBManager::SetUserImage(const AvatarSprite& avatar) {
    avatarImage = avatar;
}

std::string FBManager::GetName(std::string_view kind) const {
    if (name.empty()) {
        return {};
    }
    if (kind == "first_name") {
        return name.front();
    }
    if (kind == "last_name") {
        return name.back();
    }
    if (kind == "full_name" || kind == "full_name_no_spaces") {
        std::string out;
        for (const std::string& part : name) {
            out += part;
            if (kind == "full_name") {
                out.push_back(' ');
            }
        }
        return out;
    }
    return {};
}

std::string FBManager::FeedDialogUrl() const {
    return settings_.DialogUrl("feed?" + fb::Query({{"app_id", settings_.appId},
                                                    {"display", "page"},
                                                    {"link", settings_.shareLink},
                                                    {"picture", settings_.sharePicture},
                                                    {"description", std::string(kShareDescription)},
                                                    {"redirect_uri", settings_.shareLink}}));
}

std::string FBManager::RequestDialogUrl() const {
    return settings_.DialogUrl("apprequests?" +
                               fb::Query({{"app_id", settings_.appId},
                                          {"display", "page"},
                                          {"message", std::string(kRequestMessage)},
                                          {"title", std::string(kRequestTitle)},
                                          {"redirect_uri", settings_.shareLink}}));
}

void FBManager::FacebookGameRequets() {
    if (!Usable("app request")) {
        return;
    }
    // The dialog's answer stays in the browser; the game only knows whether it could open it.
    log::Info(links_ && links_->Open(RequestDialogUrl()) ? "app req opened in the browser"
                                                         : "app req error");
}

void FBManager::FacebookShare() {
    if (!Usable("share")) {
        return;
    }
    if (settings_.shareLink.empty()) {
        log::Error("Facebook: share: no ShareLink in " + std::string(FacebookSettings::FileName) +
                   "; share error");
        return;
    }
    log::Info(links_ && links_->Open(FeedDialogUrl()) ? "share opened in the browser"
                                                      : "share error");
}

void FBManager::OnVisibilityChanged(bool shown) {
    if (!setTimeScale_) {
        return;
    }
    if (shown) {
        if (paused_) {
            paused_ = false;
            setTimeScale_(1.0f);
        }
        return;
    }
    // Only the sign-in sends the player away; any other trip to another window is not ours.
    if (state_ == FacebookState::WaitingForPlayer && !paused_) {
        paused_ = true;
        setTimeScale_(0.0f);
    }
}

void FBManager::SetTimeScaleSetter(std::function<void(float)> setTimeScale) {
    if (paused_ && setTimeScale_) {
        setTimeScale_(1.0f);
    }
    paused_ = false;
    setTimeScale_ = std::move(setTimeScale);
}

FacebookStatus FBManager::Status() const {
    FacebookStatus status;
    status.state = std::string(StateName(state_));
    for (std::size_t i = 0; i < name.size(); ++i) {
        status.name += (i > 0 ? " " : "") + name[i];
    }
    status.avatarLoaded = avatarImage.has_value();
    status.pictureLoaded = fbImage.has_value();
    return status;
}

}  // namespace cf::online
