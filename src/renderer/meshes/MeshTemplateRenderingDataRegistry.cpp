#include "renderer/meshes/MeshTemplateRenderingData.h"

void MeshTemplateRenderingData::ReselectAllShaders() {}

void MeshTemplateRenderingData::_Register() {}

void MeshTemplateRenderingData::_Unregister() {}
