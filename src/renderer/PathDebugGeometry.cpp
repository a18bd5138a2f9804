#include "renderer/PathDebugGeometry.h"

void PathDebugGeometry::ReleaseDeviceBuffers()
{
    // No debug path lines hold device buffers yet.
}
