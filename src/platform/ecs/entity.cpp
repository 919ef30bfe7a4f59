/*
 * Formats entity handles for messages, so index 7 with generation 2 prints as 7:2; the stream
 * operator reuses ToString.
 */
#include "platform/ecs/entity.h"

#include <ostream>

namespace cf::ecs {

std::string ToString(Entity entity) {
    if (entity.IsNull()) {
        return "null";
    }
    return std::to_string(entity.index) + ":" + std::to_string(entity.generation);
}

std::ostream& operator<<(std::ostream& out, Entity entity) {
    return out << ToString(entity);
}

}  // namespace cf::ecs
