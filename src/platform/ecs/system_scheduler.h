#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/ecs/type_id.h"
#include "platform/ecs/world.h"

namespace cf::ecs {

// Owns the systems and runs them once per frame: the Simulation group, then Presentation. Inside
// a group the order comes from UpdateAfter constraints, sorted once; ties keep registration
// order. A constraint naming a system that was never added is ignored, so a test can run a
// subset. For each enabled system that should run: OnUpdate(), then its own command buffer is
// played back; after the group, the group's end-of-group buffer.
//
// A system whose update throws std::exception is reported as an error line, its deferred changes
// are dropped, and the frame carries on with the next system.
class SystemScheduler {
public:
    explicit SystemScheduler(World& world);
    ~SystemScheduler();
    SystemScheduler(const SystemScheduler&) = delete;
    SystemScheduler& operator=(const SystemScheduler&) = delete;

    // Constructs S(args...), attaches it and calls its OnCreate(). One system per type.
    template <class S, class... Args>
    S& Add(SystemGroup group, Args&&... args) {
        static_assert(std::is_base_of_v<System, S>, "systems derive from cf::ecs::System");
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& added = *system;
        const bool overridesShouldRun =
            !std::is_same_v<decltype(&S::ShouldRun), bool (System::*)()>;
        Attach(std::move(system), group, SystemTypeId<S>(), TypeName<S>(), overridesShouldRun);
        return added;
    }

    // Throws if S was not added.
    template <class S>
    S& Get() {
        return static_cast<S&>(Find(SystemTypeId<S>(), TypeName<S>()));
    }
    template <class S>
    S* TryGet() {
        const std::uint32_t id = SystemTypeId<S>();
        return id < byTypeId_.size() && byTypeId_[id] >= 0
                   ? static_cast<S*>(systems_[static_cast<std::size_t>(byTypeId_[id])].get())
                   : nullptr;
    }

    // Later runs after Earlier.
    template <class Later, class Earlier>
    void UpdateAfter() {
        AddConstraint(SystemTypeId<Later>(), SystemTypeId<Earlier>());
    }

    // Orders each group. Throws std::runtime_error naming the systems of a cycle, or a
    // Simulation system constrained after a Presentation one, or a WhenQueryMatches system that
    // declares no query. Update() sorts first when systems or constraints changed.
    void Sort();

    void Update(float dt);
    void UpdateGroup(SystemGroup group, float dt);

    CommandBuffer& EndOfGroupCommands(SystemGroup group);
    World& GetWorld() const { return *world_; }

    std::size_t Count() const { return systems_.size(); }
    // Names in run order, once sorted; for diagnostics.
    std::vector<std::string> Order(SystemGroup group) const;

private:
    friend class System;

    struct Constraint {
        std::uint32_t later = 0;
        std::uint32_t earlier = 0;
    };

    void Attach(std::unique_ptr<System> system, SystemGroup group, std::uint32_t typeId,
                std::string_view name, bool overridesShouldRun);
    System& Find(std::uint32_t typeId, std::string_view name);
    System* FindById(std::uint32_t typeId) const;
    void AddConstraint(std::uint32_t later, std::uint32_t earlier);
    void SortGroup(SystemGroup group);
    void RequireNotUpdating(std::string_view operation) const;

    World* world_;
    std::vector<std::unique_ptr<System>> systems_;
    // Position in systems_ by system type id, -1 when absent.
    std::vector<int> byTypeId_;
    std::vector<Constraint> constraints_;
    std::array<std::vector<System*>, 2> order_;
    std::array<std::unique_ptr<CommandBuffer>, 2> endOfGroup_;
    bool sorted_ = false;
    bool updating_ = false;
};

}  // namespace cf::ecs
