#pragma once

#include "platform/json/data_error.h"

namespace cf::board {

using json::DataError;

}  // namespace cf::board
