#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class MeshTemplate;
class MeshTemplateRenderingData;

// What the mesh-drawing elements read from a mesh's rendering data.
namespace sfxmesh
{
// The scene passes the mesh's switches ask for: 0x10 always, forward 0x1,
// G-buffer 0x2, solid non-deferred 0x8 and, `withOutlines`, the outline
// bit 0x20.
u32 PassMaskOf(const MeshTemplateRenderingData& data, bool withOutlines);

// Index of the shader preset an element named `name` draws with in the
// mesh's current data: the preset of that exact name; with `withForced`,
// else the one forced on every mesh; else the default preset ("Default");
// else 0. An empty name matches nothing.
i32 FindShaderPresetIndex(const MeshTemplate& mesh, const NameString& name, bool withForced);
} // namespace sfxmesh
