#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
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
        if (pending.count == 0) [[unlikely]] {
            MarkFilled(pending);
        }
        const std::uint32_t valueIndex = pending.Push(std::move(value));
        Record(Command{Op::Add, 1, id, valueIndex, entity, &PlayAdd<T>});
    }

    // The same as one Add per value, in the order given, but recorded and played as one command.
    template <class T1, class T2, class... Ts>
    void Add(Entity entity, T1 first, T2 second, Ts... rest) {
        static_assert((std::is_same_v<T1, std::remove_cvref_t<T1>> &&
                       std::is_same_v<T2, std::remove_cvref_t<T2>> &&
                       (std::is_same_v<Ts, std::remove_cvref_t<Ts>> && ...)),
                      "components are plain types");
        RequireAlive(entity, "Add", &TypeName<T1>);
        using Values = std::tuple<T1, T2, Ts...>;
        const std::uint32_t id = BundleId<Values>();
        Pending<Values, T1>& pending = AssureBundle<Values, T1>(id);
        if (pending.count == 0) [[unlikely]] {
            MarkFilled(pending);
        }
        const std::uint32_t valueIndex =
            pending.Push(Values{std::move(first), std::move(second), std::move(rest)...});
        Record(Command{Op::AddBundle, static_cast<std::uint8_t>(std::tuple_size_v<Values>), id,
                       valueIndex, entity, &PlayAddBundle<T1, T2, Ts...>});
    }

    template <class T>
    void Remove(Entity entity) {
        RequireAlive(entity, "Remove", &TypeName<T>);
        const std::uint32_t id = ComponentId<T>();
        AssurePending<T>(id);
        Record(Command{Op::Remove, 1, id, 0, entity, &PlayRemove<T>});
    }

    // Applies every recorded command to the world, in order, then empties the buffer.
    void Playback() {
        if (count_ == 0) {
            created_.clear();
            return;
        }
        PlayAll();
    }
    // Drops the recorded commands and destroys the entities this buffer created since the last
    // playback, as if nothing had been recorded.
    void Discard();

    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    const std::string& Name() const { return name_; }

private:
    enum class Op : std::uint8_t { Destroy, Add, AddBundle, Remove };

    struct Command;
    // Applies one command to an entity known to be alive.
    using PlayFn = void (*)(CommandBuffer&, const Command&);

    struct Command {
        Op op = Op::Destroy;
        // How many component changes the command stands for.
        std::uint8_t weight = 1;
        // A component id, or a bundle id for AddBundle.
        std::uint32_t componentId = 0;
        std::uint32_t valueIndex = 0;
        Entity entity;
        PlayFn play = nullptr;
    };

    struct PendingBase {
        virtual ~PendingBase() = default;
        virtual void Clear() = 0;
        virtual std::string_view ComponentName() const = 0;
    };

    // The first `count` values wait for playback; the rest is kept capacity, so recording a
    // value is a plain store.
    // Named: the type error messages name (the first component of a bundle).
    template <class T, class Named = T>
    struct Pending final : PendingBase {
        std::uint32_t Push(T&& value) {
            if (count == values.size()) [[unlikely]] {
                Grow();
            }
            values[count] = std::move(value);
            return count++;
        }
        [[gnu::noinline]] void Grow() { values.resize(values.empty() ? 16 : values.size() * 2); }
        void Clear() override {
            if constexpr (!std::is_trivially_destructible_v<T>) {
                // Drop what played or discarded values still hold.
                std::fill_n(values.begin(), count, T{});
            }
            count = 0;
        }
        std::string_view ComponentName() const override { return TypeName<Named>(); }

        std::vector<T> values;
        std::uint32_t count = 0;
    };

    template <class T>
    static void PlayAdd(CommandBuffer& buffer, const Command& command) {
        auto& pending = static_cast<Pending<T>&>(*buffer.pending_[command.componentId]);
        buffer.world_->AddToLive<T>(command.entity, std::move(pending.values[command.valueIndex]));
    }
    template <class... Ts>
    static void PlayAddBundle(CommandBuffer& buffer, const Command& command) {
        using Values = std::tuple<Ts...>;
        using First = std::tuple_element_t<0, Values>;
        auto& pending = static_cast<Pending<Values, First>&>(*buffer.bundles_[command.componentId]);
        AddEach(*buffer.world_, command.entity, pending.values[command.valueIndex],
                std::index_sequence_for<Ts...>{});
    }
    template <class Values, std::size_t... Is>
    static void AddEach(World& world, Entity entity, Values& values, std::index_sequence<Is...>) {
        (world.AddToLive<std::tuple_element_t<Is, Values>>(entity, std::move(std::get<Is>(values))),
         ...);
    }
    template <class T>
    static void PlayRemove(CommandBuffer& buffer, const Command& command) {
        buffer.world_->RemoveFromLive<T>(command.entity);
    }
    static void PlayDestroy(CommandBuffer& buffer, const Command& command);

    template <class T>
    Pending<T>& AssurePending(std::uint32_t id) {
        if (id >= pending_.size() || pending_[id] == nullptr) [[unlikely]] {
            return MakePending<T>(id);
        }
        return static_cast<Pending<T>&>(*pending_[id]);
    }
    template <class T>
    [[gnu::noinline]] Pending<T>& MakePending(std::uint32_t id) {
        if (id >= pending_.size()) {
            pending_.resize(std::size_t{id} + 1);
        }
        pending_[id] = std::make_unique<Pending<T>>();
        return static_cast<Pending<T>&>(*pending_[id]);
    }
    template <class Values, class First>
    Pending<Values, First>& AssureBundle(std::uint32_t id) {
        if (id >= bundles_.size() || bundles_[id] == nullptr) [[unlikely]] {
            return MakeBundle<Values, First>(id);
        }
        return static_cast<Pending<Values, First>&>(*bundles_[id]);
    }
    template <class Values, class First>
    [[gnu::noinline]] Pending<Values, First>& MakeBundle(std::uint32_t id) {
        if (id >= bundles_.size()) {
            bundles_.resize(std::size_t{id} + 1);
        }
        bundles_[id] = std::make_unique<Pending<Values, First>>();
        return static_cast<Pending<Values, First>&>(*bundles_[id]);
    }
    void MarkFilled(PendingBase& pending);

    void Record(const Command& command) {
        if (count_ == commands_.size()) [[unlikely]] {
            Grow();
        }
        commands_[count_++] = command;
    }
    void Grow();
    void PlayAll();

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
    // The first count_ entries are the recorded commands; the rest is spare capacity, kept so
    // recording is a plain store.
    std::vector<Command> commands_;
    std::size_t count_ = 0;
    // Indexed by component id.
    std::vector<std::unique_ptr<PendingBase>> pending_;
    // Indexed by bundle id.
    std::vector<std::unique_ptr<PendingBase>> bundles_;
    // The pending arrays holding values, so a reset clears only those.
    std::vector<PendingBase*> filled_;
    std::vector<Entity> created_;
};

}  // namespace cf::ecs
