#include "online/analytics_uploader.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "online/fb_graph.h"
#include "online/measurement_protocol.h"
#include "platform/log/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/preferences.h"

namespace cf::online {
namespace {

// The most of the queue read for one request: 25 events are far below it.
constexpr std::size_t kReadChunk = 256 * 1024;

std::string NewClientId(std::chrono::system_clock::time_point now) {
    // The web tag's form: a random number, a dot, the first visit in seconds.
    std::random_device source;
    const std::uint64_t random =
        (static_cast<std::uint64_t>(source()) << 32 | source()) % 10'000'000'000ULL;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return std::to_string(random) + "." + std::to_string(seconds);
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(Services services)
    : http_(services.http),
      queue_(std::move(services.queueFile)),
      timers_(std::move(services.clock)),
      now_(std::move(services.now)),
      compactAfterBytes_(services.compactAfterBytes) {
    store_ = services.prefs;
    if (store_ == nullptr) {
        ownStore_ = std::make_unique<prefs::Preferences>();
        store_ = ownStore_.get();
    }
    if (!services.settings.IsConfigured()) {
        log::Info(std::string("analytics: no collector configured (") +
                  MeasurementSettings::FileName + " in the data folder); events stay local");
        return;
    }
    if (const std::string problem = services.settings.Problem(); !problem.empty()) {
        log::Error("analytics: settings: " + problem + "; events stay local");
        return;
    }
    if (!http_) {
        log::Error("analytics: no HTTP transport; events stay local");
        return;
    }
    settings_ = std::move(services.settings);
    mark_ = queue_;
    mark_ += MarkFileSuffix;
    ReadMark();
    prefs::Preferences& store = *store_;
    clientId_ = store.GetString(ClientIdKey);
    if (clientId_.empty()) {
        clientId_ = NewClientId(now_());
        store.SetString(ClientIdKey, clientId_);
    }
    sessionId_ = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(now_().time_since_epoch()).count());
    active_ = true;
}

AnalyticsUploader::~AnalyticsUploader() = default;

bool AnalyticsUploader::SendingEnabled(const prefs::Preferences& store) {
    return store.GetInt(SendingKey, 1) == 1;
}

void AnalyticsUploader::SetSendingEnabled(prefs::Preferences& store, bool enabled) {
    store.SetInt(SendingKey, enabled ? 1 : 0);
}

void AnalyticsUploader::ReadMark() {
    std::string text;
    std::string error;
    std::error_code ec;
    if (!std::filesystem::exists(mark_, ec)) {
        accepted_ = 0;
        return;
    }
    if (!prefs::ReadWholeFile(mark_, text, error)) {
        log::Error("analytics: " + mark_.string() + ": " + error + "; sending from the start");
        accepted_ = 0;
        return;
    }
    // "offset" or "offset inode"; the inode tells whether the queue was replaced since.
    std::istringstream fields(text);
    std::uint64_t offset = 0;
    std::uint64_t identity = 0;
    std::string rest;
    const bool offsetRead = static_cast<bool>(fields >> offset);
    const bool identityRead = offsetRead && static_cast<bool>(fields >> identity);
    if (!offsetRead || text.find_first_not_of("0123456789 ") != std::string::npos ||
        (identityRead && fields >> rest)) {
        log::Error("analytics: " + mark_.string() + ": '" + text +
                   "' is not a byte offset; sending from the start");
        accepted_ = 0;
        return;
    }
    if (identityRead && identity != QueueIdentity()) {
        log::Info("analytics: the queue was replaced since the last run; sending from its start");
        accepted_ = 0;
        return;
    }
    accepted_ = offset;
}

std::uint64_t AnalyticsUploader::QueueSize() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(queue_, ec);
    return ec ? 0 : size;
}

std::uint64_t AnalyticsUploader::QueueIdentity() const {
    struct stat info {};
    return ::stat(queue_.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_ino) : 0;
}

std::string AnalyticsUploader::ReadQueueFrom(std::uint64_t offset) const {
    std::ifstream in(queue_, std::ios::binary);
    if (!in) {
        return {};
    }
    in.seekg(static_cast<std::streamoff>(offset));
    std::string data(kReadChunk, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

void AnalyticsUploader::Accept(std::uint64_t offset) {
    accepted_ = offset;
    std::string error;
    if (!prefs::WriteFileAtomically(
            mark_, std::to_string(offset) + " " + std::to_string(QueueIdentity()), error)) {
        log::Error("analytics: cannot keep the sent mark: " + error);
    }
}

void AnalyticsUploader::CompactIfAllSent() {
    const std::uint64_t size = QueueSize();
    if (size < compactAfterBytes_ || size != accepted_) {
        return;
    }
    // A new file under the old name: a new inode, which the mark then names.
    std::string error;
    if (!prefs::WriteFileAtomically(queue_, "", error)) {
        log::Error("analytics: cannot empty the sent queue: " + error);
        return;
    }
    Accept(0);
    log::Info("analytics: emptied the queue after " + std::to_string(size) + " bytes were sent");
}

void AnalyticsUploader::Poll() {
    if (!active_) {
        return;
    }
    http_->Poll();
    timers_.Poll();
    if (!inFlight_ && retryTimer_ == 0) {
        SendNext();
    }
}

void AnalyticsUploader::SendNext() {
    const std::uint64_t size = QueueSize();
    if (size < accepted_) {
        log::Info("analytics: the queue was emptied; sending from its start");
        Accept(0);
    }
    if (size == accepted_) {
        return;
    }
    if (!SendingEnabled(*store_)) {
        // Recorded while sending is off: never leaves the machine.
        Accept(size);
        CompactIfAllSent();
        return;
    }
    if (!http_->IsReachable()) {
        return;  // offline: the queue waits, looked at again each frame
    }
    const std::string data = ReadQueueFrom(accepted_);
    nlohmann::json events = nlohmann::json::array();
    std::size_t bodyBytes = 64 + clientId_.size();
    std::size_t consumed = 0;
    const auto now = now_();
    while (events.size() < measurement::kMaxEventsPerRequest) {
        const std::size_t newline = data.find('\n', consumed);
        if (newline == std::string::npos) {
            break;  // a line still being written, or none
        }
        const std::string_view line(data.data() + consumed, newline - consumed);
        std::string why;
        if (auto event = measurement::EventFromLine(line, now, sessionId_, why)) {
            const std::size_t bytes = event->dump().size() + 1;
            if (bodyBytes + bytes >= measurement::kMaxBodyBytes && !events.empty()) {
                break;
            }
            bodyBytes += bytes;
            events.push_back(std::move(*event));
        } else {
            log::Error("analytics: skipped the queued line at byte " +
                       std::to_string(accepted_ + consumed) + ": " + why);
        }
        consumed = newline + 1;
    }
    if (consumed == 0) {
        return;
    }
    const std::uint64_t end = accepted_ + consumed;
    if (events.empty()) {
        Accept(end);
        return;
    }
    http::Request request;
    request.method = http::Method::Post;
    request.url = settings_.RequestUrl();
    request.headers.push_back({"Content-Type", "application/json"});
    const int count = static_cast<int>(events.size());
    request.body = nlohmann::json{{"client_id", clientId_}, {"events", std::move(events)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.timeoutSeconds = settings_.requestTimeoutSeconds;
    inFlight_ = true;
    http_->Send(std::move(request),
                [this, alive = std::weak_ptr<char>(alive_), end, count](http::Response response) {
                    if (!alive.expired()) {
                        OnAnswer(response, end, count);
                    }
                });
}

void AnalyticsUploader::OnAnswer(const http::Response& response, std::uint64_t end, int events) {
    inFlight_ = false;
    if (response.IsSuccess()) {
        retrySeconds_ = kFirstRetrySeconds;
        Accept(end);
        CompactIfAllSent();
        return;
    }
    const std::string what =
        response.HasAnswer() ? "HTTP " + std::to_string(response.status) : response.error;
    log::Error(fb::Scrub("analytics: the collector did not take " + std::to_string(events) +
                             " events: " + what + "; again in " +
                             std::to_string(static_cast<int>(retrySeconds_)) + " s",
                         settings_.apiSecret));
    ScheduleRetry();
}

void AnalyticsUploader::ScheduleRetry() {
    retryTimer_ = timers_.After(retrySeconds_, [this] {
        retryTimer_ = 0;
        SendNext();
    });
    retrySeconds_ = std::min(retrySeconds_ * 2.0, kMaxRetrySeconds);
}

int AnalyticsUploader::EventsWaiting() const {
    if (!active_ || !SendingEnabled(*store_)) {
        return 0;
    }
    std::ifstream in(queue_, std::ios::binary);
    if (!in) {
        return 0;
    }
    in.seekg(static_cast<std::streamoff>(accepted_));
    int lines = 0;
    for (char c = 0; in.get(c);) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

}  // namespace cf::online
