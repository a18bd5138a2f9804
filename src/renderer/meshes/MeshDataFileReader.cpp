#include "renderer/meshes/MeshTemplateRenderingData.h"

bool MeshTemplateRenderingData::LoadBinary(SolidReader& reader, u32 version, const char* templateName)
{
    (void)reader;
    (void)version;
    (void)templateName;
    return false;
}
