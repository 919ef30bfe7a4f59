#include "platform/ecs/world.h"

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
    }
    Slot& slot = slots_[index];
    slot.alive = true;
    ++aliveCount_;
    return Entity{index, slot.generation};
}

void World::Destroy(Entity entity) {
    RequireAlive(entity, "Destroy", {});
    for (const auto& storage : storages_) {
        if (storage != nullptr && storage->Contains(entity.index)) {
            storage->Erase(entity.index);
        }
    }
    Slot& slot = slots_[entity.index];
    slot.alive = false;
    // Generation 0 is the null handle's.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    freeIndices_.push_back(entity.index);
    --aliveCount_;
    ++structureVersion_;
}

void World::ThrowNotAlive(Entity entity, std::string_view operation, std::string_view component) {
    std::string message = "ecs: ";
    message += operation;
    if (!component.empty()) {
        message += "<";
        message += component;
        message += ">";
    }
    message += " on entity " + ToString(entity) + ", which is ";
    message += entity.IsNull() ? "the null handle" : "not alive (destroyed; the handle is stale)";
    throw Error(message);
}

void World::ThrowMissing(Entity entity, std::string_view component) {
    std::string message = "ecs: Get<";
    message += component;
    message += "> on entity " + ToString(entity) + ", which has no ";
    message += component;
    throw Error(message);
}

}  // namespace cf::ecs
