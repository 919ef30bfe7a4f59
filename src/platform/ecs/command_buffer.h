#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/type_id.h"
#include "platform/ecs/world.h"

namespace cf::ecs {

// Structural changes recorded now and applied later, in recorded order, by Playback(). Create()
// makes the entity at once (so its handle can be stored and used for later commands); only what
// is added to, removed from or destroyed on it waits. An entity without components joins no
// query, so creating one inside a loop is safe.
//
// A command whose entity is no longer alive at playback (destroyed in between) is skipped and
// reported as one error line. Recording a command on a handle that is already dead throws.
// Steady-state recording allocates nothing: values wait in per-type arrays that keep their
// capacity.
class CommandBuffer {
public:
    explicit CommandBuffer(World& world, std::string name = "CommandBuffer");
    CommandBuffer(const CommandBuffer&) = delete;
    CommandBuffer& operator=(const CommandBuffer&) = delete;

    Entity Create();
    void Destroy(Entity entity);

    template <class T>
    void Add(Entity entity, T value = {}) {
        static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "components are plain types");
        RequireAlive(entity, "Add", &TypeName<T>);
        const std::uint32_t id = ComponentId<T>();
        Pending<T>& pending = AssurePending<T>(id);
        if (pending.values.empty()) {
            filled_.push_back(&pending);
        }
        pending.values.push_back(std::move(value));
        commands_.push_back(
            Command{Op::Add, id, static_cast<std::uint32_t>(pending.values.size() - 1), entity});
    }

    template <class T>
    void Remove(Entity entity) {
        RequireAlive(entity, "Remove", &TypeName<T>);
        const std::uint32_t id = ComponentId<T>();
        AssurePending<T>(id);
        commands_.push_back(Command{Op::Remove, id, 0, entity});
    }

    // Applies every recorded command to the world, in order, then empties the buffer.
    void Playback();
    // Drops the recorded commands and destroys the entities this buffer created since the last
    // playback, as if nothing had been recorded.
    void Discard();

    std::size_t Size() const { return commands_.size(); }
    bool Empty() const { return commands_.empty(); }
    const std::string& Name() const { return name_; }

private:
    enum class Op : std::uint8_t { Destroy, Add, Remove };

    struct Command {
        Op op = Op::Destroy;
        std::uint32_t componentId = 0;
        std::uint32_t valueIndex = 0;
        Entity entity;
    };

    struct PendingBase {
        virtual ~PendingBase() = default;
        virtual void Add(World& world, Entity entity, std::uint32_t valueIndex) = 0;
        virtual void Remove(World& world, Entity entity) = 0;
        virtual void Clear() = 0;
        virtual std::string_view ComponentName() const = 0;
    };

    template <class T>
    struct Pending final : PendingBase {
        void Add(World& world, Entity entity, std::uint32_t valueIndex) override {
            world.Add<T>(entity, std::move(values[valueIndex]));
        }
        void Remove(World& world, Entity entity) override { world.Remove<T>(entity); }
        void Clear() override { values.clear(); }
        std::string_view ComponentName() const override { return TypeName<T>(); }

        std::vector<T> values;
    };

    template <class T>
    Pending<T>& AssurePending(std::uint32_t id) {
        if (id >= pending_.size()) [[unlikely]] {
            pending_.resize(std::size_t{id} + 1);
        }
        if (pending_[id] == nullptr) [[unlikely]] {
            pending_[id] = std::make_unique<Pending<T>>();
        }
        return static_cast<Pending<T>&>(*pending_[id]);
    }

    void RequireAlive(Entity entity, const char* operation, TypeNameFn component) const {
        if (!world_->IsAlive(entity)) [[unlikely]] {
            ThrowNotAlive(entity, operation, component);
        }
    }
    [[noreturn]] void ThrowNotAlive(Entity entity, const char* operation,
                                    TypeNameFn component) const;
    std::string Describe(const Command& command) const;
    void Reset();

    World* world_;
    std::string name_;
    std::vector<Command> commands_;
    // Indexed by component id.
    std::vector<std::unique_ptr<PendingBase>> pending_;
    // The pending arrays holding values, so a reset clears only those.
    std::vector<PendingBase*> filled_;
    std::vector<Entity> created_;
};

}  // namespace cf::ecs
