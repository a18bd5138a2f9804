// A mesh's depth drawn into the sun's shadow map. Only depth is written: the
// shadow pass binds no colour target.
//
// Vertex constants (ShadowVertexPerObject): ModelViewProjMatrix takes the
// (skinned) model-space position to the light's clip space;
// MappingTransform maps texCoord0 as the mesh's material does (uv * xy +
// zw); DistortionParams as below.
//   SKINNING     the position blended from up to four bones (blendIndices,
//                blendWeight); bone n's 3 x 4 matrix (its transposed rows)
//                is in registers c66 + 3n .. c68 + 3n
//   INSTANCING   the position first placed by the instance's 3 x 4 world
//                matrix (transposed rows in texCoord5, texCoord6, texCoord7);
//                ModelViewProjMatrix is then the light's view-projection
//   DISTORTION   the position sheared along x and z by DistortionParams.xy
//                times its height above the model's origin, as swaying
//                plants bend in the wind
//   ALPHA_TEST   texels of s0 whose alpha lies below AlphaTest.x
//                (ShadowPixelPerObject) cast no shadow
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position; // w is 1 where the vertex layout gives three components
#ifdef SKINNING
#include "MeshSkinning.glsl"
#endif
#ifdef INSTANCING
in vec4 texCoord5;
in vec4 texCoord6;
in vec4 texCoord7;
#endif
#ifdef ALPHA_TEST
in vec2 texCoord0;
out vec2 mappedUv;
#endif

void vertex()
{
    vec4 p = vec4(position.xyz, 1.0);
#ifdef SKINNING
    p = vec4(SkinPoint(p), 1.0);
#endif
#ifdef DISTORTION
    p.xz += ShadowVertexPerObject_DistortionParams.xy * p.y;
#endif
#ifdef INSTANCING
    p = vec4(dot(texCoord5, p), dot(texCoord6, p), dot(texCoord7, p), 1.0);
#endif
    gl_Position = ShadowVertexPerObject_ModelViewProjMatrix * p;
#ifdef ALPHA_TEST
    vec4 mapping = ShadowVertexPerObject_MappingTransform;
    mappedUv = texCoord0 * mapping.xy + mapping.zw;
#endif
}

#else

#ifdef ALPHA_TEST
uniform sampler2D s0;
in vec2 mappedUv;
#endif

void pixel()
{
#ifdef ALPHA_TEST
    if (texture(s0, mappedUv).a < ShadowPixelPerObject_AlphaTest.x)
        discard;
#endif
}

#endif
