#pragma once

// The whole entity layer; the iteration rules are at the top of world.h.
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/error.h"
#include "platform/ecs/query.h"
#include "platform/ecs/system.h"
#include "platform/ecs/system_scheduler.h"
#include "platform/ecs/world.h"
