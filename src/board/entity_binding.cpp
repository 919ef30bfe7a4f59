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
    if (authored_) {
        for (const AuthoredValue& entry : *authored_) {
            entry.add(*world_, entity_, entry.value.get());
        }
    }
    world_->Add(entity_, PieceObject{self});
}

void EntityBinding::OnDisable(scene::Scene&, scene::ObjectId) {
    if (world_ != nullptr && !entity_.IsNull() && world_->IsAlive(entity_)) {
        world_->Destroy(entity_);
    }
    entity_ = {};
}

}  // namespace cf::board
