#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"

// The region of the screen an element's rectangle covers, as the screen blur
// takes it: (x, y, width, height) in fractions of the UI screen size, from
// the world matrix's translation and the size turned by the matrix without
// its translation. A turned or mirrored rectangle gives the same region with
// its origin at the smaller corner. Any thread; the UI screen size is read
// as it stands.
Vector UIScreenRegionOf(const Matrix& world, const Vector& size);
