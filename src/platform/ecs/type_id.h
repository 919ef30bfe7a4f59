#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <string_view>

namespace cf::ecs {

namespace detail {
std::string_view ParseTypeName(std::string_view prettyFunction);

inline constexpr std::uint32_t kUnassignedId = std::numeric_limits<std::uint32_t>::max();
// Slow path of the first use: hands out the next id unless another thread did meanwhile.
std::uint32_t AssignComponentId(std::atomic<std::uint32_t>& slot);
std::uint32_t AssignSystemTypeId(std::atomic<std::uint32_t>& slot);
std::uint32_t AssignBundleId(std::atomic<std::uint32_t>& slot);

// Constant-initialised, so reading an id costs one load and no initialisation guard. The id is
// all a slot publishes, so relaxed order is enough and leaves the loads around it free to merge.
template <class T>
struct ComponentIdSlot {
    static inline std::atomic<std::uint32_t> id{kUnassignedId};
};
template <class T>
struct SystemTypeIdSlot {
    static inline std::atomic<std::uint32_t> id{kUnassignedId};
};
template <class T>
struct BundleIdSlot {
    static inline std::atomic<std::uint32_t> id{kUnassignedId};
};
}  // namespace detail

// Readable name of a type for error messages, e.g. "cf::board::TileData".
template <class T>
std::string_view TypeName() {
    static const std::string_view name = detail::ParseTypeName(__PRETTY_FUNCTION__);
    return name;
}

// Hot paths pass &TypeName<T> and call it only to word an error.
using TypeNameFn = std::string_view (*)();

// Dense process-wide ids, handed out on first use; they index per-type tables and never decide
// an iteration order.
template <class T>
inline std::uint32_t ComponentId() {
    auto& slot = detail::ComponentIdSlot<T>::id;
    const std::uint32_t id = slot.load(std::memory_order_relaxed);
    return id != detail::kUnassignedId ? id : detail::AssignComponentId(slot);
}

template <class T>
inline std::uint32_t SystemTypeId() {
    auto& slot = detail::SystemTypeIdSlot<T>::id;
    const std::uint32_t id = slot.load(std::memory_order_relaxed);
    return id != detail::kUnassignedId ? id : detail::AssignSystemTypeId(slot);
}

// Ids of the component lists a CommandBuffer records as one command; apart from component ids so
// they take no bit of an entity's component mask.
template <class T>
inline std::uint32_t BundleId() {
    auto& slot = detail::BundleIdSlot<T>::id;
    const std::uint32_t id = slot.load(std::memory_order_relaxed);
    return id != detail::kUnassignedId ? id : detail::AssignBundleId(slot);
}

}  // namespace cf::ecs
