#pragma once

#include <functional>
#include <string_view>

// The rewarded-video advertising service as the game sees it. Every call and callback runs on
// the main thread.
namespace cf::online {

enum class ShowResult { Failed, Skipped, Finished };

class AdServiceListener {
public:
    virtual ~AdServiceListener() = default;
    virtual void OnAdReady(std::string_view placement) = 0;
    virtual void OnAdError(std::string_view message) = 0;
    virtual void OnAdStarted(std::string_view placement) = 0;
    virtual void OnAdFinished(std::string_view placement, ShowResult result) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    // Null stops the callbacks.
    virtual void SetListener(AdServiceListener* listener) = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    virtual void Load(std::string_view placement) = 0;
    // With default options. The outcome comes through the listener: an error, or started then
    // finished with a result.
    virtual void Show(std::string_view placement) = 0;
};

// Shows a rewarded video to the player: in the window a short countdown to watch or skip.
class VideoPresenter {
public:
    virtual ~VideoPresenter() = default;
    // Calls `done` once, later, on the main thread: true when watched to the end, false when
    // skipped.
    virtual void Present(std::string_view placement, double seconds,
                         std::function<void(bool watched)> done) = 0;
};

}  // namespace cf::online
