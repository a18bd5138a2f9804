#pragma once
#include "bindings/entities/RowIndexWarning.h"
#include "core/log/GameConsole.h"
#include "platform/Types.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaNilOr.h"

// Shared pieces of the entity kinds' rows.
