#include "game/bt/tasks/DistanceTasks.h"
