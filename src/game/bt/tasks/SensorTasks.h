#pragma once
#include "game/bt/DravonTaskBlock.h"

// The sensor condition and the sight decorators.
