#include "game/bt/tasks/MemoryTasks.h"
