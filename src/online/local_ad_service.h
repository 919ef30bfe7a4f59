#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "online/ad_service.h"

namespace cf::online {

// What a shown video ends with when no presenter decides. NotReady: no placement ever fills, so
// every request is refused.
enum class LocalAdOutcome { Done, Fail, Skip, Error, NotReady };

// "done", "fail", "skip", "error", "not-ready": the names the simulator's options use.
std::string_view LocalAdOutcomeName(LocalAdOutcome outcome);
std::optional<LocalAdOutcome> LocalAdOutcomeFromName(std::string_view name);

// An advertising service without a network, for headless runs, tests and the window. With a
// presenter the player decides (watched to the end, or skipped); without one the configured
// outcome is reported at once. Loading a placement makes it ready at once, unless the outcome
// is NotReady.
class LocalAdService final : public AdService {
public:
    static constexpr double kVideoSeconds = 5.0;

    explicit LocalAdService(LocalAdOutcome outcome = LocalAdOutcome::Done,
                            bool placementsReady = true);
    ~LocalAdService() override;

    void SetListener(AdServiceListener* listener) override { listener_ = listener; }
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placement) const override;
    void Load(std::string_view placement) override;
    void Show(std::string_view placement) override;

    void SetOutcome(LocalAdOutcome outcome);
    // Null goes back to the configured outcome. The presenter must outlive its use.
    void SetPresenter(VideoPresenter* presenter) { presenter_ = presenter; }

    bool IsInitialized() const { return initialized_; }
    const std::string& GameId() const { return gameId_; }
    int LoadRequests() const { return loads_; }
    int ShowRequests() const { return shows_; }

private:
    void Finish(const std::string& placement, ShowResult result);

    LocalAdOutcome outcome_;
    bool placementsReady_;
    std::set<std::string, std::less<>> loaded_;
    AdServiceListener* listener_ = nullptr;
    VideoPresenter* presenter_ = nullptr;
    std::string gameId_;
    bool initialized_ = false;
    bool presenting_ = false;
    int loads_ = 0;
    int shows_ = 0;
    // Tells a presenter's late answer that this service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace cf::online
