#pragma once
#include "game/bt/DravonTaskBlock.h"

// The decorator that puts the agent's AI constants into the tree-variable
// scope of its branch.
