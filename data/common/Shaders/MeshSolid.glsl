// The mesh materials: one source for the three render categories. A
// material's colour goes to colour target 0 and its surface to the G-buffer's
// other targets (1 the view-space normal as n * 0.5 + 0.5, 2 the aux values,
// 3 the linear view depth); the forward and solid passes bind target 0 only,
// so only the colour reaches them, blended as the material's state says.
//
// Vertex inputs: position, normal, texCoord0 (and the options' below).
// Vertex constants: ModelMatrix and InvTModelMatrix (MeshVertexPerObject)
// place the model in the world, the frame's ViewProjMatrix and ViewMatrix
// (GlobalVertexPerFrame) view it; MappingTransform (MeshVertexPerDrawCall)
// maps texCoord0 as uv * xy + zw; DiffuseColor is the material's colour
// (the entity's colour variation and multiplier already applied).
// Pixel constants (MeshPixelPerDrawCall): ComboDesaturationAlphaTest (x the
// desaturation, y the alpha below which pixels are dropped), EnvMapColor and
// EnvMapMask, SpecularLightingMask, RefractionParams (x how far the normal
// bends what is seen behind).
//
// Result colour: the texel of s0 at the mapped coordinates times DiffuseColor,
// with
//   SKINNING            the position and normal blended from up to four bones
//                       (blendIndices, blendWeight); bone n's 3 x 4 matrix
//                       (its transposed rows) is in registers c66 + 3n ..
//                       c68 + 3n
//   INSTANCING          the position and normal first placed by the
//                       instance's 3 x 4 matrix (transposed rows in
//                       texCoord5, texCoord6, texCoord7)
//   NORMAL_MAP_TEXTURE  the normal bent by s1 in the tangent frame (tangent,
//                       binormal)
//   EMISSIVE_TEXTURE    the texel of s2 added to the colour
//   DESATURATION        the colour moved towards its luminance by x
//   ENV_MAP             EnvMapColor * EnvMapMask added to the colour
//   SPECULAR            SpecularLightingMask.x kept in the normal target's
//                       alpha for the lighting
//   REFRACTION          the scene copy behind the pixel (s9, read at the
//                       pixel's window position moved by the view normal
//                       times RefractionParams.x) blended under the colour
//                       by its alpha; the result is opaque
// SHADOWMAP, SHADOWMAP_FILTERING, SOFTNESS, HARDWARE_DEPTH and
// HARDWARE_DEPTH_RAWZ are accepted and change nothing here: the scene's
// lighting passes shade what the G-buffer holds.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position; // w is 1 where the vertex layout gives three components
in vec3 normal;
in vec2 texCoord0;
#ifdef SKINNING
#include "MeshSkinning.glsl"
#endif
#ifdef INSTANCING
in vec4 texCoord5;
in vec4 texCoord6;
in vec4 texCoord7;
#endif
#ifdef NORMAL_MAP_TEXTURE
in vec3 tangent;
in vec3 binormal;
out vec3 viewTangent;
out vec3 viewBinormal;
#endif
out vec2 mappedUv;
out vec3 viewNormal;
out float viewDepth;
flat out vec4 materialColor;

#ifdef INSTANCING
vec4 Place(vec4 p)
{
    return vec4(dot(texCoord5, p), dot(texCoord6, p), dot(texCoord7, p), p.w);
}
#endif

// Model space to view space for a direction.
vec3 ViewDirection(vec3 direction)
{
    vec3 world = (MeshVertexPerObject_InvTModelMatrix * vec4(direction, 0.0)).xyz;
    return (ViewMatrix * vec4(world, 0.0)).xyz;
}

void vertex()
{
    vec4 p = vec4(position.xyz, 1.0);
    vec4 n = vec4(normal, 0.0);
#ifdef SKINNING
    p = vec4(SkinPoint(p), 1.0);
    n = vec4(SkinPoint(n), 0.0);
#endif
#ifdef INSTANCING
    p = vec4(Place(p).xyz, 1.0);
    n = vec4(Place(n).xyz, 0.0);
#endif
    vec4 world = MeshVertexPerObject_ModelMatrix * p;
    gl_Position = ViewProjMatrix * world;
    viewNormal = ViewDirection(n.xyz);
    viewDepth = (ViewMatrix * world).z;
#ifdef NORMAL_MAP_TEXTURE
    viewTangent = ViewDirection(tangent);
    viewBinormal = ViewDirection(binormal);
#endif
    vec4 mapping = MeshVertexPerDrawCall_MappingTransform;
    mappedUv = texCoord0 * mapping.xy + mapping.zw;
    materialColor = MeshVertexPerDrawCall_DiffuseColor;
}

#else

uniform sampler2D s0;
#ifdef NORMAL_MAP_TEXTURE
uniform sampler2D s1;
in vec3 viewTangent;
in vec3 viewBinormal;
#endif
#ifdef EMISSIVE_TEXTURE
uniform sampler2D s2;
#endif
#ifdef REFRACTION
uniform sampler2D s9;
#endif
in vec2 mappedUv;
in vec3 viewNormal;
in float viewDepth;
flat in vec4 materialColor;
layout(location = 0) out vec4 colourOut;
layout(location = 1) out vec4 normalOut;
layout(location = 2) out vec4 auxOut;
layout(location = 3) out vec4 depthOut;

// A unit normal; straight at the viewer where the mesh has none.
vec3 SafeNormal(vec3 n)
{
    float length2 = dot(n, n);
    return length2 > 1.0e-12 ? n * inversesqrt(length2) : vec3(0.0, 0.0, -1.0);
}

void pixel()
{
    vec4 colour = texture(s0, mappedUv) * materialColor;
    vec4 combo = MeshPixelPerDrawCall_ComboDesaturationAlphaTest;
    if (colour.a < combo.y)
        discard;
    vec3 n = SafeNormal(viewNormal);
#ifdef NORMAL_MAP_TEXTURE
    vec3 bent = texture(s1, mappedUv).xyz * 2.0 - 1.0;
    n = SafeNormal(SafeNormal(viewTangent) * bent.x + SafeNormal(viewBinormal) * bent.y + n * bent.z);
#endif
#ifdef EMISSIVE_TEXTURE
    colour.rgb += texture(s2, mappedUv).rgb;
#endif
#ifdef DESATURATION
    float luminance = dot(colour.rgb, vec3(0.2126, 0.7152, 0.0722));
    colour.rgb = mix(colour.rgb, vec3(luminance), clamp(combo.x, 0.0, 1.0));
#endif
#ifdef ENV_MAP
    colour.rgb += MeshPixelPerDrawCall_EnvMapColor.rgb * MeshPixelPerDrawCall_EnvMapMask.rgb;
#endif
#ifdef REFRACTION
    vec2 behind = gl_FragCoord.xy / vec2(textureSize(s9, 0)) + n.xy * MeshPixelPerDrawCall_RefractionParams.x;
    colour = vec4(mix(texture(s9, behind).rgb, colour.rgb, clamp(colour.a, 0.0, 1.0)), 1.0);
#endif
    float specular = 0.0;
#ifdef SPECULAR
    specular = MeshPixelPerDrawCall_SpecularLightingMask.x;
#endif
    colourOut = colour;
    normalOut = vec4(n * 0.5 + 0.5, specular);
    auxOut = vec4(0.0);
    depthOut = vec4(viewDepth);
}

#endif
