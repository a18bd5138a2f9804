#include "game/bt/tasks/NoiseDamageTasks.h"
