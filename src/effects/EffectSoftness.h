#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"

// The row that soft-edged effect geometry (particles, effect quads) dots with
// a model-space position: minus the view depth over the renderer's effect
// softness distance, so that the length of its xyz is one over that
// distance. Zero when the renderer sets no softness distance. Render thread,
// with the frame's view matrix installed.
Vector EffectSoftnessRow(const Matrix& model);
