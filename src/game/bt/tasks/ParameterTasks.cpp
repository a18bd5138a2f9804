#include "game/bt/tasks/ParameterTasks.h"
