// The mesh materials: one source for the three render categories. A
// material's colour goes to colour target 0 and its surface to the G-buffer's
// other targets (1 the view-space normal as n * 0.5 + 0.5, 2 the aux values,
// 3 the linear view depth); the forward and solid passes bind target 0 only,
// so only the colour reaches them, blended as the material's state says.
// The G-buffer's colour is lit by the passes after it; in the forward and
// solid passes the shader lights the colour itself, as those passes light a
// G-buffer pixel (see Lighting below).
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
// HARDWARE_DEPTH_RAWZ are accepted and change nothing here: the scene pass
// says through the constants below what the light reads.
//
// Lighting (MeshPixelPerObject; ForwardLightingParams.x 0 leaves the colour
// unlit, as in the G-buffer and outside scene passes), in world space: the
// ambient cube of s5 (a quarter of the light, as the light passes keep it)
// in the normal's direction; the sun towards InvSunDiffuseDirection with the
// front, far and grazing colours of ForwardSunColor, ForwardSunSecondaryColor
// (w the wrap-around factor) and ForwardSunMiddleColor as the sun pass mixes
// them, the lit side times mix(ForwardSunMiddleColor.w, 1, shadow) when
// ForwardLightingParams.z is set (the depth map of s12 read at the position
// placed by WorldSpaceToShadowMapSpace, 3 x 3 reads ForwardSunColor.w apart
// when that is not 0); ForwardLightingParams.y lights of ForwardLights (four
// registers each: position, colour with the specular intensity in w, falloff
// and cone terms, axis with a tube's half length in w) as the light volumes
// light a pixel. The light is clamped to four times white, as the light
// target holds it; with SPECULAR and ForwardLightingParams.w the highlights
// of the sun and the lights, times SpecularLightingMask.x, are added.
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
out vec3 worldPosition;
out vec3 worldNormal;
out vec3 toEye;
out vec4 shadowPlace;
#ifdef NORMAL_MAP_TEXTURE
out vec3 worldTangent;
out vec3 worldBinormal;
#endif
flat out vec4 materialColor;

#ifdef INSTANCING
vec4 Place(vec4 p)
{
    return vec4(dot(texCoord5, p), dot(texCoord6, p), dot(texCoord7, p), p.w);
}
#endif

// Model space to world space for a direction.
vec3 WorldDirection(vec3 direction)
{
    return (MeshVertexPerObject_InvTModelMatrix * vec4(direction, 0.0)).xyz;
}

// World space to view space for a direction.
vec3 ViewDirection(vec3 world)
{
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
    worldNormal = WorldDirection(n.xyz);
    viewNormal = ViewDirection(worldNormal);
    viewDepth = (ViewMatrix * world).z;
    worldPosition = world.xyz;
    toEye = WorldSpaceEyePosition.xyz - world.xyz;
    shadowPlace = WorldSpaceToShadowMapSpace * world;
#ifdef NORMAL_MAP_TEXTURE
    worldTangent = WorldDirection(tangent);
    worldBinormal = WorldDirection(binormal);
    viewTangent = ViewDirection(worldTangent);
    viewBinormal = ViewDirection(worldBinormal);
#endif
    vec4 mapping = MeshVertexPerDrawCall_MappingTransform;
    mappedUv = texCoord0 * mapping.xy + mapping.zw;
    materialColor = MeshVertexPerDrawCall_DiffuseColor;
}

#else

#include "WrappedLight.glsl"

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
uniform samplerCube s5;
uniform sampler2D s12;
in vec2 mappedUv;
in vec3 viewNormal;
in float viewDepth;
in vec3 worldPosition;
in vec3 worldNormal;
in vec3 toEye;
in vec4 shadowPlace;
#ifdef NORMAL_MAP_TEXTURE
in vec3 worldTangent;
in vec3 worldBinormal;
#endif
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

// Light up to four times white, as the light target keeps it.
const float kMostLight = 4.0;
// Depth steps the shadow comparison forgives (the map's own bias does the
// rest).
const float kShadowTolerance = 0.0005;

float Luminance(vec3 colour)
{
    return dot(colour, vec3(0.2126, 0.7152, 0.0722));
}

// The highlight of a light from `towardsLight` on a surface seen along
// `towardsEye` (both unit).
float SpecularHighlight(vec3 n, vec3 towardsLight, vec3 towardsEye)
{
    vec3 halfway = normalize(towardsLight + towardsEye);
    return pow(clamp(dot(n, halfway), 0.0, 1.0), 32.0) * clamp(dot(n, towardsLight), 0.0, 1.0);
}

float ShadowRead(vec2 place, float depth)
{
    ivec2 size = textureSize(s12, 0);
    ivec2 texel = clamp(ivec2(floor(place * vec2(size))), ivec2(0), size - 1);
    return texelFetch(s12, texel, 0).r + kShadowTolerance >= depth ? 1.0 : 0.0;
}

// 1 lit, 0 in shadow; outside the map everything is lit.
float SunShadow()
{
    vec3 inMap = shadowPlace.xyz;
    if (any(lessThan(inMap.xy, vec2(0.0))) || any(greaterThan(inMap.xy, vec2(1.0))) || inMap.z >= 1.0)
        return 1.0;
    float spread = MeshPixelPerObject_ForwardSunColor.w;
    if (spread <= 0.0)
        return ShadowRead(inMap.xy, inMap.z);
    float lit = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            lit += ShadowRead(inMap.xy + vec2(float(i), float(j)) * spread, inMap.z);
    return lit / 9.0;
}

// The diffuse light (rgb, clamped) and the highlight intensity (a) on a
// surface of unit world normal n.
vec4 ForwardLight(vec3 n)
{
    vec4 switches = MeshPixelPerObject_ForwardLightingParams;
    vec3 p = worldPosition;
    vec3 v = normalize(toEye);
    vec3 light = texture(s5, n).rgb * 4.0;

    vec3 towardsSun = normalize(GlobalPixelPerFrame_InvSunDiffuseDirection.xyz);
    float facing = dot(n, towardsSun);
    vec3 weights = WrappedLightWeights(facing, MeshPixelPerObject_ForwardSunSecondaryColor.w);
    vec3 lit = MeshPixelPerObject_ForwardSunColor.rgb * weights.x +
               MeshPixelPerObject_ForwardSunMiddleColor.rgb * weights.y;
    light += MeshPixelPerObject_ForwardSunSecondaryColor.rgb * weights.z;
    float sun = switches.z != 0.0 ? mix(MeshPixelPerObject_ForwardSunMiddleColor.w, 1.0, SunShadow()) : 1.0;
    light += lit * sun;

    float specular = 0.0;
    if (switches.w != 0.0)
    {
        vec3 towardsHighlight = normalize(GlobalPixelPerFrame_InvSunSpecularDirection.xyz);
        specular = SpecularHighlight(n, towardsHighlight, v) * GlobalPixelPerFrame_SunSpecularColor.w * sun;
    }

    int count = int(switches.y);
    for (int i = 0; i < 4; ++i)
    {
        if (i >= count)
            break;
        vec3 source = MeshPixelPerObject_ForwardLights(4 * i).xyz;
        vec4 colour = MeshPixelPerObject_ForwardLights(4 * i + 1);
        vec4 falloff = MeshPixelPerObject_ForwardLights(4 * i + 2);
        vec4 axis = MeshPixelPerObject_ForwardLights(4 * i + 3);
        source += axis.xyz * clamp(dot(p - source, axis.xyz), -axis.w, axis.w);
        vec3 toLight = source - p;
        float distance2 = dot(toLight, toLight);
        vec3 l = toLight * inversesqrt(max(distance2, 1.0e-12));
        float attenuation = clamp(distance2 * falloff.x + falloff.y, 0.0, 1.0) *
                            clamp(dot(-l, axis.xyz) * falloff.z + falloff.w, 0.0, 1.0);
        light += colour.rgb * (clamp(dot(n, l), 0.0, 1.0) * attenuation);
        if (switches.w != 0.0)
            specular += SpecularHighlight(n, l, v) * attenuation * colour.w;
    }
    return vec4(clamp(light, 0.0, kMostLight), specular);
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
    if (MeshPixelPerObject_ForwardLightingParams.x != 0.0)
    {
        vec3 wn = SafeNormal(worldNormal);
#ifdef NORMAL_MAP_TEXTURE
        wn = SafeNormal(SafeNormal(worldTangent) * bent.x + SafeNormal(worldBinormal) * bent.y + wn * bent.z);
#endif
        vec4 light = ForwardLight(wn);
        float highlight = 0.0;
#ifdef SPECULAR
        highlight = clamp(light.a * MeshPixelPerDrawCall_SpecularLightingMask.x, 0.0, kMostLight);
#endif
        colour.rgb = colour.rgb * light.rgb + vec3(highlight);
    }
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
