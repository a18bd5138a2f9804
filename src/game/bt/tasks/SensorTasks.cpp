#include "game/bt/tasks/SensorTasks.h"
