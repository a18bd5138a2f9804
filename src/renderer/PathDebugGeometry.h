#pragma once

// The character controllers' debug path lines.
class PathDebugGeometry
{
public:
    // Releases the lines' device buffers through the renderer, waiting.
    static void ReleaseDeviceBuffers();
};
