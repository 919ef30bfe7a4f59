/*
 * Stands in for an advertising network inside the process, calling the listener straight from Load
 * and Show. Show checks the request, reports the start, then takes the ending from the presenter's
 * callback or, without a presenter, from the configured outcome. Both ways meet in Finish. Until
 * Initialize has run, no placement is ready and Show answers with an error.
 */
#include "online/local_ad_service.h"

#include <array>
#include <utility>

namespace cf::online {
namespace {

// Both name lookups read this table, so a new outcome needs a row here and a larger array size;
// without the row its name comes out as "?".
constexpr std::array<std::pair<LocalAdOutcome, std::string_view>, 5> kOutcomeNames{{
    {LocalAdOutcome::Done, "done"},
    {LocalAdOutcome::Fail, "fail"},
    {LocalAdOutcome::Skip, "skip"},
    {LocalAdOutcome::Error, "error"},
    {LocalAdOutcome::NotReady, "not-ready"},
}};

}  // namespace

std::string_view LocalAdOutcomeName(LocalAdOutcome outcome) {
    for (const auto& [value, name] : kOutcomeNames) {
        if (value == outcome) {
            return name;
        }
    }
    return "?";
}

std::optional<LocalAdOutcome> LocalAdOutcomeFromName(std::string_view name) {
    for (const auto& [value, known] : kOutcomeNames) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

LocalAdService::LocalAdService(LocalAdOutcome outcome, bool placementsReady)
    : outcome_(outcome), placementsReady_(placementsReady) {}

// Callbacks already handed to a presenter share this flag, and clearing it stops a late one before
// it touches a member.
LocalAdService::~LocalAdService() {
    *alive_ = false;
}

void LocalAdService::Initialize(std::string_view gameId, bool) {
    gameId_ = gameId;
    initialized_ = true;
}

void LocalAdService::SetOutcome(LocalAdOutcome outcome) {
    outcome_ = outcome;
}

bool LocalAdService::IsReady(std::string_view placement) const {
    if (!initialized_ || outcome_ == LocalAdOutcome::NotReady) {
        return false;
    }
    return placementsReady_ || loaded_.contains(placement);
}

void LocalAdService::Load(std::string_view placement) {
    ++loads_;
    if (!initialized_ || outcome_ == LocalAdOutcome::NotReady) {
        return;
    }
    loaded_.emplace(placement);
    if (listener_ != nullptr) {
        listener_->OnAdReady(placement);
    }
}

void LocalAdService::Show(std::string_view placementView) {
    ++shows_;
    // The presenter's callback may run after the caller's view has expired, so it captures an
    // owned copy.
    const std::string placement(placementView);
    if (listener_ == nullptr) {
        return;
    }
    if (!IsReady(placement)) {
        listener_->OnAdError("placement " + placement + " is not ready");
        return;
    }
    if (presenting_) {
        listener_->OnAdError("a video is already showing");
        return;
    }
    if (outcome_ == LocalAdOutcome::Error) {
        listener_->OnAdError("the local advert service was set to fail with an error");
        return;
    }
    listener_->OnAdStarted(placement);
    if (presenter_ != nullptr) {
        presenting_ = true;
        // The flag is tested first because presenting_ belongs to this object. Clearing
        // presenting_ before Finish lets the listener start another video from its handler, and
        // makes a repeated answer do nothing.
        presenter_->Present(
            placement, kVideoSeconds, [this, alive = alive_, placement](bool watched) {
                if (*alive && presenting_) {
                    presenting_ = false;
                    Finish(placement, watched ? ShowResult::Finished : ShowResult::Skipped);
                }
            });
        return;
    }
    switch (outcome_) {
        case LocalAdOutcome::Done:
            Finish(placement, ShowResult::Finished);
            break;
        case LocalAdOutcome::Skip:
            Finish(placement, ShowResult::Skipped);
            break;
        default:
            Finish(placement, ShowResult::Failed);
            break;
    }
}

void LocalAdService::Finish(const std::string& placement, ShowResult result) {
    if (listener_ != nullptr) {
        listener_->OnAdFinished(placement, result);
    }
}

}  // namespace cf::online
