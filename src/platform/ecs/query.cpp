/*
 * Holds the throwing paths of the query templates, which call them when a query is unbound or the
 * world's version changes during iteration.
 */
#include "platform/ecs/query.h"

#include "platform/ecs/error.h"

namespace cf::ecs::detail {

void ThrowUnboundQuery() {
    throw Error("ecs: query used before it was bound; obtain it from World::Query");
}

void ThrowStructuralChange(const std::string& queryName) {
    throw Error("ecs: the world changed structurally while a query " + queryName +
                " was being iterated; record Add, Remove and Destroy in a CommandBuffer instead");
}

}  // namespace cf::ecs::detail
