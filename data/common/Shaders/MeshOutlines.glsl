// A mesh drawn into one outline channel: the pipeline state writes one
// colour channel only, so every pixel of the mesh writes 1 into its channel.
//
// Vertex constants (MeshOutlinesVertexPerDrawCall): ModelViewProjMatrix takes
// the model-space position to clip space; VertexDenormalizationBox(0) and
// (1) are the mesh's position decode offset and scale: a position becomes
// position * scale + offset first (identity for meshes with float
// positions, whose pair is (0, 0, 0) and (1, 1, 1)).
//   SKINNING  the decoded position blended from up to four bones
//             (blendIndices, blendWeight); bone n's 3 x 4 matrix (its
//             transposed rows) is in registers c66 + 3n .. c68 + 3n
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position; // w is 1 where the vertex layout gives three components
#ifdef SKINNING
#include "MeshSkinning.glsl"
#endif

void vertex()
{
    vec3 offset = MeshOutlinesVertexPerDrawCall_VertexDenormalizationBox(0).xyz;
    vec3 scale = MeshOutlinesVertexPerDrawCall_VertexDenormalizationBox(1).xyz;
    vec4 p = vec4(position.xyz * scale + offset, 1.0);
#ifdef SKINNING
    p = vec4(SkinPoint(p), 1.0);
#endif
    gl_Position = MeshOutlinesVertexPerDrawCall_ModelViewProjMatrix * p;
}

#else

out vec4 result;

void pixel()
{
    result = vec4(1.0);
}

#endif
