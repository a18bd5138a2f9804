#pragma once
#include "game/bt/DravonTaskBlock.h"

// Tasks on a character's named parameters, psyche and hit points: level,
// value and level-change gates, change schemes, the dependency solve, the
// psyche gate, hit-point gates and the recovery remark.
