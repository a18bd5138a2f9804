#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "platform/Types.h"

// The drifting cloud layer's shader rows. Tone mapping hands the game two
// blocks of four rows, both copies of the scene's four custom vectors; the
// first becomes the texture-coordinate rows of the cloud texture at the
// previous and at the current drift position, the second carries the
// cross-fade factor between the two and the flicker value. Pure: callable
// from any thread with its own drift state.

// Where the cloud texture has drifted to. Lives as long as its owner and is
// never reset, so the drift runs on across scenes.
struct DravonLayerCloudDrift
{
    float currentU = 0.0f;
    float currentV = 0.0f;
    float previousU = 0.0f;
    float previousV = 0.0f;
    // The clock's time of the last drift step.
    Time lastStep;
};

// What one run of the cloud layer reads besides the two blocks.
struct DravonLayerCloudFrame
{
    // The scene's inverse view-projection matrix and world-space eye.
    Matrix clipToWorld = Matrix::ONE;
    Vector eye{0.0f, 0.0f, 0.0f, 1.0f};
    // The renderer's clock now.
    Time now;
    // Flicker: 0 none, 1 octave noise, 2 interpolated noise, 3 integer
    // noise of the whole part of the time (any other mode: none).
    i32 flickerMode = 0;
    float flickerSpeed = 0.0f;
    float flickerAmplitude = 0.0f;
    // The cross-fade runs only while a game scene runs and the engine's
    // first integer setting is 0; otherwise the factor is 1.
    bool crossFadeAllowed = false;
};

// Rows of the blocks as the layer reads and writes them.
inline constexpr i32 kLayerCloudRows = 4;
// What the second block's R0.z becomes when it is 0 or not a number.
inline constexpr float kLayerCloudDefaultFarValue = 1000.0f;

// Writes the four rows of `first` and R0.z, R2.x, R3.x of `second` and
// advances `drift` when its period has passed. Reads R2 (projection scale
// U, V, cloud height) and R3 (drift step U, V, period and cross-fade time
// in seconds) of `first` before writing it. No row ends up not a number
// from a degenerate camera: a hit straight below or above the eye (no
// distance in the XZ plane) gives that axis no eye offset.
void ComputeLayerCloudRows(const DravonLayerCloudFrame& frame, DravonLayerCloudDrift& drift, Vector* first,
                           Vector* second);

// The flicker value of one mode at time `t` (already scaled by the speed):
// (noise + 1) x amplitude, 0 for mode 0 and unknown modes.
float LayerCloudFlicker(i32 mode, float t, float amplitude);

// The remainder of v divided by 1, with the sign of v.
float LayerCloudFrac(float v);
