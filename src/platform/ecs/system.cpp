/*
 * Holds System's out-of-line parts: the fallback run conditions, the error for a detached system,
 * and calls that pass the scheduler this system's own group or type id.
 */
#include "platform/ecs/system.h"

#include "platform/ecs/error.h"
#include "platform/ecs/system_scheduler.h"

namespace cf::ecs {

bool System::ShouldRun() {
    return MatchesRunConditions();
}

bool System::AnyRunCondition() const {
    for (const auto& condition : runConditions_) {
        if (condition()) {
            return true;
        }
    }
    return false;
}

void System::ThrowDetached() const {
    throw Error("ecs: " + std::string(name_.empty() ? "a system" : name_) +
                " used its world before it was added to a SystemScheduler; do it in OnCreate");
}

CommandBuffer& System::EndOfGroupCommands() {
    // Called for its check alone: Attach sets scheduler_ along with world_, so a detached system
    // throws here instead of dereferencing null.
    GetWorld();
    return scheduler_->EndOfGroupCommands(group_);
}

void System::DeclareUpdateAfter(std::uint32_t earlierTypeId) {
    GetWorld();
    scheduler_->AddConstraint(typeId_, earlierTypeId);
}

}  // namespace cf::ecs
