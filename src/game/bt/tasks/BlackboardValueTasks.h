#pragma once
#include "game/bt/DravonTaskBlock.h"

// Tasks that keep a tree's own small facts in AI blackboard variables:
// text values compared and remembered (in the agent, its target, the scene
// or every tagged entity, optionally preserved across scene loads) and an
// integer changed and compared.
