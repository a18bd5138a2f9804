#include "game/bt/tasks/TargetTasks.h"
