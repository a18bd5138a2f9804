#pragma once
#include "MeshSource.h"

#include "core/containers/Dynarray.h"
#include "rendercore/states/VertexDeclarationDesc.h"

#include <string>
#include <vector>

class EntityTemplate;
class MeshTemplateRenderingData;

// Mesh sources (MeshSource.h) as mesh data blocks: the vertex data laid out
// as the source's layout says, the rendering data's fields filled from the
// source, and the block written with the mesh data writer, which a mesh
// template then stores as its level 0.
namespace databuild
{
// What the buffers of a mesh hold: the stream-0 declaration (its stride
// set), the instancing declaration (stream 0 and, in stream 1, the 64-byte
// instance matrix whose first three rows are texture coordinates 5 to 7),
// the vertex data and the 16-bit triangle and line indices.
struct MeshSourceBuffers
{
    VertexDeclarationDesc declaration;
    VertexDeclarationDesc instancingDeclaration;
    std::vector<u8> vertices;
    std::vector<u16> triangles;
    std::vector<u16> lines;
};

// Vertex layout of a mesh source: positions, normals and texture coordinates
// as f32, blend indices as UBYTE4 directly followed by the weights as
// UBYTE4N.
void BuildMeshSourceBuffers(const MeshSource& source, MeshSourceBuffers& buffers);

// The rendering data's fields as the block stores them: declarations,
// counts, bone count, shader presets with their materials (each over its
// part's triangles; outline masks from the materials), skinning presets and
// switches (a pass switch is on when some material has its category). The
// rendering data must be fresh. False when memory runs out.
bool FillMeshData(const MeshSource& source, const MeshSourceBuffers& buffers,
                  MeshTemplateRenderingData& data);

// The version-61 mesh data block of a source. False, with `error` naming
// `sourceName`, when it cannot be written.
bool WriteMeshSourceBlock(const MeshSource& source, const std::string& sourceName, Dynarray<u8>& block,
                          std::string& error);

// For a template read from the host file `templateSourcePath`: reads the mesh
// source beside it ("<name>.mesh"), when there is one, against the
// template's level-0 skeleton and makes its block the template's level-0
// mesh data. False, with `error` set, for a source that cannot be read or
// written, and for a mesh source beside a template that is no mesh template.
bool AttachMesh(EntityTemplate& entityTemplate, const std::string& templateSourcePath, std::string& error);
} // namespace databuild
