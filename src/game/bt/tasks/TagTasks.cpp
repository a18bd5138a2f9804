#include "game/bt/tasks/TagTasks.h"
