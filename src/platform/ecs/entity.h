#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace cf::ecs {

// A handle to an entity of a World. The generation changes each time an index is reused, so a
// handle kept past its entity's destruction is detected rather than aliasing the next one.
struct Entity {
    std::uint32_t index = 0;
    // Live entities start at 1, so a default-constructed handle is the null entity.
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const Entity&, const Entity&) = default;
};

// "index:generation", or "null".
std::string ToString(Entity entity);
std::ostream& operator<<(std::ostream& out, Entity entity);

}  // namespace cf::ecs

template <>
struct std::hash<cf::ecs::Entity> {
    std::size_t operator()(const cf::ecs::Entity& e) const noexcept {
        return std::hash<std::uint64_t>{}(std::uint64_t{e.generation} << 32 | e.index);
    }
};
