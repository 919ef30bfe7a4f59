#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace cf::scene {

// Generational handle of a scene object. Generation 0 is never issued, so a default-constructed
// id is the null object; a destroyed object's slot gets a new generation, so old ids go stale.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

inline constexpr ObjectId kNullObject{};

// "#index:generation", for log lines.
std::string ToString(ObjectId id);

}  // namespace cf::scene

template <>
struct std::hash<cf::scene::ObjectId> {
    std::size_t operator()(const cf::scene::ObjectId& id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};
