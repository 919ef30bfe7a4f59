/*
 * Assigns ids on a type's first use and cuts type names out of the compiler's function signature.
 * One mutex guards all assignment, but components, systems and bundles each have their own counter
 * starting at 0.
 */
#include "platform/ecs/type_id.h"

#include <mutex>

namespace cf::ecs::detail {

namespace {

std::uint32_t Assign(std::atomic<std::uint32_t>& slot, std::uint32_t& next) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::uint32_t id = slot.load(std::memory_order_relaxed);
    // Two threads can both find the slot unassigned before locking; the second must return the
    // first one's id, not take another.
    if (id == kUnassignedId) {
        id = next++;
        slot.store(id, std::memory_order_relaxed);
    }
    return id;
}

}  // namespace

std::string_view ParseTypeName(std::string_view prettyFunction) {
    // GCC: "... [with T = X; ...]", Clang: "... [T = X]".
    constexpr std::string_view marker = "T = ";
    const auto start = prettyFunction.find(marker);
    if (start == std::string_view::npos) {
        return prettyFunction;
    }
    const auto from = start + marker.size();
    const auto end = prettyFunction.find_first_of(";]", from);
    // For "[T = int]", from is 5 and end is 8, which leaves "int".
    return prettyFunction.substr(from, end == std::string_view::npos ? end : end - from);
}

std::uint32_t AssignComponentId(std::atomic<std::uint32_t>& slot) {
    static std::uint32_t next = 0;
    return Assign(slot, next);
}

std::uint32_t AssignSystemTypeId(std::atomic<std::uint32_t>& slot) {
    static std::uint32_t next = 0;
    return Assign(slot, next);
}

std::uint32_t AssignBundleId(std::atomic<std::uint32_t>& slot) {
    static std::uint32_t next = 0;
    return Assign(slot, next);
}

}  // namespace cf::ecs::detail
