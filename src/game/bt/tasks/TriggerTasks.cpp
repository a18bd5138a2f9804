#include "game/bt/tasks/TriggerTasks.h"
