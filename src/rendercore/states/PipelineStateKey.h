#pragma once
#include "platform/Types.h"

class ShaderObject;
class VertexDeclarationBase;

// What a pipeline state is made of, as the renderer's passes and materials
// give it: the two shader objects (either may be null; the state binds
// whatever device shader each holds when it is applied, so it outlives
// reloads), the blend mode (an
// index into the device's blend table), a flag this device keeps but does
// not apply, and the colour-write enables (a non-zero byte enables).
struct PipelineStateKey
{
    ShaderObject* vertexShader = nullptr;
    ShaderObject* pixelShader = nullptr;
    u32 blendMode = 0;
    u8 stateFlag = 0;
    u8 writeRed = 1;
    u8 writeGreen = 1;
    u8 writeBlue = 1;
    u8 writeAlpha = 1;

    // Red, green, blue and alpha from bits 0, 1, 2 and 3 of `mask`.
    void SetColorWriteMask(u32 mask);
    // 1 red, 2 green, 4 blue, 8 alpha, for the bytes that are set.
    u32 GetColorWriteMask() const;

    // The cache order of pipeline states: the declaration's address, the
    // vertex shader's and the pixel shader's addresses, the blend mode, the
    // flag, then red, green, blue, alpha.
    static int Compare(const VertexDeclarationBase* declarationA, const PipelineStateKey& a,
                       const VertexDeclarationBase* declarationB, const PipelineStateKey& b);
};
