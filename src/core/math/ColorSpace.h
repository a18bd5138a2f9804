#pragma once

struct Vector;

// The renderer's linear-colour switch: true while the renderer works in
// linear colour space. The renderer sets it whenever its mode changes; colour
// conversions read it. Any thread may read or set it.
bool IsLinearColorSpace();
void SetLinearColorSpace(bool linear);

// Gamma to linear: red, green and blue raised to 2.2 in single precision,
// alpha unchanged. Negative or NaN components go to the power function as
// they are.
void RaiseToGamma(Vector& colour);
