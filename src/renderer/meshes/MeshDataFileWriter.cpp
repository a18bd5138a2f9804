#include "renderer/meshes/MeshDataBlockWriter.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

bool MeshTemplateRenderingData::SaveBinary(Dynarray<u8>& out, u32 modeFlags)
{
    (void)out;
    (void)modeFlags;
    return false;
}

bool WriteMeshDataBlock(Dynarray<u8>& out, const MeshTemplateRenderingData& data,
                        const MeshBufferRecord& vertices, const MeshBufferRecord& triangleIndices,
                        const MeshBufferRecord& lineIndices, const MeshMaterialTexts& texts, u32 modeFlags)
{
    (void)out;
    (void)data;
    (void)vertices;
    (void)triangleIndices;
    (void)lineIndices;
    (void)texts;
    (void)modeFlags;
    return false;
}
