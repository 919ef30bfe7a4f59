#pragma once

#include <cstdint>
#include <string_view>

namespace cf::ecs {

namespace detail {
std::string_view ParseTypeName(std::string_view prettyFunction);
std::uint32_t NextComponentId();
std::uint32_t NextSystemTypeId();
}  // namespace detail

// Readable name of a type for error messages, e.g. "cf::board::TileData".
template <class T>
std::string_view TypeName() {
    static const std::string_view name = detail::ParseTypeName(__PRETTY_FUNCTION__);
    return name;
}

// Dense process-wide ids, handed out on first use; they index per-type tables and never decide
// an iteration order.
template <class T>
std::uint32_t ComponentId() {
    static const std::uint32_t id = detail::NextComponentId();
    return id;
}

template <class T>
std::uint32_t SystemTypeId() {
    static const std::uint32_t id = detail::NextSystemTypeId();
    return id;
}

}  // namespace cf::ecs
