// The edges of a mesh (its line list) in one colour, for debug drawing.
//
// Vertex constants: ModelViewProjMatrix (MeshWireframeVertexPerObject) takes
// the model-space position to clip space; PlaceholderVariable
// (MeshWireframeVertexPerDrawCall) is uploaded but not read.
//   SKINNING  the position blended from up to four bones (blendIndices,
//             blendWeight); bone n's 3 x 4 matrix (its transposed rows) is
//             in registers c66 + 3n .. c68 + 3n
// Result: Color (MeshWireframePixelPerDrawCall).
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position; // w is 1 where the vertex layout gives three components
#ifdef SKINNING
#include "MeshSkinning.glsl"
#endif

void vertex()
{
    vec4 p = vec4(position.xyz, 1.0);
#ifdef SKINNING
    p = vec4(SkinPoint(p), 1.0);
#endif
    gl_Position = MeshWireframeVertexPerObject_ModelViewProjMatrix * p;
}

#else

out vec4 result;

void pixel()
{
    result = MeshWireframePixelPerDrawCall_Color;
}

#endif
