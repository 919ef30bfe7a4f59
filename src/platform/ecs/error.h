#pragma once

#include <stdexcept>

namespace cf::ecs {

// Misuse of the entity world: a stale handle, a missing component, a structural change inside a
// query loop, a bad system setup. The message names the entity, component or system at fault.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cf::ecs
