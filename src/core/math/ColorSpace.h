#pragma once

// The renderer's linear-colour switch: true while the renderer works in
// linear colour space. The renderer sets it whenever its mode changes; colour
// conversions read it. Any thread may read or set it.
bool IsLinearColorSpace();
void SetLinearColorSpace(bool linear);
