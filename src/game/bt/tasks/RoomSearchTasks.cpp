#include "game/bt/tasks/RoomSearchTasks.h"
