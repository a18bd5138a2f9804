#include "game/bt/tasks/BlackboardValueTasks.h"
