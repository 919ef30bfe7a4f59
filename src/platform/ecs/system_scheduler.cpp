/*
 * Registers systems, sorts each group by its constraints and runs the groups. Attach and
 * AddConstraint clear sorted_, and the next UpdateGroup then calls Sort, which validates the setup
 * and rebuilds order_, the raw-pointer lists the update loop walks. systems_ owns the systems in
 * registration order, and byTypeId_ finds them by type id. While updating_ is set, adding,
 * constraining, sorting and nested updates throw, so order_ cannot change under the loop.
 */
#include "platform/ecs/system_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/ecs/error.h"
#include "platform/log/log.h"

namespace cf::ecs {

namespace {

std::size_t GroupIndex(SystemGroup group) {
    return group == SystemGroup::Simulation ? 0 : 1;
}

std::string_view GroupName(SystemGroup group) {
    return group == SystemGroup::Simulation ? "Simulation" : "Presentation";
}

}  // namespace

SystemScheduler::SystemScheduler(World& world) : world_(&world) {
    endOfGroup_[0] = std::make_unique<CommandBuffer>(world, "end of Simulation");
    endOfGroup_[1] = std::make_unique<CommandBuffer>(world, "end of Presentation");
}

SystemScheduler::~SystemScheduler() = default;

void SystemScheduler::Attach(std::unique_ptr<System> system, SystemGroup group,
                             std::uint32_t typeId, std::string_view name, bool overridesShouldRun) {
    RequireNotUpdating("Add");
    if (FindById(typeId) != nullptr) {
        throw Error("ecs: " + std::string(name) + " is already added to this scheduler");
    }
    // Filled in before OnCreate runs, which may use all of it: GetWorld throws while world_ is
    // null, Commands dereferences commands_, and UpdateAfter needs scheduler_ and typeId_.
    system->group_ = group;
    system->name_ = std::string(name);
    system->typeId_ = typeId;
    system->overridesShouldRun_ = overridesShouldRun;
    system->world_ = world_;
    system->scheduler_ = this;
    system->commands_.emplace(*world_, system->name_);

    // With two entries and type id 5 the table grows to six, and ids 2 to 4 read as absent until
    // their own systems are attached.
    if (typeId >= byTypeId_.size()) {
        byTypeId_.resize(std::size_t{typeId} + 1, -1);
    }
    byTypeId_[typeId] = static_cast<int>(systems_.size());
    systems_.push_back(std::move(system));
    sorted_ = false;
    try {
        systems_.back()->OnCreate();
    } catch (...) {
        // Leave no half-made system behind; its constraints stay harmless as it is unregistered.
        byTypeId_[typeId] = -1;
        // Destroys the system; the rethrow keeps Add from returning a reference to it. With its id
        // back at -1, the type can be added again.
        systems_.pop_back();
        throw;
    }
}

System* SystemScheduler::FindById(std::uint32_t typeId) const {
    if (typeId >= byTypeId_.size() || byTypeId_[typeId] < 0) {
        return nullptr;
    }
    return systems_[static_cast<std::size_t>(byTypeId_[typeId])].get();
}

System& SystemScheduler::Find(std::uint32_t typeId, std::string_view name) {
    System* system = FindById(typeId);
    if (system == nullptr) {
        throw Error("ecs: Get<" + std::string(name) + ">: that system was never added");
    }
    return *system;
}

void SystemScheduler::AddConstraint(std::uint32_t later, std::uint32_t earlier) {
    RequireNotUpdating("UpdateAfter");
    constraints_.push_back(Constraint{later, earlier});
    sorted_ = false;
}

void SystemScheduler::Sort() {
    RequireNotUpdating("Sort");
    for (const auto& system : systems_) {
        // Such a system would never run, since MatchesRunConditions returns false when both
        // condition lists are empty. An override of ShouldRun decides for itself and is exempt.
        if (system->Mode() == UpdateMode::WhenQueryMatches && !system->overridesShouldRun_ &&
            !system->HasRunConditions()) {
            throw Error("ecs: " + system->Name() +
                        " updates WhenQueryMatches but declares no query; call RunWhenMatches in "
                        "OnCreate or override ShouldRun");
        }
    }
    for (const Constraint& constraint : constraints_) {
        const System* later = FindById(constraint.later);
        const System* earlier = FindById(constraint.earlier);
        // Update finishes Simulation before Presentation starts, so this order cannot be met. The
        // opposite pair already holds by group order and needs no check.
        if (later != nullptr && earlier != nullptr && later->Group() == SystemGroup::Simulation &&
            earlier->Group() == SystemGroup::Presentation) {
            throw Error("ecs: " + later->Name() + " (Simulation) cannot update after " +
                        earlier->Name() + " (Presentation)");
        }
    }
    SortGroup(SystemGroup::Simulation);
    SortGroup(SystemGroup::Presentation);
    // Set last, so that when a newly added system or constraint makes a check throw, sorted_ stays
    // false and the next update sorts again.
    sorted_ = true;
}

void SystemScheduler::SortGroup(SystemGroup group) {
    std::vector<System*> members;
    for (const auto& system : systems_) {
        if (system->Group() == group) {
            members.push_back(system.get());
        }
    }
    const std::size_t count = members.size();
    // Gives a type id's position in members, or count when the system is unregistered or in the
    // other group; the loop below skips constraints with such an end.
    auto local = [&](std::uint32_t typeId) -> std::size_t {
        const System* system = FindById(typeId);
        const auto it = std::find(members.begin(), members.end(), system);
        return it == members.end() ? count : static_cast<std::size_t>(it - members.begin());
    };
    // predecessors[i]: members that must run before member i.
    std::vector<std::vector<std::size_t>> predecessors(count);
    // Counts constraints, not distinct systems: one declared twice adds two here and two entries
    // in predecessors, and both are taken off when the earlier system is placed.
    std::vector<std::size_t> waitingOn(count, 0);
    for (const Constraint& constraint : constraints_) {
        const std::size_t later = local(constraint.later);
        const std::size_t earlier = local(constraint.earlier);
        if (later < count && earlier < count) {
            predecessors[later].push_back(earlier);
            ++waitingOn[later];
        }
    }

    // Kahn's algorithm, always taking the earliest-registered ready system, so ties keep
    // registration order. The sizes are a few dozen, so a linear scan is fine.
    std::vector<bool> placed(count, false);
    std::vector<System*> order;
    order.reserve(count);
    while (order.size() < count) {
        std::size_t next = count;
        // With A, B, C registered and A after C, waitingOn starts as 1, 0, 0. The scans pick B,
        // then C, which frees A: the order is B, C, A.
        for (std::size_t i = 0; i < count; ++i) {
            if (!placed[i] && waitingOn[i] == 0) {
                next = i;
                break;
            }
        }
        if (next == count) {
            break;
        }
        placed[next] = true;
        order.push_back(members[next]);
        for (std::size_t i = 0; i < count; ++i) {
            for (const std::size_t before : predecessors[i]) {
                if (before == next) {
                    --waitingOn[i];
                }
            }
        }
    }

    if (order.size() < count) {
        // Every unplaced system waits on another unplaced one; walking those links must revisit
        // a system, and the loop from its first visit is the cycle.
        std::size_t current = 0;
        while (placed[current]) {
            ++current;
        }
        std::vector<std::size_t> path;
        while (std::find(path.begin(), path.end(), current) == path.end()) {
            path.push_back(current);
            // An unplaced member has at least one unplaced predecessor, so before ends up below
            // count. Taking the lowest one makes the reported cycle repeatable.
            std::size_t before = count;
            for (const std::size_t candidate : predecessors[current]) {
                if (!placed[candidate] && candidate < before) {
                    before = candidate;
                }
            }
            current = before;
        }
        // The walk can enter the cycle from outside: if 0 waits on 1, 1 on 2 and 2 on 1, path is
        // 0, 1, 2 and current is 1, so the message names 1 and 2 but not 0.
        const auto start = std::find(path.begin(), path.end(), current);
        std::string message =
            "ecs: update-after cycle in the " + std::string(GroupName(group)) + " group: ";
        for (auto it = start; it != path.end(); ++it) {
            const std::size_t after = (it + 1 == path.end()) ? *start : *(it + 1);
            message += members[*it]->Name() + " after " + members[after]->Name();
            message += (it + 1 == path.end()) ? "" : ", ";
        }
        throw Error(message);
    }
    order_[GroupIndex(group)] = std::move(order);
}

void SystemScheduler::Update(float dt) {
    UpdateGroup(SystemGroup::Simulation, dt);
    UpdateGroup(SystemGroup::Presentation, dt);
}

void SystemScheduler::UpdateGroup(SystemGroup group, float dt) {
    if (!sorted_) {
        Sort();
    }
    RequireNotUpdating("Update");
    updating_ = true;
    struct ClearOnExit {
        bool* flag;
        // Runs on exceptions too, such as one thrown by Playback. If the flag stayed set, later
        // calls to Add, Sort and Update would throw.
        ~ClearOnExit() { *flag = false; }
    } clearOnExit{&updating_};

    for (System* system : order_[GroupIndex(group)]) {
        if (!system->enabled) {
            continue;
        }
        system->deltaTime_ = dt;
        try {
            // An override needs the virtual call; the default is called directly. Both sit inside
            // the try, so a condition that throws std::exception is handled like a failed update.
            if (system->Mode() == UpdateMode::WhenQueryMatches &&
                !(system->overridesShouldRun_ ? system->ShouldRun()
                                              : system->MatchesRunConditions())) {
                continue;
            }
            system->OnUpdate();
        } catch (const std::exception& error) {
            system->commands_->Discard();
            log::Error(system->Name() +
                       ": update failed, its deferred changes were dropped: " + error.what());
            continue;
        }
        // Reached only when OnUpdate returned normally; a system that was skipped or failed plays
        // nothing back.
        system->commands_->Playback();
    }
    endOfGroup_[GroupIndex(group)]->Playback();
}

CommandBuffer& SystemScheduler::EndOfGroupCommands(SystemGroup group) {
    return *endOfGroup_[GroupIndex(group)];
}

std::vector<std::string> SystemScheduler::Order(SystemGroup group) const {
    std::vector<std::string> names;
    for (const System* system : order_[GroupIndex(group)]) {
        names.push_back(system->Name());
    }
    return names;
}

void SystemScheduler::RequireNotUpdating(std::string_view operation) const {
    if (updating_) {
        throw Error("ecs: SystemScheduler::" + std::string(operation) +
                    " called while the systems are updating");
    }
}

}  // namespace cf::ecs
