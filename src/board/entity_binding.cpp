#include "board/entity_binding.h"

#include "platform/log/log.h"

namespace cf::board {

void EntityBinding::OnEnable(scene::Scene& scene, scene::ObjectId self) {
    if (world_ == nullptr) {
        log::Error("EntityBinding: " + scene::ToString(self) + " \"" + scene.Name(self) +
                   "\" has no world to bind an entity in");
        return;
    }
    // A copy of an active object arrives holding the original's entity: never touch that one.
    entity_ = world_->Create();
    for (const AuthoredValue& entry : authored_) {
        entry.add(*world_, entity_, entry.value.get());
    }
    world_->Add(entity_, PieceObject{self});
}

void EntityBinding::OnDisable(scene::Scene&, scene::ObjectId) {
    if (world_ != nullptr && !entity_.IsNull() && world_->IsAlive(entity_)) {
        world_->Destroy(entity_);
    }
    entity_ = {};
}

ecs::Entity EntityOf(const scene::Scene& scene, scene::ObjectId object) {
    const EntityBinding* binding = scene.GetComponent<EntityBinding>(object);
    return binding != nullptr ? binding->Entity() : ecs::Entity{};
}

scene::ObjectId ObjectOf(const ecs::World& world, ecs::Entity entity) {
    const PieceObject* piece = world.TryGet<PieceObject>(entity);
    return piece != nullptr ? piece->object : scene::kNullObject;
}

}  // namespace cf::board
