#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "online/measurement_settings.h"
#include "online/wall_timers.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preferences.h"

namespace cf::online {

// Sends the events of analytics.jsonl to a Measurement Protocol collector. The file stays the
// durable queue: the uploader only reads it, in order, and keeps beside it ("analytics.sent",
// written atomically) how far the collector has accepted. An event leaves the queue only after a
// 2xx for the request that carried it, so a crash, a kill or an offline day loses nothing: the
// next run sends from where the collector last said yes (a kill between the collector's yes and
// the mark being written sends that one batch again).
//
// Offline, nothing is tried; the queue waits. Requests carry at most 25 events and stay under 130
// kB; one is under way at a time. A failed request waits (1 s, doubling, at most 5 minutes) and is
// sent again. Lines that can never be accepted (damaged, older than 72 h) are skipped with a log
// line.
//
// Once everything in the file has been accepted and it has grown past `compactAfterBytes`, it is
// replaced by an empty file. The mark names the file it counts in (its inode), so a mark left by
// a kill between the two does not skip the new file's first events.
//
// The stored switch "analytics_sending" (default on) turns sending off: then nothing is sent, and
// what is recorded meanwhile is never sent later either. Without settings nothing is sent.
class AnalyticsUploader {
public:
    struct Services {
        http::HttpClient* http = nullptr;  // must outlive the uploader
        MeasurementSettings settings;
        std::filesystem::path queueFile;  // analytics.jsonl
        WallClock clock = std::chrono::steady_clock::now;
        std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;
        std::uint64_t compactAfterBytes = 1024 * 1024;
        // The game's preferences (must outlive it); null: an in-memory store of its own.
        prefs::Preferences* prefs = nullptr;
    };

    static constexpr std::string_view SendingKey = "analytics_sending";
    // Stored string: the install's client id, made once.
    static constexpr std::string_view ClientIdKey = "analytics_client_id";
    static constexpr const char* MarkFileSuffix = ".sent";
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kMaxRetrySeconds = 300.0;

    explicit AnalyticsUploader(Services services);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // The stored switch; what the settings popups show and change.
    static bool SendingEnabled(const prefs::Preferences& store);
    static void SetSendingEnabled(prefs::Preferences& store, bool enabled);

    bool IsActive() const { return active_; }
    // Answers, retries, and new lines of the file (a look at its size). Once a frame.
    void Poll();
    // Complete lines in the file not yet accepted (0 when switched off or inactive).
    int EventsWaiting() const;
    bool RequestUnderWay() const { return inFlight_; }
    double SecondsToNextWait() const { return timers_.SecondsToNext(); }
    // Offset of the queue accepted so far, in bytes.
    std::uint64_t AcceptedOffset() const { return accepted_; }
    const std::string& ClientId() const { return clientId_; }

private:
    // The game's preferences; an in-memory store of its own when none was given.
    std::unique_ptr<prefs::Preferences> ownStore_;
    prefs::Preferences* store_ = nullptr;
    void SendNext();
    void OnAnswer(const http::Response& response, std::uint64_t end, int events);
    void Accept(std::uint64_t offset);
    void CompactIfAllSent();
    void ScheduleRetry();
    void ReadMark();
    std::uint64_t QueueSize() const;
    std::uint64_t QueueIdentity() const;
    std::string ReadQueueFrom(std::uint64_t offset) const;

    http::HttpClient* http_ = nullptr;
    MeasurementSettings settings_;
    std::filesystem::path queue_;
    std::filesystem::path mark_;
    WallTimers timers_;
    std::function<std::chrono::system_clock::time_point()> now_;
    bool active_ = false;
    bool inFlight_ = false;
    std::uint64_t accepted_ = 0;
    std::uint64_t compactAfterBytes_ = 0;
    std::uint64_t retryTimer_ = 0;
    double retrySeconds_ = kFirstRetrySeconds;
    std::string clientId_;
    std::string sessionId_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace cf::online
