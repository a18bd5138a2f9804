#include "renderer/meshes/MeshTemplateRenderingData.h"

void MeshTemplateRenderingData::_BuildCollisionVertices(const VertexDeclarationDesc& declaration,
                                                        const u8* vertexData, u32 vertexCount)
{
    (void)declaration;
    (void)vertexData;
    (void)vertexCount;
}
