#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "online/analytics_transport.h"

namespace cf::online {

inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

// Appends each event as one JSON line (EventLine) to a file, by default "analytics.jsonl" in the
// data folder. Ready at once. It keeps every event handed to it, collection switch or not, so the
// file shows exactly what the game reported. One write per line, so a crash loses at most the
// line being written and never splits an earlier one.
class JsonlAnalyticsTransport final : public AnalyticsTransport {
public:
    // <DataDir()>/analytics.jsonl
    JsonlAnalyticsTransport();
    explicit JsonlAnalyticsTransport(std::filesystem::path file);

    void CheckDependencies(std::function<void(DependencyResult)> done) override;
    void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void SetCurrentScreen(std::string_view) override {}
    std::string Send(const AnalyticsEvent& event) override;
    // Empties the file.
    void ResetAnalyticsData() override;

    const std::filesystem::path& File() const { return file_; }
    bool CollectionEnabled() const { return collectionEnabled_; }

private:
    std::filesystem::path file_;
    bool collectionEnabled_ = false;
};

}  // namespace cf::online
