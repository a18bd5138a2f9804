#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

// What the render thread keeps of the frame being drawn: the values the
// frame's tasks hand over and the frame's switches. Render thread only.
struct RenderSideFrameState
{
    // Task 27.
    float nearZ = 1.0f;
    float farZ = 1000.0f;
    float fovDegrees = 60.0f;
    float aspect = 16.0f / 9.0f;
    // Task 28; every frame start sets it to 0.
    float cameraValue = 0.0f;
    // Task 26: the world-space frustum planes of the main-side camera.
    Vector frustumPlanes[6] = {};
    Vector colourMultiplier = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    // (0, 0, 0, 1) while fog is off.
    Vector fogParameters = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    // Task 18: the frame draws screen elements only.
    bool screenDrawingOnly = false;
    // A frame was begun (task 18) and not yet ended (task 19); one was ended
    // and not yet presented (task 31).
    bool frameOpen = false;
    // The screen-drawing phase is open on the back buffer (a screen-only
    // frame opens it at its start, a scene frame after post-processing).
    bool screenPhaseOpen = false;
    bool frameEnded = false;
    // A scene pass drew the scene colour target in this frame (it opened
    // render phase 1); until post-processing exists that picture is what
    // the frame shows.
    bool sceneColourDrawn = false;
    // Task 15 (on by default).
    bool frontToBackSorting = true;
    // Task 20 (all categories by default); task 22's parameters go to the
    // post-processor (PostProcessor::SetOutlineParameters).
    u32 outlineMask = ~0u;
    // Task 29.
    u32 visualisationMode = 0;
    // The brightness whose ramp the device shows; negative before the first.
    float appliedBrightness = -1.0f;
    // Task 23: the post-processing flags of the last run.
    u32 postProcessingFlags = 0;
    // Per-frame constant uploads since start (both blocks count once).
    u32 frameConstantUploads = 0;
    // Read by the per-frame constants: the shadow camera's world-to-shadow-
    // map matrix (written where the shadow camera is computed) and the
    // render-side settings' effect softness distance (written when the
    // settings are applied).
    Matrix worldToShadowMap = Matrix::ONE;
    float effectSoftnessDistance = 1.0f;
};
