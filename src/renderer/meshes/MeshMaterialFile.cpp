#include "renderer/meshes/MeshMaterial.h"

bool MeshMaterial::LoadBinary(SolidReader& reader, u32 version, const char* templateName)
{
    (void)reader;
    (void)version;
    (void)templateName;
    return false;
}
