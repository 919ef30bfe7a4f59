#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ecs/command_buffer.h"
#include "platform/ecs/query.h"
#include "platform/ecs/storage.h"
#include "platform/ecs/type_id.h"
#include "platform/ecs/world.h"

namespace cf::ecs {

class SystemScheduler;

enum class UpdateMode {
    EveryFrame,
    // Runs only in frames where ShouldRun() holds: by default, where at least one entity matches
    // one of the queries declared with RunWhenMatches.
    WhenQueryMatches,
};

enum class SystemGroup { Simulation, Presentation };

// Base of the entity systems. A system is constructed by SystemScheduler::Add, which then calls
// OnCreate(): declare queries, run conditions and UpdateAfter constraints there. Game systems take
// their outside references in an Initialize(...) of their own. Systems start disabled.
class System {
public:
    explicit System(UpdateMode mode) : mode_(mode) {}
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // A disabled system is skipped entirely; the owner switches it on.
    bool enabled = false;

    UpdateMode Mode() const { return mode_; }
    SystemGroup Group() const { return group_; }
    const std::string& Name() const { return name_; }

    // Consulted each frame for WhenQueryMatches systems. An override must stay public.
    virtual bool ShouldRun();

protected:
    virtual void OnCreate() {}
    virtual void OnUpdate() = 0;

    // Only valid once the system has been added to a scheduler (from OnCreate on).
    World& GetWorld() const {
        if (world_ == nullptr) [[unlikely]] {
            ThrowDetached();
        }
        return *world_;
    }
    float DeltaTime() const { return deltaTime_; }
    // Played back as soon as this system's update ends, before the next system runs.
    CommandBuffer& Commands() {
        GetWorld();
        return *commands_;
    }
    // Played back once every system of this system's group has run.
    CommandBuffer& EndOfGroupCommands();

    template <class WithList, class WithoutList = Without<>>
    void RunWhenMatches() {
        RunWhenMatches(GetWorld().Query<WithList, WithoutList>());
    }
    template <class QueryType>
    void RunWhenMatches(const QueryType& query) {
        if (const StorageBase* storage = query.LoneStorage()) {
            runStorages_.push_back(storage);
            return;
        }
        runConditions_.emplace_back([query] { return query.Any(); });
    }

    // This system runs after Earlier; ignored when Earlier is never added to the scheduler.
    template <class Earlier>
    void UpdateAfter() {
        DeclareUpdateAfter(SystemTypeId<Earlier>());
    }

private:
    friend class SystemScheduler;

    void DeclareUpdateAfter(std::uint32_t earlierTypeId);
    bool HasRunConditions() const { return !runStorages_.empty() || !runConditions_.empty(); }
    // The default ShouldRun, callable without a virtual call.
    bool MatchesRunConditions() const {
        for (const StorageBase* storage : runStorages_) {
            if (storage->Size() != 0) {
                return true;
            }
        }
        return !runConditions_.empty() && AnyRunCondition();
    }
    bool AnyRunCondition() const;
    [[noreturn]] void ThrowDetached() const;

    UpdateMode mode_;
    SystemGroup group_ = SystemGroup::Simulation;
    std::string name_;
    std::uint32_t typeId_ = 0;
    bool overridesShouldRun_ = false;
    float deltaTime_ = 0.0f;
    World* world_ = nullptr;
    SystemScheduler* scheduler_ = nullptr;
    std::optional<CommandBuffer> commands_;
    // Queries with one With component and no Without: any entity in the storage matches.
    std::vector<const StorageBase*> runStorages_;
    std::vector<std::function<bool()>> runConditions_;
};

}  // namespace cf::ecs
