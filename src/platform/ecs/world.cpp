#include "platform/ecs/world.h"

#include <bit>
#include <string>

namespace cf::ecs {

Entity World::Create() {
    std::uint32_t index = 0;
    if (!freeIndices_.empty()) {
        index = freeIndices_.back();
        freeIndices_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        slotCount_ = static_cast<std::uint32_t>(slots_.size());
    }
    Slot& slot = slots_[index];
    slot.live = slot.generation;
    ++aliveCount_;
    return Entity{index, slot.generation};
}

void World::Destroy(Entity entity) {
    RequireAlive(entity, "Destroy", nullptr);
    Slot& slot = slots_[entity.index];
    // Ascending ids, as a walk over every storage would visit them.
    for (std::uint64_t mask = slot.mask; mask != 0; mask &= mask - 1) {
        // Takes the lowest set bit, which the loop step then clears: mask 0b1010 erases from
        // storage 1, then 3.
        storages_[static_cast<std::size_t>(std::countr_zero(mask))]->Erase(entity.index);
    }
    // Ids from kMaskBits up have no mask bit, so these storages must be asked directly.
    for (std::size_t id = kMaskBits; id < storages_.size(); ++id) {
        const auto& storage = storages_[id];
        if (storage != nullptr && storage->Contains(entity.index)) {
            storage->Erase(entity.index);
        }
    }
    slot.mask = 0;
    slot.live = kDead;
    // Generation 0 is the null handle's, kDead marks a free slot.
    if (++slot.generation == kDead) {
        // Stepping from kDead - 1 gives kDead, so the count restarts at 1, passing over both
        // reserved values.
        slot.generation = 1;
    }
    freeIndices_.push_back(entity.index);
    --aliveCount_;
    ++structureVersion_;
}

void World::ThrowNotAlive(Entity entity, const char* operation, TypeNameFn component) {
    std::string message = "ecs: ";
    message += operation;
    if (component != nullptr) {
        message += "<";
        message += component();
        message += ">";
    }
    message += " on entity " + ToString(entity) + ", which is ";
    message += entity.IsNull() ? "the null handle" : "not alive (destroyed; the handle is stale)";
    throw Error(message);
}

void World::ThrowMissing(Entity entity, TypeNameFn component) {
    const std::string_view name = component();
    std::string message = "ecs: Get<";
    message += name;
    message += "> on entity " + ToString(entity) + ", which has no ";
    message += name;
    throw Error(message);
}

}  // namespace cf::ecs
