#include "game/bt/tasks/AIConstantsScopeTask.h"
