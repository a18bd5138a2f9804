#include "renderer/meshes/MeshTemplateRenderingData.h"

void MeshTemplateRenderingData::CreatePipelineStates() {}

void MeshTemplateRenderingData::RenderThreadHook()
{
    delete this;
}
