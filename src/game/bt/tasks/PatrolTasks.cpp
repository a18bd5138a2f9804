#include "game/bt/tasks/PatrolTasks.h"
