#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "platform/Types.h"

class RenderTaskReader;

// The field of vision's render commands: each is a deferred call (render
// task 39) to DravonFieldOfVisionDispatch whose data starts with the vision
// object's address (8 bytes), then what the sub-command carries.
enum DravonFieldOfVisionCommand : u32
{
    // none: make the vertex format, the "Simple" and "BlurComposition" states
    kVisionCommandInitResources = 0,
    // none: release them
    kVisionCommandReleaseResources = 1,
    // one byte: the render side's copy of the enabled flag
    kVisionCommandSetEnabled = 2,
    // none: release the hidden-area mesh and its two states; no quads
    kVisionCommandReleaseAreaMesh = 3,
    // none: the start of a frame's commands
    kVisionCommandBeginFrame = 4,
    // two colour vectors (blur, dark): the hidden-area quads into the mask,
    // then the mask laid over the picture
    kVisionCommandCompose = 5,
    // eye (Vector), u32 n, n DravonVisionSegment: one eye's fan, then the
    // remover boxes, into the mask
    kVisionCommandDrawEye = 6,
    // u32 count, a pointer to count quads (4 corners of x, z): the new
    // hidden-area mesh; the render side frees the array (new[])
    kVisionCommandSetHiddenAreas = 7,
    // none: drop every remover box
    kVisionCommandClearRemovers = 8,
    // box (32 bytes), matrix (64 bytes): one more remover box
    kVisionCommandAddRemover = 9,
};

// One hidden area as sub-command 7 carries it: the corners (min x, min z),
// (max x, min z), (max x, max z), (min x, max z), as x then z each.
struct DravonHiddenAreaQuad
{
    float Corners[8] = {};
};
static_assert(sizeof(DravonHiddenAreaQuad) == 32);

// One remover box: the box and the matrix that places it.
struct DravonRemoverBox
{
    BoundingBox4 Box;
    Matrix Placement;
};

// The routine every command names. Render thread.
void DravonFieldOfVisionDispatch(u32 subCommand, RenderTaskReader& reader);
